#include "scenes/SurvivalPrefabs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelIntro.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "fighter/JoyStick.h"
#include "fighter/Jambe.h"
#include "fighter/Pied.h"
#include "fighter/PlayerDirection.h"
#include "match/AiHandler.h"
#include "match/AiJoint.h"
#include "match/CollisionWeapon.h"
#include "match/GameBegin.h"
#include "match/GameManager.h"
#include "match/SceneLoad.h"
#include "match/barre.h"
#include "match/SurvivalModeHandler.h"
#include "match/skinad.h"
#include "scenes/AdsPrefab.h"
#include "scenes/Arenas.h"
#include "scenes/FighterPrefab.h"
#include "scenes/Scenes.h"
#include "weapons/Sword.h"
#include "keys/WeaponSlot.h"

namespace {
// Waves every few seconds of one or two fighters (three now and then), so the arena fills
// as the run goes on: the limit lets the count climb while the person keeps up.
constexpr float kWaveSeconds = 5;
constexpr float kWaveMin = 1, kWaveMax = 3;
constexpr float kAdvertEverySeconds = 90;

// A capsule's outline as one convex polygon: the straight sides as they are, each round
// end cut to three edges that keep the capsule's whole length and width.
std::vector<Vector2> capsuleOutline(const CapsuleCollider& capsule) {
  const bool vertical = capsule.direction() == CapsuleDirection::Vertical;
  const Vector2 size = capsule.size();
  const float r = (vertical ? size.x : size.y) * 0.5f;
  const float half = std::max((vertical ? size.y : size.x) * 0.5f - r, 0.0f);
  const float shoulder = r / std::sqrt(3.0f);
  const std::vector<Vector2> alongY = {{r, -half},        {r, half},         {shoulder, half + r}, {-shoulder, half + r},
                                       {-r, half},        {-r, -half},       {-shoulder, -half - r}, {shoulder, -half - r}};
  std::vector<Vector2> points;
  for (Vector2 p : alongY) points.push_back(capsule.offset() + (vertical ? p : Vector2{p.y, -p.x}));
  return points;
}

// A capsule is three Box2D fixtures (two circles and a box); foes pass through one
// another and crowd onto the person, so each fixture of the pile overlaps dozens of
// others and the broad phase pairs them all every step, only for the layers to turn
// most pairs down. One polygon per limb keeps the figure's outline with a third of the
// fixtures; the person in survival gets the same, as the whole crowd overlaps it.
void onePieceLimbs(World& world, const FighterParts& f) {
  for (GameObject* part : f.bodyParts) {
    auto* capsule = part->getComponent<CapsuleCollider>();
    if (!capsule) continue;
    auto* outline = part->addComponent<PolygonCollider>();
    outline->setFriction(capsule->friction());
    outline->setBounciness(capsule->bounciness());
    outline->setDensity(capsule->density());
    outline->setIsTrigger(capsule->isTrigger());
    outline->setPoints(capsuleOutline(*capsule));
    world.destroy(capsule);
  }
}

GameObject* foeTemplate(World& world, const SurvivalFoe& foe, const SurvivalLinks& links) {
  FighterParts f = buildFighter(world, {true, {0, 0}, nullptr});
  f.root->setName("SurvivalFoe");
  f.indicator->setActive(false);  // the marker is for the person only
  onePieceLimbs(world, f);
  f.steering->AiMaster = true;
  f.steering->PlayerBon = links.person->bout;
  GameObject* weapon = f.weapons[foe.weaponSlot];
  if (weapon) weapon->setActive(true);
  if (auto* sword = weapon ? weapon->getComponent<Sword>() : nullptr) sword->handling.DirPlayer = f.steering;

  auto* handler = f.root->addComponent<AiHandler>();
  handler->Movement = f.steering;
  handler->Joint1 = f.legLower[0]->getComponent<Pied>();
  handler->Joint2 = f.legLower[1]->getComponent<Pied>();
  handler->LHand = f.armUpper[0]->getComponent<Jambe>();
  handler->RHand = f.armUpper[1]->getComponent<Jambe>();
  handler->giveCoinsOnKill = foe.coins;
  handler->KillValues = foe.kills;
  for (GameObject* w : f.weapons) {
    if (!w) continue;
    for (CollisionWeapon* hit : w->getComponentsInChildren<CollisionWeapon>(true)) {
      hit->AutreJoueur = links.personBar;
      if (w == weapon && !handler->collisionWeapon) handler->collisionWeapon = hit;
    }
  }
  for (CollisionWeapon* hit : f.launchedHits) hit->AutreJoueur = links.personBar;
  for (GameObject* part : f.bodyParts) {
    part->addComponent<AiJoint>();
    if (auto* reaction = part->getComponent<skinad>()) {
      reaction->JoueurVIe = links.personBar;
      reaction->JoueurVIe2 = links.otherBar;
    }
    if (auto* sprite = part->getComponent<SpriteRenderer>()) {
      handler->BodyParts.push_back(sprite);
      if (part != f.head) handler->MainBodyParts.push_back(sprite);
    }
  }
  // Only its own weapon: every copy would otherwise carry the other slots' weapons and
  // pools, switched off for good, through each spawn and each frame's walk over objects.
  // What those slots made outside the fighter stays, so the scene's other objects are the
  // same as before.
  for (int slot = 0; slot < static_cast<int>(f.slotObjects.size()); ++slot) {
    if (slot == foe.weaponSlot) continue;
    for (GameObject* object : f.slotObjects[slot]) world.destroy(object);
    f.slotObjects[slot].clear();
    f.weapons[slot] = nullptr;
  }
  f.root->setActive(false);
  return f.root;
}

void buildHud(World& world, Canvas* canvas, const SurvivalLinks& links, SurvivalModeHandler* waves) {
  GameManager* manager = links.manager;
  Image* kills = Ui::createImage(canvas, "KillBox", Ui::Anchors::topRight(), {-130, -130}, {200, 70},
                                 Color::hex(0x0d1117, 0.6f));
  Ui::createText(kills, "KillLabel", "KILLS", Ui::Anchors::center(), {-45, 0}, {100, 50}, 26, Color::hex(0xc77dff));
  manager->PlayerKilledAnimes =
      Ui::createText(kills, "PlayerKilledAnimes", "0", Ui::Anchors::center(), {50, 0}, {90, 60}, 40);

  manager->coinsGiven = Ui::createText(canvas, "coinsGiven", "", Ui::Anchors::point(0.5f, 0.72f), {0, 0},
                                       {300, 80}, 56, Color::hex(0xffd23f));
  manager->coinsGiven->gameObject()->setActive(false);

  Image* advert = Ui::createImage(canvas, "adCountdownPanel", Ui::Anchors::center(), {0, 60}, {640, 90},
                                  Color::hex(0x0d1117, 0.85f));
  Ui::createText(advert, "Text", "An advert is coming up", Ui::Anchors::center(), {0, 0}, {620, 80}, 40);
  advert->gameObject()->setActive(false);
  waves->adCountdownPanel = advert->gameObject();

  // The result: score, best score, revive through a rewarded advert, a fresh run, or home.
  Image* dim = Ui::createPanel(canvas, "SurvivalCompletePanel", Color(0.02f, 0.03f, 0.06f, 0.62f));
  // The duel's result card in looks: a rounded card on a dark rim.
  Image* card = Ui::createImage(dim, "Card", Ui::Anchors::center(), {0, 10}, {780, 440}, Color::white());
  Sprite cardArt("survival-card");
  cardArt.roundedRect({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.06f, Color::hex(0x0d1117, 0.95f));
  cardArt.roundedRect({-0.49f, -0.49f}, {0.49f, 0.49f}, 0.055f, Color::hex(0x1b2433));
  card->sprite = std::make_shared<Sprite>(std::move(cardArt));
  Ui::createText(card, "Title", "GAME OVER", Ui::Anchors::topCenter(), {0, -70}, {600, 90}, 70);
  manager->CurrentKill = Ui::createText(card, "CurrentKill", "", Ui::Anchors::center(), {0, 40}, {560, 60}, 44);
  manager->BestKilles =
      Ui::createText(card, "BestKilles", "", Ui::Anchors::center(), {0, -20}, {560, 50}, 34, Color::hex(0xffd23f));
  manager->CoinsEarned = Ui::createText(card, "CoinsEarned", "", Ui::Anchors::center(), {0, -70}, {560, 40}, 28,
                                        Color::hex(0xffd23f));
  SceneLoad* controls = links.controls;
  // Four buttons in a row with clear gaps between them and white words on each, as on the
  // duel's card.
  Button* revive = Ui::createButton(card, "Revive", "REVIVE", Ui::Anchors::bottomCenter(), {-284, 80}, {160, 84},
                                    Color::hex(0x38b000), [manager] { manager->Revive(); });
  // The revive is paid by a rewarded advert: its video mark spins while none is ready.
  addRewardedBadge(revive, Ui::Anchors::topRight(), {2, 4}, {30, 22});  // on the corner, clear of the word
  Button* watch = Ui::createButton(card, "WatchAgain", "WATCH AGAIN", Ui::Anchors::bottomCenter(), {-98, 80},
                                   {180, 84}, Color::hex(0x7b2cbf), [] { GameManager::WatchAgainRequested = true; });
  // The survival fight loaded again: a fresh run from the first wave.
  Button* again = Ui::createButton(card, "PlayAgain", "PLAY AGAIN", Ui::Anchors::bottomCenter(), {98, 80}, {180, 84},
                                   Color::hex(0xe85d04), [controls] { controls->GameComplete(); });
  Button* home = Ui::createButton(card, "Home", "HOME", Ui::Anchors::bottomCenter(), {284, 80}, {160, 84},
                                  Color::hex(0x2d7ff9), [controls] { controls->LoadScene(kMenuScene); });
  for (Button* b : {revive, watch, again, home})
    if (Text* label = b->gameObject()->getComponentInChildren<Text>()) {
      label->fontSize = b == watch || b == again ? 22 : 32;
      label->color = Color::white();
    }
  // The run is paused at once; the card grows in after the "K.O." has had its moment.
  auto* intro = dim->gameObject()->addComponent<PanelIntro>();
  intro->dim = dim;
  intro->card = card->transform();
  intro->delay = 1.15f;
  intro->dimSeconds = 1.3f;
  intro->growSeconds = 0.32f;
  dim->gameObject()->setActive(false);
  manager->SurvivalCompletePanel = dim->gameObject();
  (void)world;
}
}  // namespace

const std::vector<SurvivalFoe>& survivalFoes() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Each row reads slot, coins, kills: the katana foe gives 8 coins and counts as 1 kill.
  static const std::vector<SurvivalFoe> foes = {
      {kSwordSlot, 5, 1}, {kKatanaSlot, 8, 1}, {kKnifeSlot, 6, 1}, {kGuitarSlot, 10, 1}};
  return foes;
}

void buildSurvival(World& world, Canvas* canvas, const ArenaLinks& arena, const SurvivalLinks& links) {
  std::vector<Transform*> spawnPoints;
  GameObject* map = buildSurvivalArenaTemplate(world, arena, spawnPoints);
  auto* waves = map->addComponent<SurvivalModeHandler>();
  waves->InstaiaionPos = spawnPoints;
  waves->intervalTime = kWaveSeconds;
  waves->MaxAndMinNumberOfObject = {kWaveMin, kWaveMax};
  waves->interstitialGapTime = kAdvertEverySeconds;
  waves->joyStick = links.stick ? links.stick->gameObject() : nullptr;
  for (const SurvivalFoe& foe : survivalFoes()) waves->gameObjectsArray.push_back(foeTemplate(world, foe, links));
  links.setup->SurvivalMap = map;
  // Survival bars from the first frame, whichever starts first: the other fighter's hides.
  links.personBar->SurvivalModeOff = false;
  links.otherBar->SurvivalModeOff = false;
  // Set-up shows the bars it is given: survival gives it only the person's.
  links.setup->BarreDroite = nullptr;
  buildHud(world, canvas, links, waves);
  // Here only: one- and two-player fights keep the capsules.
  onePieceLimbs(world, *links.person);
}
