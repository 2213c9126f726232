#include "match/barre.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "keys/ProgressKeys.h"

namespace {
constexpr int kLabelSteps = 100;  // labels stay this many steps after a change of health
// Health left by float error: the sword's blows (0.025, 0.033, 0.042) left 4e-7 of a
// bar, drawn as empty, that kept its fighter standing to win; the lightest blow takes
// over 0.003.
constexpr float kEmptyBelow = 1e-4f;

std::string formatFloat(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void setAlpha(SpriteRenderer* label, float alpha) {
  if (label) label->color.a = alpha;
}

void setHeadConstraints(World& world, const char* name, Constraints constraints) {
  if (GameObject* head = world.find(name))
    if (auto* body = head->getComponent<Rigidbody>()) body->setConstraints(constraints);
}
}  // namespace

void barre::start() {
  if (!SurvivalModeOff && playerOne) {
    // Survival has no second fighter.
    inactive_ = true;
    if (Transform* parent = transform()->parent()) parent->gameObject()->setActive(false);
    return;
  }
  if (GameObject* manager = world().find("GameManager")) OptionPlay = manager->getComponent<GameManager>();
  if (!SurvivalModeOff) Log::info(formatFloat(ProgressKeys::HighScore.get()));
  TimeDisappeair = kLabelSteps;
  HeightBarre = transform()->localScale().y;
}

void barre::physicsStep() {
  if (inactive_) return;

  if (Hp != HpMemo) TimeDisappeair = kLabelSteps;
  bool redShown = TexteRouge && TexteRouge->color.a == 1;
  bool redHidden = TexteRouge && TexteRouge->color.a == 0;
  if (TimeDisappeair >= 1) {
    TimeDisappeair -= 1;
    if (!redShown) {
      setAlpha(TexteVert, 1);
      setAlpha(TexteRouge, 1);
    }
  } else if (!redHidden) {
    setAlpha(TexteVert, 0);
    setAlpha(TexteRouge, 0);
  }

  if (Hp < kEmptyBelow) {
    const float left = Hp;
    setHp(0);
    if (!STOP) {
      setHeadConstraints(world(), "Allfaces", Constraints::FreezeAll);
      if (SurvivalModeOff) {
        setHeadConstraints(world(), "Enemyfaces", Constraints::FreezeAll);
        // The out-of-arena zones must not end this match a second time.
        if (disableOutOfArenaZones) disableOutOfArenaZones(world());
        if (OptionPlay) {
          if (secondLoses(left))
            OptionPlay->GameComplete("You Win", true);
          else
            OptionPlay->GameComplete("You Lose", false);
        }
      } else if (OptionPlay) {
        OptionPlay->SurvivalComplete();
      }
      STOP = true;
      if (!SurvivalModeOff && TimeRecord > ProgressKeys::HighScore.get())
        ProgressKeys::HighScore.set(TimeRecord);
    }
  }
  HpMemo = Hp;

  transform()->setLocalScale({Hp, HeightBarre, 0});
}

bool barre::secondLoses(float left) {
  barre* other = OptionPlay ? (playerOne ? OptionPlay->PlayerHeathBar : OptionPlay->EnemyhealthBar) : nullptr;
  if (!other || other == this || other->STOP || other->Hp >= kEmptyBelow) return playerOne;
  // Both bars emptied in the same step: each blade struck the other fighter. The first
  // bar to look used to win, whichever seat it was. The blows of one step land together,
  // in the physics' order, so the step's last blow says nothing: the fighter who had more
  // health before the step wins, then the one the step took less from, then a coin. No
  // bar has looked yet this step, so each memo still holds the health before it.
  barre* first = playerOne ? other : this;
  barre* second = playerOne ? this : other;
  // Health within float error of the other's counts as the same.
  auto apart = [](float a, float b) { return std::fabs(a - b) >= kEmptyBelow; };
  const float firstLeft = playerOne ? other->Hp : left, secondLeft = playerOne ? left : other->Hp;
  bool secondLost;
  if (apart(first->HpMemo, second->HpMemo))
    secondLost = second->HpMemo < first->HpMemo;
  else if (apart(firstLeft, secondLeft))
    secondLost = secondLeft < firstLeft;
  else
    secondLost = Random::range(0, 2) == 0;
  other->setHp(0);
  return secondLost;
}

void barre::RevivePlayer() {
  setHp(1);
  STOP = false;
  setHeadConstraints(world(), "Allfaces", Constraints::None);
}

void barre::onCloned(const CloneMap& map) {
  map.remap(TexteVert);
  map.remap(TexteRouge);
  map.remap(OptionPlay);
}
