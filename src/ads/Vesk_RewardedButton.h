#pragma once
// On a button that starts a rewarded advert: while no rewarded advert is ready the button's
// advert icon becomes a spinning loading icon and, with the setting
// DisableRewardedBtnifAdIsNotAvailable, the button cannot be pressed. Availability is
// checked every recheckingTime seconds, but not for 3 s after a rewarded attempt.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"

class Button;
class Image;

class Vesk_RewardedButton : public ComponentOf<Vesk_RewardedButton> {
 public:
  Image* adIconImage = nullptr;
  bool useSameColorDefault = true;
  Color loadingIconColor = Color::white();
  bool clockWiseLoadingIconRotation = false;
  float recheckingTime = 2.5f;
  float loadingAdRotationAngle = 10;  // degrees per frame

  void start() override;
  void update() override;
  void onCloned(const CloneMap& map) override;
  bool adAvailable() const { return _adAvailable; }
  float iconRotation() const { return _adIconRotation; }

  // The loading icon drawn at this turn (degrees, anticlockwise).
  static SpriteRef LoadingIcon(float degrees);

 private:
  void CheckAvailability();
  void ShowLoading();

  Button* _button = nullptr;
  SpriteRef _DefaultAdIconSprite;
  SpriteRef _loadingAdIconSprite;
  Color _DefaultAdIconColor = Color::white();
  float _recheckingTimer = 3;
  float _adIconDefaultRotation = 0;
  float _adIconRotation = 0;
  bool _adAvailable = false;
};
