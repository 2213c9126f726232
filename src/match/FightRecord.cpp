/*
 * Keeps one process-wide record, created on first use and reset whole by begin.
 */
#include "match/FightRecord.h"

FightRecord& FightRecord::current() {
  static FightRecord record;
  return record;
}

void FightRecord::begin(double time, long step) {
  current() = FightRecord{};
  current().startedAt = time;
  current().startStep = step;
}
