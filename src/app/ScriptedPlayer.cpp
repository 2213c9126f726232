#include "app/ScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"

void ScriptedPlayer::start() { rng_.seed(seed); }

float ScriptedPlayer::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

void ScriptedPlayer::update() {
  if (style == Style::Idle) return;
  float dt = world().time().deltaTime;
  Input& input = world().input();
  for (Hand& hand : hands) {
    if (hand.pickOpponent) hand.opponent = hand.pickOpponent();
    if (!hand.stick || !hand.self || !hand.opponent || !hand.stick->isActiveAndEnabled()) continue;
    hand.timer -= dt;
    UiRect area = hand.stick->getComponent<RectTransform>()->screenRect();
    if (!hand.pressed) {
      if (hand.timer > 0) continue;
      hand.pressPoint = area.center();
      input.pushPointer({PointerEvent::Type::Down, hand.pointerId, hand.pressPoint});
      hand.pressed = true;
      hand.timer = uniform(0.5f, 2.2f);  // how long to hold before letting go
    }
    if (hand.timer <= 0) {
      input.pushPointer({PointerEvent::Type::Up, hand.pointerId, hand.pressPoint});
      hand.pressed = false;
      hand.timer = uniform(0.05f, 0.35f);  // a short pause before the next push
      continue;
    }
    // Aim at the opponent with a little wobble, as a thumb would; keep inside the
    // knob's travel so the stick itself stays put.
    Vector2 towards = (hand.opponent->position() - hand.self->position()).xy();
    towards = towards.normalized();
    if (towards == Vector2{}) towards = {1, 0};
    towards = towards.rotated(uniform(-35.0f, 35.0f));
    Vector2 finger = hand.pressPoint + towards * (area.width * 0.1f);
    input.pushPointer({PointerEvent::Type::Move, hand.pointerId, finger});
  }
}
