/*
 * Starts the game with the parsed options, unless parsing already gives an exit code.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (auto exitCode = parseCommandLine(argc, argv, options)) return *exitCode;
  return runGame(options);
}
