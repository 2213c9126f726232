/*
 * Keeps a tap area over a menu figure and turns a tap into opening the selection panels. follow()
 * asks figureScreenRect for the figure's extent on screen, measured from the sprites that
 * figureParts caches, and fits the button's rectangle to it. OnClicked sets the mode flags and
 * then has the SelectionManager open the matching panels, or passes the tap to the side's tab if
 * they are already open.
 */
#include "menus/SkinBtn.h"

#include <algorithm>
#include <limits>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "match/GameManager.h"
#include "menus/SelectionManager.h"

namespace {
void show(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
bool isOpen(const GameObject* object) { return object && object->activeInHierarchy(); }
// Starts at the transform itself, so a left-out object is excluded along with everything below it.
bool under(const Transform* t, const std::vector<GameObject*>& roots) {
  for (; t; t = t->parent())
    if (std::find(roots.begin(), roots.end(), t->gameObject()) != roots.end()) return true;
  return false;
}
}  // namespace

// Walks the hierarchy again only when the figure, the left-out list or one of the world's version
// counters has changed; an empty result is never reused. The figure must not be null, which
// figureScreenRect checks first.
const std::vector<SpriteRenderer*>& SkinBtn::figureParts() const {
  const World& w = world();
  if (partsFigure_ != figure || partsLeftOut_ != leftOut || partsStructure_ != w.structureVersion() ||
      partsActivity_ != w.activityVersion() || parts_.empty()) {
    parts_.clear();
    for (SpriteRenderer* r : figure->getComponentsInChildren<SpriteRenderer>())
      if (!under(r->transform(), leftOut)) parts_.push_back(r);
    partsFigure_ = figure;
    partsLeftOut_ = leftOut;
    partsStructure_ = w.structureVersion();
    partsActivity_ = w.activityVersion();
  }
  return parts_;
}

bool SkinBtn::figureScreenRect(UiRect& out) const {
  const Camera* cam = Camera::main(world());
  if (!figure || !figure->activeInHierarchy() || !cam) return false;
  float inf = std::numeric_limits<float>::infinity();
  // Inverted infinite bounds: the first corner replaces both, and if no sprite is drawn lo.x stays
  // above hi.x, which the check below reports as false.
  Vector2 lo{inf, inf}, hi{-inf, -inf};
  for (SpriteRenderer* r : figureParts()) {
    if (!r->enabled() || !r->sprite || r->color.a <= 0) continue;
    const Vector2 a = r->sprite->boundsMin(), b = r->sprite->boundsMax();
    // All four corners are transformed, because on a rotated part two opposite corners would not
    // give the full extent.
    for (Vector2 corner : {a, b, Vector2{a.x, b.y}, Vector2{b.x, a.y}}) {
      const Vector2 p = r->transform()->transformPoint(corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  if (lo.x > hi.x) return false;
  const Vector2 s0 = cam->worldToScreen({lo.x - margin, lo.y - margin});
  const Vector2 s1 = cam->worldToScreen({hi.x + margin, hi.y + margin});
  // Minimum and absolute difference give a positive size even if the screen's y axis runs against
  // the world's.
  out = {std::min(s0.x, s1.x), std::min(s0.y, s1.y), std::abs(s1.x - s0.x), std::abs(s1.y - s0.y)};
  return true;
}

void SkinBtn::follow() {
  auto* rect = getComponent<RectTransform>();
  auto* image = getComponent<Image>();
  if (!rect) return;
  UiRect on;
  const bool seen = figureScreenRect(on);
  // A hidden figure takes no taps: nothing to hit, and nothing a layout check should see.
  if (image) image->raycastTarget = seen;
  if (!seen) {
    rect->setSize({0, 0});
    return;
  }
  const Canvas* canvas = rect->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1;
  rect->setPivot({0.5f, 0.5f});
  // Screen pixels become canvas units: 300 pixels at scale 2 give a width of 150. The centred
  // pivot lets the position below be the rectangle's centre.
  rect->setSize({on.width / scale, on.height / scale});
  rect->setPosition(on.center());
}

void SkinBtn::OnClicked() {
  SelectionManager* s = selection ? selection : SelectionManager::instance;
  if (!s) return;
  if (isOpen(s->SkinPlayerPanel) || isOpen(s->EnemySkinPanel)) {
    // Already choosing: this side's lists, if the mode gives this side any.
    if (sideTab && isOpen(sideTab->gameObject()) && sideTab->interactable) sideTab->onClick.invoke();
    return;
  }
  if (IsPlayer) {
    GameManager::OnePlayer = true;
    GameManager::Survival = false;
    GameManager::OnlineMode = false;
    // Called after the flags, which it reads. Its one-player branch neither shows the opponent's
    // figure nor moves the platforms, so that follows here.
    s->OpenPlayerSkinPanel(true);
    show(mapSelection, true);
    show(s->EnemyPlayer, true);
    if (s->PlayerPlatformAnim) s->PlayerPlatformAnim->setTrigger("Right");
    if (s->EnemyPlatformAnim) s->EnemyPlatformAnim->setTrigger("Right");
    return;
  }
  // The two-player selection, as its mode button gives it: a back button leaves the online
  // flag up, and the play button would then search for an online opponent instead.
  GameManager::OnePlayer = false;
  GameManager::Survival = false;
  GameManager::OnlineMode = false;
  show(mapSelection, true);
  s->OpenEnemySkinPanel();
}

void SkinBtn::onCloned(const CloneMap& map) {
  map.remap(mapSelection);
  map.remap(selection);
  map.remap(figure);
  for (GameObject*& o : leftOut) map.remap(o);
  map.remap(sideTab);
  // The cached renderers belong to the source's figure; emptying the list makes the copy collect
  // its own.
  parts_.clear();
  partsFigure_ = nullptr;
}
