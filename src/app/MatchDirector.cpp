/*
 * Plays and scores a run frame by frame, from the menu to the last asked fight. beforeFrame first
 * lets sceneLoaded reset the per-scene state after a load, then branches on the scene: menuStep
 * taps buttons on the menu, while a fight is watched until its result can be put in results_.
 * Survival takes its own path through survivalStep. Fights are played by a ScriptedPlayer object
 * that attachScriptedPlayer adds once per load, so the director itself touches the input just for
 * button taps. The flags resultRecorded_ and tapped_ hold for one scene, whereas results_ and
 * finished_ last for the whole run.
 */
#include "app/MatchDirector.h"

#include <cmath>

#include "app/ScriptedPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "fighter/PlayerDirection.h"
#include "match/AllFindGameObjects.h"
#include "match/FightRecord.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/AiHandler.h"
#include "match/SurvivalModeHandler.h"
#include "menus/MainMenuController.h"
#include "engine/core/GameObject.h"
#include "menus/MapSelection.h"
#include "menus/OnlineModeHandler.h"
#include "menus/SelectionManager.h"
#include "scenes/FighterPrefab.h"
#include "scenes/OnlineOpponents.h"
#include "scenes/Scenes.h"
#include "scenes/WeaponSlots.h"

namespace {
// Game seconds from a scene load to the first menu tap; the next constant is the least gap between
// later taps.
constexpr double kMenuThinkSeconds = 0.6;
constexpr double kMenuTapGapSeconds = 0.4;
// Differs from pointer ids 1 and 2, which the scripted hands use, so a button tap is not mixed up
// with a stick's finger.
constexpr int kTapPointer = 7;

// Keeps three decimals for the report: 12.34567 becomes 12.346.
double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// Fills in what is known at the time of the call. The opponent is left out when the index falls
// outside the name list, while the arena is written as null when no GameBegin exists or its name
// is empty.
void addSelectionReport(nlohmann::json& line) {
  if (GameManager::OnlineMode) {
    const OnlineOpponents& opponents = onlineOpponents();
    const int i = OnlineModeHandler::_randomImageIndex;
    if (i >= 0 && i < static_cast<int>(opponents.names.size())) line["opponent"] = opponents.names[i];
  }
  line["first_skin"] = SelectionManager::SelectedPlayerSkin;
  line["second_skin"] = SelectionManager::SelectedEnemySkin;
  World* world = World::currentOrNull();
  auto setups = world ? world->findObjectsOfType<GameBegin>() : std::vector<GameBegin*>{};
  line["arena"] = setups.empty() || setups[0]->arenaName.empty() ? nlohmann::json(nullptr)
                                                                  : nlohmann::json(setups[0]->arenaName);
}

bool MatchDirector::beforeFrame(World& world) {
  if (finished_) return false;
  // seenLoads_ starts at -1, so even a load count of 0 is taken as a new scene on the first call.
  // The reset must come before the branches below, which compare against the times and flags it
  // sets.
  if (world.sceneLoads() != seenLoads_) {
    seenLoads_ = world.sceneLoads();
    sceneLoaded(world);
  }
  double now = world.time().time;
  const std::string& scene = world.sceneName();
  if (scene == kMenuScene) {
    if (!options_.bot.empty() && now >= nextMenuTap_) menuStep(world, now);
    return true;
  }
  if (scene != kFightScene) return true;
  if (GameManager::Survival) return survivalStep(now);
  const FightRecord& record = FightRecord::current();
  // Counting stops at the result, so parts thrown about after the fight has ended do not add to
  // outside_frames.
  if (!record.finished && !resultRecorded_) countEscapes(world);
  if (record.finished && !resultRecorded_) {
    resultRecorded_ = true;
    resultAt_ = now;
    results_.push_back({{"result", record.title},
                        {"winner", record.firstWon ? "first" : "second"},
                        {"fight_seconds", rounded(record.endedAt - record.startedAt)},
                        {"fight_steps", record.endStep - record.startStep},
                        {"first_hp", rounded(record.firstHp)},
                        {"second_hp", rounded(record.secondHp)},
                        {"outside_frames", outsideFrames_}});
    if (AllFindGameObjects* registry = AllFindGameObjects::instance) {
      results_.back()["first_weapon"] = heldWeaponClass(registry->PlayerGuns);
      results_.back()["second_weapon"] = heldWeaponClass(registry->EnemyGuns);
    }
    addSelectionReport(results_.back());
  }
  // Waits until 3 game seconds after the result was first seen. With two matches asked for, the
  // first result leads to the Rematch tap and the second ends the run.
  if (endsRun_ && resultRecorded_ && now >= resultAt_ + kAfterResultSeconds) {
    if (static_cast<int>(results_.size()) >= options_.matches) {
      finished_ = true;
      return false;
    }
    // A tap that fails, because the button is absent or covered, leaves tapped_ false and is tried
    // again next frame. Once it succeeds no further tap is made until sceneLoaded clears the flag.
    if (!tapped_ && !options_.bot.empty()) tapped_ = tap(world, "Rematch");
  }
  return true;
}

// One tap at a time through the menu, as a player would: dismiss the first start's
// control choice and the rate-us stars, pick the mode, then play with the weapons and
// map asked for on the command line.
void MatchDirector::menuStep(World& world, double now) {
  nextMenuTap_ = now + kMenuTapGapSeconds;
  // The short circuit stops at the first button that takes the tap, and the return leaves the next
  // one for a later call, after the gap.
  if (tap(world, "ControlOk") || tap(world, "RateLater")) return;
  const char* mode = options_.mode == "two-players" ? "TwoPlayers"
                     : options_.mode == "survival"  ? "Survival"
                     : options_.mode == "online"    ? "Online"
                                                    : "OnePlayer";
  if (tap(world, mode)) return;
  if (!world.find("Play")) return;
  SelectionManager::SelectedPlayerWeapon = options_.playerWeapon;
  SelectionManager::SelectedEnemyWeapon = options_.enemyWeapon;
  // Map 0 leaves the map selection as it stands; a positive number turns the random choice off and
  // is used as the index.
  if (options_.map > 0) {
    MapSelection::IsRandom = false;
    SelectionManager::SelectedMapIndex = options_.map;
  }
  tap(world, "Play");
  nextMenuTap_ = now + 1e9;  // the fight is on its way
}

void MatchDirector::countEscapes(World& world) {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (!registry) return;
  EscapeWatch& w = watch_;
  // Searching all objects and children is costly, so the lists are rebuilt just when the world,
  // its structure or either fighter differs from what was cached. The raw pointers kept here rely
  // on that check running before they are used.
  if (w.world != &world || w.structure != world.structureVersion() || w.fighters[0] != registry->Player ||
      w.fighters[1] != registry->Enemy) {
    w.world = &world;
    w.structure = world.structureVersion();
    static const char* const kZoneNames[3] = {"endgame left", "endgame right", "endgame below"};
    for (auto& zone : w.zones) zone.clear();
    for (const auto& o : world.objects()) {
      if (o->isDestroyed()) continue;
      for (int z = 0; z < 3; ++z)
        if (o->name() == kZoneNames[z]) w.zones[z].push_back(o.get());
    }
    GameObject* fighters[2] = {registry->Player, registry->Enemy};
    for (int i = 0; i < 2; ++i) {
      w.fighters[i] = fighters[i];
      w.bodies[i] = fighters[i] ? fighters[i]->getComponentsInChildren<Rigidbody>(true) : std::vector<Rigidbody*>{};
    }
    // The active lists still hold the old bodies, so this forces the next block to rebuild them
    // even if the world's activity has not changed.
    w.activity = ~std::uint64_t{0};
  }
  if (w.activity != world.activityVersion()) {
    w.activity = world.activityVersion();
    for (int i = 0; i < 2; ++i) {
      w.active[i].clear();
      for (Rigidbody* body : w.bodies[i])
        if (body->gameObject()->activeInHierarchy()) w.active[i].push_back(body);
    }
  }
  GameObject* zone[3] = {};
  for (int z = 0; z < 3; ++z) {
    for (GameObject* o : w.zones[z])
      if (o->activeInHierarchy()) {
        zone[z] = o;
        break;
      }
    // All three zones must be active before anything is counted, though the limits below come from
    // the lower one alone.
    if (!zone[z]) return;
  }
  // Past the far side of the zone below, or beside it: a part there has left the world
  // without ending the fight. The side zones stop at the floor's level, so a part flung
  // out beyond one of them is not lost: it still comes down into the zone below.
  constexpr float kZoneHalfDepth = 2;
  float belowHalfWidth = 0;
  if (auto* box = zone[2]->getComponent<BoxCollider>()) belowHalfWidth = box->size().x * 0.5f;
  // A lower box 40 wide centred at x 3, y -10 gives limits of -17 to 23 across and -12 below.
  const float minX = zone[2]->transform()->position().x - belowHalfWidth;
  const float maxX = zone[2]->transform()->position().x + belowHalfWidth;
  const float minY = zone[2]->transform()->position().y - kZoneHalfDepth;
  for (const std::vector<Rigidbody*>& bodies : w.active) {
    for (Rigidbody* body : bodies) {
      // The fighter's own parts: its weapons may fly out and come back.
      int layer = body->gameObject()->layer();
      if (layer != kFirstFighterLayer && layer != kSecondFighterLayer) continue;
      Vector2 p = body->position();
      // NaN compares false with every limit, so it needs its own test to count as outside.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < minX || p.x > maxX || p.y < minY) {
        // Returning here counts the frame once, however many parts are out.
        ++outsideFrames_;
        return;
      }
    }
  }
}


// A survival run is one result: the score when the person's bar empties.
bool MatchDirector::survivalStep(double now) {
  // The result is taken from the completion panel turning active rather than from FightRecord. A
  // scripted run then ends on the same frame, with no wait for coins and no rematch, whatever
  // number of matches was asked for.
  GameManager* manager = GameManager::instance;
  if (!resultRecorded_ && manager && manager->SurvivalCompletePanel && manager->SurvivalCompletePanel->activeSelf()) {
    resultRecorded_ = true;
    resultAt_ = now;
    results_.push_back({{"result", "survival"},
                        {"kills", manager->EnemyKillCount()},
                        {"score", manager->EnemyKillCount()},
                        {"best_score", manager->HighestKilledEnemy()},
                        {"coins_earned", MainMenuController::UserCoins() - coinsAtStart_},
                        {"survival_seconds", rounded(now - sceneStart_)}});
  }
  if (resultRecorded_ && endsRun_) {
    finished_ = true;
    return false;
  }
  return true;
}

// Takes the baselines that survivalStep subtracts later, so coins and seconds cover this scene
// alone.
void MatchDirector::sceneLoaded(World& world) {
  outsideFrames_ = 0;
  coinsAtStart_ = MainMenuController::UserCoins();
  sceneStart_ = world.time().time;
  nextMenuTap_ = sceneStart_ + kMenuThinkSeconds;
  tapped_ = false;
  resultRecorded_ = false;
  if (world.sceneName() == kFightScene) attachScriptedPlayer(world);
}

void MatchDirector::attachScriptedPlayer(World& world) {
  AllFindGameObjects* registry = AllFindGameObjects::instance;
  if (options_.bot.empty() || !registry || !registry->PlayerBout || !registry->EnemyBout) return;
  auto* player = world.createObject("ScriptedPlayer")->addComponent<ScriptedPlayer>();
  player->style = options_.bot == "idle" ? ScriptedPlayer::Style::Idle : ScriptedPlayer::Style::Fight;
  // Each recorded result shifts the seed by one, so a rematch plays differently yet the whole run
  // can be repeated: with no seed given, the first fight uses 7936 and the second 7937.
  player->seed = options_.seed.value_or(1) * 7919 + 17 + results_.size();
  // Pairs a fighter's own stick with the transforms of both sides; self must carry a
  // PlayerDirection.
  auto hand = [](GameObject* self, GameObject* opponent, int pointerId) {
    ScriptedPlayer::Hand h;
    h.stick = self->getComponent<PlayerDirection>()->Joystick;
    h.self = self->transform();
    h.opponent = opponent->transform();
    h.pointerId = pointerId;
    return h;
  };
  player->hands.push_back(hand(registry->PlayerBout, registry->EnemyBout, 1));
  if (GameManager::Survival) {
    // The nearest living foe, if any has arrived.
    Transform* self = registry->PlayerBout->transform();
    // Looks the foes up afresh on each call, since they come and go during the run. Null means
    // there is nobody to face at present.
    player->hands.back().pickOpponent = [self]() -> Transform* {
      auto* waves = GameManager::instance ? dynamic_cast<SurvivalModeHandler*>(GameManager::instance->SurvivalModeHandler)
                                          : nullptr;
      if (!waves) return nullptr;
      Transform* best = nullptr;
      float bestDistance = 0;
      for (GameObject* foe : waves->ActivePlayer) {
        auto* handler = foe ? foe->getComponent<AiHandler>() : nullptr;
        // Foes that have failed or have no Movement are passed over.
        if (!handler || handler->IsFail || !handler->Movement) continue;
        Transform* at = handler->Movement->transform();
        const float d = (at->position() - self->position()).xy().length();
        // The first usable foe is taken whatever its distance; after that a strictly nearer one
        // replaces it, so a tie keeps the earlier.
        if (!best || d < bestDistance) best = at, bestDistance = d;
      }
      return best;
    };
    return;
  }
  if (GameManager::NetworkSide == 1) {
    // Over the network the scripted player works this device's stick only: red's.
    player->hands.back() = hand(registry->EnemyBout, registry->PlayerBout, 2);
    return;
  }
  // Two hands are needed just for a local fight between two players. Side 0 of a network match
  // keeps the single hand made above, as does a one-player fight.
  if (GameManager::NetworkSide < 0 && !GameManager::OnePlayer)
    player->hands.push_back(hand(registry->EnemyBout, registry->PlayerBout, 2));
}

// False means nothing was pressed, and callers use that to try another button or to try again
// later.
bool MatchDirector::tap(World& world, const std::string& buttonName) {
  if (screenCovered_ && screenCovered_()) return false;
  GameObject* button = world.find(buttonName);
  if (!button) return false;
  auto* rect = button->getComponent<RectTransform>();
  if (!rect) return false;
  Vector2 centre = rect->screenRect().center();
  // Down and up land on the same point, so the press has no drag in it.
  world.input().pushPointer({PointerEvent::Type::Down, kTapPointer, centre});
  world.input().pushPointer({PointerEvent::Type::Up, kTapPointer, centre});
  return true;
}
