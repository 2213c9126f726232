/*
 * Registers the scenes group by group, through four functions declared just below.
 */
#include "scenes/Scenes.h"

void registerEngineDemo();
void registerFightScene();
void registerMenuScenes();
void registerAdsScenes();

void registerScenes() {
  registerEngineDemo();
  registerFightScene();
  registerMenuScenes();
  registerAdsScenes();
}
