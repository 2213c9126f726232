/*
 * Passes typed preference entries straight to the one global store, keeping no copy, and builds
 * the keys that vary by item, slot or instance.
 */
#include "keys/ProgressKeys.h"

#include "engine/platform/PreferenceStore.h"

const char* btnTypeName(BtnType type) { return type == BtnType::Weapon ? "Weapon" : "PlayerSkin"; }

int IntPref::get() const { return PreferenceStore::global().getInt(key, fallback); }
void IntPref::set(int value) const { PreferenceStore::global().setInt(key, value); }
// The fallback goes along so an unwritten key counts from its default: adding 50 to an absent
// AddCoins gives 650, not 50.
int IntPref::add(int delta) const { return PreferenceStore::global().addInt(key, delta, fallback); }
bool IntPref::exists() const { return PreferenceStore::global().hasKey(key); }

float FloatPref::get() const { return PreferenceStore::global().getFloat(key, fallback); }
void FloatPref::set(float value) const { PreferenceStore::global().setFloat(key, value); }
bool FloatPref::exists() const { return PreferenceStore::global().hasKey(key); }

std::string ProgressKeys::UnlockKey(int index, BtnType type, bool isPlayer) {
  // The kind's name ends the digits, so indexes 1 and 12 cannot run together without a separator.
  return "SkinType" + std::to_string(index) + btnTypeName(type) + (isPlayer ? "True" : "False");
}

IntPref ProgressKeys::SpecialMoveShown(int slot) { return {"SpecialMoveShown" + std::to_string(slot), 0}; }

IntPref ProgressKeys::Unlock(int index, BtnType type, bool isPlayer) { return {UnlockKey(index, type, isPlayer), 0}; }

std::string ProgressKeys::DailyRewardKey(const std::string& base, int instanceNumber) {
  // Instance 2 of "LastReward" gets "LastReward_2".
  return instanceNumber == 0 ? base : base + "_" + std::to_string(instanceNumber);
}
