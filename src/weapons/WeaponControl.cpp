#include "weapons/WeaponControl.h"

#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/GameManager.h"

namespace WeaponControl {

Vector2 readSteering(bool secondFighter, const PlayerDirection* pilot, const JoyStick* stick, bool& fingerOnStick) {
  if (secondFighter && pilot && pilot->AI) return pilot->direction * kPilotScale;
  if (!stick) return {};
  fingerOnStick = stick->IsTouching;
  return stick->GetInputDirection().xy();
}

void arm(Trigger trigger, Vector2 normalisedDirection, int timeFirsAtt, bool fingerOnStick) {
  if (normalisedDirection.length() > kArmThreshold && timeFirsAtt > kWarmUpSteps) trigger.ready = true;
  if (normalisedDirection == Vector2{} && trigger.ready && !fingerOnStick) {
    trigger.ready = false;
    trigger.chosen = true;
  }
}

void offerAbility(const PlayerDirection* steering, std::function<void()> ability, const SpriteRef& icon) {
  if (!steering || steering->AiMaster || !GameManager::instance) return;
  GameManager::instance->SetButtonEffect(std::move(ability), icon);
}

}  // namespace WeaponControl
