#pragma once
// The version of the simulation a recorded fight was played by. A tape of this version
// replays on any build of it (any compiler, processor or C library, later builds too: the
// simulation is built to give the same bits everywhere); a tape of another is refused.
//
// Raise it by one in the same change as anything that alters fights on purpose: a tuning
// value, a rule, the physics, the computer pilot, the maths, the random draws, what a fight
// starts from. That is every change after which tests/replays has to be recorded again
// (make replays): a recording kept under an unchanged version would then fail to replay.
constexpr int kSimulationVersion = 2;
