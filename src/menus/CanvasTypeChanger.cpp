/*
 * Ties the canvas's render mode to this component's enabled state; disabling sets
 * ScreenSpaceCamera whatever mode the canvas had before.
 */
#include "menus/CanvasTypeChanger.h"

#include "engine/ui/Canvas.h"

void CanvasTypeChanger::onEnable() {
  if (MainCanvas) MainCanvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
}

void CanvasTypeChanger::onDisable() {
  if (MainCanvas) MainCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
}

void CanvasTypeChanger::onCloned(const CloneMap& map) { map.remap(MainCanvas); }
