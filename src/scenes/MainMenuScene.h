#pragma once
// The main menu scene's builder (registered as kMenuScene).
class World;
void buildMainMenu(World& world);
