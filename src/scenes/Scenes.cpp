#include "scenes/Scenes.h"

void registerEngineDemo();

void registerScenes() { registerEngineDemo(); }
