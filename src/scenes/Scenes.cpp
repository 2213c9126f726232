#include "scenes/Scenes.h"

void registerEngineDemo();
void registerFightScene();
void registerMenuScenes();

void registerScenes() {
  registerEngineDemo();
  registerFightScene();
  registerMenuScenes();
}
