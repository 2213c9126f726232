/*
 * Keeps a button's advert icon in step with whether a rewarded advert can be shown. start saves
 * the icon's own sprite and colour, update counts down to the next CheckAvailability, and that
 * either restores the saved look or shows the loading icon. While nothing is ready, update also
 * advances the angle each frame, and the spin comes from picking another cached drawing, not from
 * turning the image.
 */
#include "ads/Vesk_RewardedButton.h"

#include <cmath>

#include "ads/Vesk_AdsManager.h"
#include "ads/Vesk_VariableExtension.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
constexpr int kSpinnerDots = 8;
constexpr int kSpinnerFrames = 24;  // one turn, cached
}  // namespace

SpriteRef Vesk_RewardedButton::LoadingIcon(float degrees) {
  static std::vector<SpriteRef> frames;
  if (frames.empty()) {
    for (int f = 0; f < kSpinnerFrames; ++f) {
      Sprite s("AdLoading");
      float turn = f * 2 * 3.14159265f / kSpinnerFrames;
      for (int i = 0; i < kSpinnerDots; ++i) {
        float a = turn + i * 2 * 3.14159265f / kSpinnerDots;
        // Eight dots stand 45 degrees apart; from first to last the radius grows from 0.06 to 0.13
        // and the opacity from 0.3 to 1, so the turn has a visible direction.
        s.circle({0.35f * std::cos(a), 0.35f * std::sin(a)}, 0.06f + 0.01f * i,
                 Color(1, 1, 1, 0.3f + 0.7f * i / (kSpinnerDots - 1)));
      }
      frames.push_back(std::make_shared<Sprite>(std::move(s)));
    }
  }
  // The second fmod brings negative angles into range: -10 becomes 350, which picks frame 23 of 0
  // to 23.
  float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
  return frames[static_cast<int>(wrapped / 360.0f * kSpinnerFrames) % kSpinnerFrames];
}

void Vesk_RewardedButton::start() {
  _button = getComponent<Button>();
  if (adIconImage) {
    _DefaultAdIconColor = adIconImage->color;
    // Saved before CheckAvailability below, which may already replace the sprite and colour.
    _DefaultAdIconSprite = adIconImage->sprite;
    adIconImage->preserveAspect = true;
  }
  _adIconDefaultRotation = 0;
  _loadingAdIconSprite = Vesk_AdsManager::Setting.adLoadingIcon;
  _recheckingTimer = recheckingTime;
  CheckAvailability();
  if (useSameColorDefault) loadingIconColor = _DefaultAdIconColor;
  if (clockWiseLoadingIconRotation) loadingAdRotationAngle = -loadingAdRotationAngle;
  if (_button) {
    Color c = _button->normalColor;
    _button->highlightedColor = c;
    _button->pressedColor = Color(c.r, c.g, c.b, c.a * 0.8f);
    _button->disabledColor = Color(c.r, c.g, c.b, c.a * 0.5f);
    _button->fadeDuration = 0.1f;
  }
}

void Vesk_RewardedButton::CheckAvailability() {
  // While checks are barred, the icon, _adAvailable and the button keep their last state.
  if (!Vesk_AdsManager::CanCheckAdButtonAdAvailability) return;
  bool available = Vesk_VariableExtension::InternetAvailable() && Vesk_AdsManager::RewardedAdAvailable();
  _adAvailable = available;
  if (available) {
    _adIconRotation = _adIconDefaultRotation;
    if (adIconImage) {
      adIconImage->sprite = _DefaultAdIconSprite;
      adIconImage->color = _DefaultAdIconColor;
    }
  } else {
    ShowLoading();
  }
  if (Vesk_AdsManager::Setting.DisableRewardedBtnifAdIsNotAvailable && _button) _button->interactable = available;
}

void Vesk_RewardedButton::ShowLoading() {
  if (!adIconImage) return;
  // A loading sprite from the settings wins over the drawn one and looks the same at every angle.
  adIconImage->sprite = _loadingAdIconSprite ? _loadingAdIconSprite : LoadingIcon(_adIconRotation);
  adIconImage->color = loadingIconColor;
}

void Vesk_RewardedButton::update() {
  _recheckingTimer -= world().time().deltaTime;
  if (_recheckingTimer <= 0) {
    _recheckingTimer = recheckingTime;
    CheckAvailability();
  }
  if (!_adAvailable) {
    _adIconRotation += loadingAdRotationAngle;
    ShowLoading();
  }
}

void Vesk_RewardedButton::onCloned(const CloneMap& map) { map.remap(adIconImage); }
