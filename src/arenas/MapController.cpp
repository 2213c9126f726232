/*
 * Sets the scene once, in start: fighters first, then the background, then the camera. Each
 * reference is optional, and a fighter moves only if its mark is set too.
 */
#include "arenas/MapController.h"

#include "engine/core/GameObject.h"
#include "fighter/cameraDualJoystick.h"
#include "fighter/camerafollow.h"

void MapController::start() {
  if (StartingEnemy && StartingEnemyPos) StartingEnemy->transform()->setPosition(StartingEnemyPos->position());
  if (StartingPlayer && StartingplayerPos) StartingPlayer->transform()->setPosition(StartingplayerPos->position());
  if (bg) bg->setActive(true);
  if (UseOtherCam && CamTransform) {
    GameObject* camera = CamTransform->gameObject();
    // The two camera scripts sit on the same object, so one is switched off as the other is
    // switched on; otherwise both would be enabled on one camera.
    if (auto* dual = camera->getComponent<cameraDualJoystick>()) dual->setEnabled(false);
    if (auto* follow = camera->getComponent<camerafollow>()) follow->setEnabled(true);
  }
}

void MapController::onCloned(const CloneMap& map) {
  // The marks and the background belong to the copied arena; fighters and camera do not.
  map.remap(StartingplayerPos);
  map.remap(StartingEnemyPos);
  map.remap(StartingPlayer);
  map.remap(StartingEnemy);
  map.remap(bg);
  map.remap(CamTransform);
}
