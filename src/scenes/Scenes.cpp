#include "scenes/Scenes.h"

void registerEngineDemo();
void registerFightScene();

void registerScenes() {
  registerEngineDemo();
  registerFightScene();
}
