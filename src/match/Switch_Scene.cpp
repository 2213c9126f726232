/*
 * Binds LoadScene by name so that start can invoke it after Delay.
 */
#include "match/Switch_Scene.h"

#include "engine/core/World.h"

Switch_Scene::Switch_Scene() { bindMethod("LoadScene", &Switch_Scene::LoadScene); }

void Switch_Scene::start() { invoke("LoadScene", Delay); }

void Switch_Scene::LoadScene() { world().loadScene(Name); }
