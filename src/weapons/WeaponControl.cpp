/*
 * Turns steering into power hits for weapons that pass in their own fields. Within a step a weapon
 * reads the steering, arms on it, then takes the chosen release through release or releaseCharged.
 * Nothing is stored here: the flags live in the weapon and change through references.
 */
#include "weapons/WeaponControl.h"

#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/World.h"
#include "match/GameManager.h"

namespace WeaponControl {

Vector2 readSteering(bool secondFighter, const PlayerDirection* pilot, const JoyStick* stick, bool& fingerOnStick) {
  if (secondFighter && pilot && pilot->AI) return pilot->direction * kPilotScale;
  if (!stick) return {};
  fingerOnStick = stick->touchingForFighter();
  return stick->GetInputDirection().xy();
}

// A push of length 1 arms at a count of 101 but not at 100. Letting go drops the armed flag, so
// one push gives one hit.
void arm(Trigger trigger, Vector2 normalisedDirection, int timeFirsAtt, bool fingerOnStick) {
  if (normalisedDirection.length() > kArmThreshold && timeFirsAtt > kWarmUpSteps) trigger.ready = true;
  if (normalisedDirection == Vector2{} && trigger.ready && !fingerOnStick) {
    trigger.ready = false;
    trigger.chosen = true;
  }
}

bool release(bool& chosen, SoundSource* source, const ClipPtr& sound) {
  if (!chosen) return false;
  chosen = false;
  if (source && sound) source->playOneShot(sound);
  return true;
}

void drawCharge(LineRenderer* bar, float charge) {
  if (!bar) return;
  // Index 1 must exist before it is set.
  if (bar->positionCount() < 2) bar->setPositionCount(2);
  bar->setPosition(1, {0, charge});
}

bool releaseCharged(bool& chosen, float charge, float needed, int timeFirsAtt, Thrust thrust, SoundSource* source,
                    const ClipPtr& sound) {
  if (!chosen) return false;
  // Cleared before the checks, so a release at -3.3 with -3.4 needed is lost and not kept until
  // the bar fills.
  chosen = false;
  drawCharge(thrust.bar, charge);
  // Charges run negative: at or below `needed` is enough.
  if (charge > needed || timeFirsAtt <= kWarmUpSteps) return false;
  if (source && sound) source->playOneShot(sound);
  thrust.steps = thrust.length;
  if (thrust.gas) thrust.gas->setActive(true);
  if (thrust.bar) thrust.bar->startColor = Color(0, 0, 0, 1);
  return true;
}

void offerAbility(const PlayerDirection* steering, std::function<void()> ability, const SpriteRef& icon) {
  if (!steering || steering->AiMaster || !GameManager::instance) return;
  GameManager::instance->SetButtonEffect(std::move(ability), icon);
}

}  // namespace WeaponControl
