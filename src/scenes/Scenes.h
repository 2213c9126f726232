#pragma once
// Every scene of the game, registered by name.

// The scene the program starts in.
inline constexpr const char* kStartScene = "EngineDemo";

void registerScenes();
