#include "match/GameManager.h"

#include <algorithm>
#include <cctype>

#include "match/FightRecord.h"


#include "ads/Vesk_AdsManager.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRef.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Text.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "fighter/JoyStick.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/FightTempo.h"
#include "match/KnockOutBanner.h"
#include "match/SpecialMoveLabel.h"
#include "match/SurvivalModeController.h"
#include "match/barre.h"
#include "menus/CoinTotalLabel.h"
#include "menus/MainMenuController.h"
#include "keys/ProgressKeys.h"

bool GameManager::OnePlayer = false;
bool GameManager::Survival = false;
bool GameManager::OnlineMode = false;
bool GameManager::UseEffectBtn = false;
GameManager* GameManager::instance = nullptr;

namespace {
constexpr float kEffectCooldown = 2;  // seconds the special-effect button stays blocked

void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}
void setText(Text* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

GameManager::GameManager() {
  // invoke and addListener find methods by these names, so the strings here and there must match.
  bindMethod("OffIndicator", &GameManager::OffIndicator);
  bindMethod("OffBtn", &GameManager::OffBtn);
  bindMethod("Revive", &GameManager::Revive);
  bindMethod("ReviveAddComplete", &GameManager::ReviveAddComplete);
  bindMethod("SurvivalComplete", &GameManager::SurvivalComplete);
}

void GameManager::awake() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    world().destroy(gameObject());
    return;
  }
  FightRecord::begin(world().time().time, world().time().physicsStepCount);
  FightTempo::shared().reset();
  Vesk_AdsManager::Setting.AutoplayInterstitial = false;

  if (SpecicalBtn) {
    SpecicalBtn->interactable = false;
    SpecicalBtn->onClick.removeAllListeners();
    SpecicalBtn->gameObject()->setActive((UseEffectBtn && OnePlayer) || Survival);
  }

  if (OnePlayer || Survival) {
    setShown(indicator, true);
    invoke("OffIndicator", 2);
  } else {
    // Two people: nobody is piloted.
    if (Enemy) {
      Enemy->AiMaster = false;
      Enemy->PlayerOneOrTwo = false;
      Enemy->AI = false;
    }
    setShown(indicator, false);
  }

  Log::info(std::string("Survival") + (Survival ? "True" : "False"));
  if (PlayerHeathBar) PlayerHeathBar->SurvivalModeOff = !Survival;
  if (EnemyhealthBar) EnemyhealthBar->SurvivalModeOff = !Survival;

  if (Enemy && Enemy->Joystick) Enemy->Joystick->gameObject()->setActive(!OnePlayer && !Survival);
  if (NetworkSide >= 0) {
    if (Player && Player->Joystick) Player->Joystick->networkPad = kNetworkPads[0];
    if (Enemy && Enemy->Joystick) Enemy->Joystick->networkPad = kNetworkPads[1];
  }
  setShown(displayCoins, false);
}

void GameManager::start() {
  StopInstatingAi = Survival;
  Vesk_AdsManager::HideMREC();
  coinsAtStart_ = MainMenuController::UserCoins();
}

void GameManager::onDestroy() {
  // A destroyed duplicate must not clear the real manager's pointer.
  if (instance == this) instance = nullptr;
}

void GameManager::GameComplete(const std::string& Tittle, bool IsLose) {
  // Both bars can empty in the same step (each blade strikes the other fighter): the
  // first ending stands, and the reward is paid once.
  if (resultShown_) return;
  resultShown_ = true;
  if (ProgressKeys::FirstFightFinished.get() != 1) ProgressKeys::FirstFightFinished.set(1);
  // Two people: "You Win" / "You Lose" would speak to blue only.
  const bool twoPeople = !OnePlayer && !Survival;
  const std::string title = twoPeople ? (IsLose ? "Blue Wins" : "Red Wins") : Tittle;
  // The card names the winner as the bars do (YOU against the computer, PLAYER 1 and
  // PLAYER 2 on one screen), in capitals like every other label; the record keeps the
  // result's name that reports and tapes carry.
  std::string shown = twoPeople ? (IsLose ? "PLAYER 1 WINS" : "PLAYER 2 WINS") : title;
  // Over the network each device speaks to its own player, and pays by one player's rules.
  const bool localWon = NetworkSide >= 0 && (NetworkSide == 0) == IsLose;
  if (NetworkSide >= 0) shown = localWon ? "YOU WIN" : "YOU LOSE";
  std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char ch) { return std::toupper(ch); });
  FightRecord& record = FightRecord::current();
  if (!record.finished) {
    record.finished = true;
    record.title = title;
    record.firstWon = IsLose;
    record.endedAt = world().time().time;
    record.endStep = world().time().physicsStepCount;
    record.firstHp = PlayerHeathBar ? PlayerHeathBar->Hp : 0;
    record.secondHp = EnemyhealthBar ? EnemyhealthBar->Hp : 0;
  }
  GameObject* effect = EndEffect ? world().instantiate(EndEffect) : nullptr;
  if (effect) {
    effect->setActive(true);
    if (auto* particles = effect->getComponentInChildren<ParticleSystem>(true)) particles->play();
    world().destroy(effect, EndEffectSeconds);
  }

  AllFindGameObjects* registry = AllFindGameObjects::instance;
  GameObject* standing = registry ? (IsLose ? registry->Player : registry->Enemy) : nullptr;
  // In a window the deciding blow plays out in slow motion first; elsewhere (and in every
  // headless run) the card and the letters come at once.
  FightTempo::shared().decided();
  if (FightTempo::shared().slowing())
    startRoutine("ShowEndAfterSlowMotion", ShowEndAfterSlowMotion(standing));
  else
    showEnd(standing);
  setText(LevelCompleteText, shown);
  if (SpecicalBtn) SpecicalBtn->gameObject()->setActive(false);
  Log::info("Complete");

  auto play = [this](const ClipPtr& clip) {
    if (source && clip) source->playOneShot(clip);
  };
  int reward;
  if (IsLose) {
    if (effect && registry && registry->Tete3EnemyFaces)
      effect->transform()->setPosition(registry->Tete3EnemyFaces->transform()->position());
    if (registry) setShown(registry->Enemy, false);
    // Two people: someone has won.
    if (!OnePlayer) play(YouWinSound);
    play(YouWinSound);
    if (LevelCompleteText)
      LevelCompleteText->color = twoPeople ? FirstWinsColor : Color(181 / 255.0f, 119 / 255.0f, 0, 1);
    reward = 50;
  } else {
    if (effect && registry && registry->TeteAllFaces)
      effect->transform()->setPosition(registry->TeteAllFaces->transform()->position());
    if (registry) setShown(registry->Player, false);
    if (LevelCompleteText) LevelCompleteText->color = twoPeople ? SecondWinsColor : Color(1, 0, 0, 1);
    if (!OnePlayer) play(YouWinSound);
    play(YouLoseSound);
    reward = 20;
  }
  // The whole reward is stored now, in one write: leaving the panel at any moment (or the
  // program dying) keeps it. The count-up below only animates the label.
  if (NetworkSide >= 0) reward = localWon ? 50 : 20;
  const int before = MainMenuController::UserCoins();
  const int total = MainMenuController::AddUserCoins(reward);
  startRoutine("CoinCountUp", CoinCountUp(std::max(before, total - reward), total, reward));
}

// Works on plain numbers and never touches the store. After a second's pause each coin takes at
// least 0.03 seconds, so 50 take 1.5 or more; with from at or above to, the loop does not run.
Routine GameManager::CoinCountUp(int from, int to, int reward) {
  if (!OnlineMode) setShown(displayCoins, true);
  setText(displayCoinsText, std::to_string(from));
  std::string given = "+";  // built in two steps: g++ 12 warns falsely on "+" + string at -O2
  given += std::to_string(reward);
  setText(coinsGivenText, given);
  co_await WaitSeconds{1};
  for (int shown = from; shown < to;) {
    co_await WaitSeconds{0.03f};
    setText(displayCoinsText, std::to_string(++shown));
  }
}

void GameManager::showEnd(GameObject* standsClearOf) {
  setShown(GameCompletePanel, true);
  showKnockOut(standsClearOf);
}

Routine GameManager::ShowEndAfterSlowMotion(GameObject* standsClearOf) {
  ObjectRef standing(standsClearOf);
  while (FightTempo::shared().slowing()) co_await NextFrame{};
  showEnd(standing.get());
}

void GameManager::showKnockOut(GameObject* standsClearOf) {
  if (!KnockOut) return;
  if (auto* banner = KnockOut->getComponent<KnockOutBanner>()) banner->subject = standsClearOf;
  // A banner still up from an earlier end plays again from its start.
  KnockOut->setActive(false);
  KnockOut->setActive(true);
}

void GameManager::SurvivalComplete() {
  if (ProgressKeys::FirstFightFinished.get() != 1) ProgressKeys::FirstFightFinished.set(1);
  setShown(SurvivalCompletePanel, true);
  // The game pauses at once; the letters and the card still move, on real time, with
  // the fallen fighter left in view.
  showKnockOut(AllFindGameObjects::instance ? AllFindGameObjects::instance->Player : nullptr);
  setText(CurrentKill, "SCORE : " + std::to_string(KillCounter));
  if (HighestKilledEnemy() < KillCounter) SetHighestKilledEnemy(KillCounter);
  setText(BestKilles, "BEST SCORE : " + std::to_string(HighestKilledEnemy()));
  const int total = MainMenuController::AddUserCoins(150);
  // The kills' coins and the run's own; revived runs count from the start.
  setText(CoinsEarned, "+" + std::to_string(total - coinsAtStart_) + " COINS");
  // The box's own refresh runs on game time, which stops here.
  for (CoinTotalLabel* box : world().findObjectsOfType<CoinTotalLabel>()) box->refresh();
  StopInstatingAi = false;
  world().time().timeScale = 0;
}

void GameManager::Revive() {
  // The advert may report after this scene is gone.
  ComponentRef<GameManager> self(this);
  Vesk_AdsManager::ShowRewardedAd(
      [self](bool completed) {
        // A report of false leaves the run ended.
        if (completed && self) self->ReviveAddComplete();
      },
      "Revive_SurvivalMode");
}

void GameManager::ReviveAddComplete() {
  world().time().timeScale = 1;
  setShown(SurvivalCompletePanel, false);
  setShown(KnockOut, false);
  if (PlayerHeathBar) PlayerHeathBar->RevivePlayer();
  if (SurvivalModeHandler) SurvivalModeHandler->PlayerRevive();
  StopInstatingAi = true;
}

void GameManager::SetButtonEffect(std::function<void()> action, SpriteRef WeaponIcon) {
  if (!SpecicalBtn) return;
  SpecicalBtn->onClick.addListener(std::move(action));
  SpecicalBtn->onClick.addListener(this, "OffBtn");
  SpecicalBtn->interactable = true;
  if (icon) icon->sprite = std::move(WeaponIcon);
  // The button serves the first fighter: its weapon is the one switched on among theirs.
  if (specialMoveLabel && AllFindGameObjects::instance) {
    const std::vector<GameObject*>& guns = AllFindGameObjects::instance->PlayerGuns;
    for (size_t slot = 0; slot < guns.size(); ++slot)
      if (guns[slot] && guns[slot]->activeSelf()) {
        specialMoveLabel->offered(static_cast<int>(slot));
        break;
      }
  }
}

void GameManager::OffBtn() {
  if (!SpecicalBtn) return;
  SpecicalBtn->interactable = false;
  // The button may be gone when the cool-down ends, so the callback tests this reference before
  // using it.
  ComponentRef<Button> button(SpecicalBtn);
  auto unblock = [button] {
    if (button) button->interactable = true;
  };
  // Without a fill image a plain delay does the unblocking; with one, the emptying image does it
  // as it finishes.
  if (!EffectbtnFillImage) {
    Tweens::delayedCall(kEffectCooldown, unblock).setTarget(gameObject());
    return;
  }
  Image* fill = EffectbtnFillImage;
  fill->fillAmount = 1;
  Tweens::fillTo([fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, 0, kEffectCooldown)
      .setTarget(fill->gameObject())
      .onComplete(unblock);
}

void GameManager::OffIndicator() { setShown(indicator, false); }

void GameManager::SetSurvivalModeHandler(SurvivalModeController* handler) { SurvivalModeHandler = handler; }

// The argument is ignored. The upper bound is exclusive, so the draw stays within the list.
void GameManager::SetAiColorIndex(int) { ColorIndex = Random::range(0, static_cast<int>(BodyColor.size())); }

Color GameManager::GetBodyColor() const {
  // An empty list ends here too: no index fits, and white is the answer.
  if (ColorIndex < 0 || ColorIndex >= static_cast<int>(BodyColor.size())) return Color::white();
  return BodyColor[ColorIndex];
}

void GameManager::SetEnemyKillCount(int value) {
  // Counter and label change together, so a kill should be counted through this setter.
  KillCounter = value;
  setText(PlayerKilledAnimes, std::to_string(value));
}

int GameManager::HighestKilledEnemy() const { return ProgressKeys::HighestEnemyKill.get(); }

void GameManager::SetHighestKilledEnemy(int value) { ProgressKeys::HighestEnemyKill.set(value); }

void GameManager::onCloned(const CloneMap& map) {
  map.remap(PlayerKilledAnimes);
  map.remap(specialMoveLabel);
  map.remap(coinsGiven);
  map.remap(indicator);
  map.remap(source);
  map.remap(PlayerHeathBar);
  map.remap(EnemyhealthBar);
  map.remap(GameCompletePanel);
  map.remap(SurvivalCompletePanel);
  map.remap(displayCoins);
  map.remap(LevelCompleteText);
  map.remap(KnockOut);
  map.remap(CurrentKill);
  map.remap(BestKilles);
  map.remap(CoinsEarned);
  map.remap(coinsGivenText);
  map.remap(displayCoinsText);
  map.remap(SpecicalBtn);
  map.remap(EffectbtnFillImage);
  map.remap(icon);
  map.remap(Enemy);
  map.remap(Player);
}
