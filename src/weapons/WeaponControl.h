#pragma once
// The control pattern every weapon behaviour shares: which steering it reads, and how a
// push of the stick arms the power hit and letting go releases it. These helpers only
// read and write the fields they are handed.
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"

class GameObject;
class JoyStick;
class LineRenderer;
class PlayerDirection;
class SoundSource;
class World;

namespace WeaponControl {

// The pilot's unit direction is scaled down to the stick's reach.
inline constexpr float kPilotScale = 0.25f;
// A normalised push longer than this arms (in practice any push does).
inline constexpr float kArmThreshold = 0.2f;
// Steps after a weapon starts during which the stick cannot arm it.
inline constexpr int kWarmUpSteps = 100;

// This step's raw steering vector. The second fighter's weapon follows the computer pilot
// when that fighter is piloted; otherwise the stick is read and fingerOnStick refreshed
// (the pilot never touches it, so a piloted release needs only a zero vector).
Vector2 readSteering(bool secondFighter, const PlayerDirection* pilot, const JoyStick* stick, bool& fingerOnStick);

// The state a power hit goes through: armed by a push, chosen for release once the stick
// is back at zero with no finger on it.
struct Trigger {
  bool& ready;   // PowerhitReady
  bool& chosen;  // directionChosen
};

// Arms on a push after the warm-up; releases an armed hit when the normalised direction
// is exactly zero and no finger is on the stick.
void arm(Trigger trigger, Vector2 normalisedDirection, int timeFirsAtt, bool fingerOnStick);

// Takes the release chosen this step, if any: clears it and plays the power-hit sound
// (none for a silent weapon). Returns whether there was one.
bool release(bool& chosen, SoundSource* source, const ClipPtr& sound);

// The charge bar: its far end sits at the charge (0 empty, negative towards full).
void drawCharge(LineRenderer* bar, float charge);

// What a charge-bar weapon's thrust switches on when it starts.
struct Thrust {
  int& steps;          // RecupHit, set to the thrust's length
  int length;
  GameObject* gas;     // shown while the thrust lasts
  LineRenderer* bar;   // darkened until the bar is full again
};

// The charge-bar release: takes the chosen release, redraws the bar and starts the thrust
// when the bar holds at least `needed` after the warm-up. A bar short of that loses the
// release. Returns whether the thrust started.
bool releaseCharged(bool& chosen, float charge, float needed, int timeFirsAtt, Thrust thrust, SoundSource* source,
                    const ClipPtr& sound);

// Puts a weapon's ability on the fight screen's special-effect button, unless the
// weapon's fighter is a computer fighter by its set-up.
void offerAbility(const PlayerDirection* steering, std::function<void()> ability, const SpriteRef& icon);

}  // namespace WeaponControl
