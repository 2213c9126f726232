#pragma once
// Every scene of the game, registered by name.

// The start-up screen the program opens on, the menu, and the fight.
inline constexpr const char* kStartScene = "Splash";
inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr const char* kFightScene = "GamePlayNew";

void registerScenes();
