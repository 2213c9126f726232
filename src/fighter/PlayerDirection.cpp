/*
 * Works out a steering direction each physics step and moves the body along it. The stick supplies
 * it for a person; for the computer a repeating roll sets a pause and a deviation, which the step
 * combines with the chase. Other components read the resulting direction, so it is updated even
 * when the body does not move.
 */
#include "fighter/PlayerDirection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "match/AllFindGameObjects.h"
#include "match/GameManager.h"

PlayerDirection::PlayerDirection() { bindMethod("lul", &PlayerDirection::lul); }

void PlayerDirection::start() {
  if (notInGamePlay) return;
  if (AllFindGameObjects::instance && AllFindGameObjects::instance->GameManager)
    SkinChoose = AllFindGameObjects::instance->GameManager->getComponent<GameManager>();
  AI = GameManager::OnePlayer && PlayerOneOrTwo;
  if (AiMaster) AI = true;
  if (AI) invokeRepeating("lul", 0.5f, 0.5f);
}

void PlayerDirection::lul() {
  int r = Random::range(0, 4);
  // The count drops before it is tested, so a roll of 3 suspends the chase for three steps and a
  // roll of 0 for none. The deviation still steers meanwhile.
  PowerWeapon = r;
  if (r != 2) {
    Devx = Random::range(-0.7f, 0.7f);
    Devy = Random::range(-0.7f, 0.7f);
  } else {
    // Stop dead: the weapon sees a zero stick and lets its charge go.
    Devx = Devy = 0;
    direction = {0, 0};
  }
}

void PlayerDirection::physicsStep() {
  PowerWeapon -= 1;
  Charge -= 1;
  // Fades quickly: a stun of 10 falls to about 0.95 on the seventh step, which is the first that
  // moves the body again.
  stunBras = stunBras / 1.4f;

  if (AI) {
    if (PowerWeapon >= 0) {
      direction = {0, 0};
    } else if (Charge < 0 && PlayerBon) {
      Vector3 toTarget = PlayerBon->transform()->position() - transform()->position();
      direction = toTarget.normalized().xy();
    }
  } else if (!notInGamePlay) {
    direction = Joystick ? Joystick->GetInputDirection().xy() : Vector2{};
    if (PlayerOneOrTwo) Log::info("Direction Not Set Using Deafult");
  }

  // Any offset at all steers at full speed.
  direction = (direction + Vector2{Devx, Devy}).normalized();
  // The cut follows the normalising and is not made up for: (0.6, 0.8) becomes (0.6, 0), a slower
  // sideways move.
  if (direction.y > 0) direction.y *= DirectionHaut;

  // Upward steering is granted for a while after the feet last touched or left the ground.
  if (ColTime >= 1) {
    DirectionHaut = 1;
    ColTime -= 1;
  } else {
    DirectionHaut = 0;
  }

  if (stunBras > 1 || !rb) return;
  rb->movePosition(rb->position() + direction * speed * world().time().fixedDeltaTime);
}

void PlayerDirection::onCloned(const CloneMap& map) {
  map.remap(PlayerBon);
  map.remap(rb);
  map.remap(Joystick);
  map.remap(SkinChoose);
}
