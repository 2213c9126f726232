/*
 * Tints a computer fighter at start and takes it out of the run in one of two ways. A weapon touch
 * leads to BodyOff, which fades the parts, counts the kill, pays the coins and schedules the
 * switch-off; LeaveArena switches the fighter off at once. IsFail lets whichever comes first win.
 * Both end in FalseGameObject, which hides the object and has it destroyed later, while a static
 * flag shared by the fighters paces the hiding of the coin pop-up.
 */
#include "match/AiHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "fighter/Jambe.h"
#include "fighter/Pied.h"
#include "fighter/PlayerDirection.h"
#include "match/CollisionWeapon.h"
#include "match/GameManager.h"
#include "match/SurvivalModeHandler.h"
#include "menus/MainMenuController.h"

bool AiHandler::_coolDown = false;

namespace {
void disable(Component* component) {
  if (component) component->setEnabled(false);
}
}  // namespace

AiHandler::AiHandler() {
  bindMethod("FalseGameObject", &AiHandler::FalseGameObject);
  bindMethod("StopShowingCoins", &AiHandler::StopShowingCoins);
  bindMethod("CoolDownFinished", &AiHandler::CoolDownFinished);
}

void AiHandler::start() {
  if (GameManager* gm = GameManager::instance) {
    // The argument has no effect: the manager draws a random index, which GetBodyColor then reads.
    // Each part keeps its own alpha.
    gm->SetAiColorIndex(gm->AiColorIndex());
    const Color colour = gm->GetBodyColor();
    for (SpriteRenderer* part : MainBodyParts)
      if (part) part->color = Color(colour.r, colour.g, colour.b, part->color.a);
  }
  // The flag is static and outlives a fighter; clearing it keeps one destroyed in mid cool-down
  // from leaving it set.
  _coolDown = false;
}

void AiHandler::BodyOff() {
  disable(Movement);
  // Several joints can be struck in one death: the guard counts and pays once, while the disabling
  // around it may simply repeat.
  if (!IsFail) {
    IsFail = true;
    for (SpriteRenderer* part : BodyParts) {
      if (!part) continue;
      GameObject* object = part->gameObject();
      ObjectRef ref(object);
      Tweens::fade([part] { return part->color; }, [part](Color c) { part->color = c; }, 0, kFadeSeconds)
          .setTarget(object)
          .onComplete([ref] {
            if (GameObject* o = ref.get())
              if (auto* collider = o->getComponent<Collider>()) collider->setEnabled(false);
          });
    }
    // Two seconds leave room for the 1.2 second fade to finish first.
    invoke("FalseGameObject", kSwitchOffSeconds);
    if (GameManager* gm = GameManager::instance) gm->SetEnemyKillCount(gm->EnemyKillCount() + KillValues);
    payCoins();
    if (SurvivalModeHandler) SurvivalModeHandler->RemovePlayer(gameObject());
  }
  disable(RHand);
  disable(LHand);
  disable(Joint1);
  disable(Joint2);
  disable(collisionWeapon);
}

void AiHandler::LeaveArena() {
  if (IsFail) return;
  IsFail = true;
  Log::info("Survival: a computer fighter left the arena");
  disable(Movement);
  if (SurvivalModeHandler) SurvivalModeHandler->RemovePlayer(gameObject());
  FalseGameObject();
}

void AiHandler::payCoins() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->coinsGiven) {
    GameObject* popUp = gm->coinsGiven->gameObject();
    popUp->setActive(false);
    popUp->setActive(true);
    gm->coinsGiven->text = "$" + std::to_string(giveCoinsOnKill);
  }
  MainMenuController::AddUserCoins(giveCoinsOnKill);
  invoke("StopShowingCoins", kCoinsShownSeconds);
}

void AiHandler::StopShowingCoins() {
  // A kill at 0 s hides the pop-up at 1 s; the call from a kill at 0.5 s finds the flag set at 1.5
  // s and does nothing.
  if (_coolDown) return;
  _coolDown = true;
  GameManager* gm = GameManager::instance;
  if (gm && gm->coinsGiven) gm->coinsGiven->gameObject()->setActive(false);
  invoke("CoolDownFinished", kCoolDownSeconds);
}

void AiHandler::CoolDownFinished() { _coolDown = false; }

void AiHandler::FalseGameObject() {
  gameObject()->setActive(false);
  // A long run kills hundreds: the switched-off copy goes once its pop-up calls are done.
  world().destroy(gameObject(), kDestroyAfterOffSeconds);
}

void AiHandler::onCloned(const CloneMap& map) {
  for (SpriteRenderer*& part : BodyParts) map.remap(part);
  for (SpriteRenderer*& part : MainBodyParts) map.remap(part);
  map.remap(Movement);
  map.remap(Joint1);
  map.remap(Joint2);
  map.remap(RHand);
  map.remap(LHand);
  map.remap(collisionWeapon);
}
