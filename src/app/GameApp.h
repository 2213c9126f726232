#pragma once
// Runs the game: in a window with the real clock, or headless with a fixed frame time.
#include "app/CommandLine.h"

int runGame(const AppOptions& options);

// Whether SIGTERM or SIGINT has asked the run to end: its long loops look, so that a
// run ends promptly with its line whatever it is doing.
bool stopRequested();

// The process-wide fight settings (mode, weapons, arena, control layout) for a run
// that may start straight in the fight, with the progress store already open.
void applyFightOptions(const AppOptions& options);

// The frame time of headless runs: a fixed 60 frames per second.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// The exit status of a run whose UI script could not be read as steps or whose step failed.
constexpr int kUiScriptFailedExit = 3;

// The exit status of a --replay whose tape was refused (another simulation version, damaged, cut off),
// and of one that played but did not come to the recorded result.
constexpr int kReplayRefusedExit = 4;
constexpr int kReplayDiffersExit = 5;

// The exit status of a network match that ended before its fight's result (the peer left
// or went silent, the games went out of step, a refusal).
constexpr int kNetworkEndedExit = 6;
