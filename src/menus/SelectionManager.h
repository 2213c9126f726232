#pragma once
// The selection screen: the current choices of both sides, kept across the scene change
// to the fight, and the panels a mode button opens. The screen resets the mode flags each
// time the menu starts; the choices start from the last ones stored (see ProgressKeys).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "keys/BtnType.h"

class Animator;
class Button;
class GameObject;
class Text;
class bodyPart;
class buttonHandler;
struct IntPref;
struct PlaySkin;

class SelectionManager : public ComponentOf<SelectionManager> {
 public:
  static inline SelectionManager* instance = nullptr;

  // Item indexes: a button's position in its panel, the same in the fight's weapon lists.
  static inline int SelectedPlayerSkin = 0;
  static inline int SelectedPlayerWeapon = 0;
  static inline int SelectedEnemySkin = 0;
  static inline int SelectedEnemyWeapon = 0;
  // 0 = random map, k >= 1 = the k-th map of the fight scene's list.
  static inline int SelectedMapIndex = 0;
  // The opponent is the computer (picks the computer panel's highlight lists).
  static inline bool IsCpu = true;
  // Set by the first skin preview of the process.
  static inline bool SkinChanged = false;

  // Skin parts of the two menu figures, and the table they are dressed from.
  std::vector<bodyPart*> PlayerSkin, EnemySkin;
  const PlaySkin* SkinData = nullptr;
  // The figures' poses: triggers "Anim0" to "Anim12".
  Animator* PlayerAnim = nullptr;
  Animator* EnemyAnim = nullptr;
  static constexpr int kPoseCount = 13;
  // Platforms under the two figures: triggers "Right", "Left", "Idle".
  Animator* PlayerPlatformAnim = nullptr;
  Animator* EnemyPlatformAnim = nullptr;
  GameObject* SkinPlayerPanel = nullptr;       // the player's own choices
  GameObject* singleEnemySkinPanel = nullptr;  // the computer opponent's choices
  GameObject* EnemySkinPanel = nullptr;        // two players: both choose here
  GameObject* EnemyPlayer = nullptr;           // the opponent's figure
  GameObject* enemyPlayerCharacter = nullptr;
  // The idle menu's way into the panels; hidden while they are open.
  GameObject* PlayerSknOpenner = nullptr;
  GameObject* PlayerHand = nullptr;
  GameObject* PlayBtn = nullptr;
  GameObject* mapSelectionPanel = nullptr;
  // True once the screen has started.
  bool NotForStart = false;
  // The shared offer buttons for the locked item tapped last.
  Button* watchAdBtn = nullptr;
  Button* buyItemBtn = nullptr;
  // Stands where Buy would while the balance falls short of the price: "NEED 120 MORE".
  GameObject* needCoinsNote = nullptr;
  Text* needCoinsLabel = nullptr;
  // Highlight per item button, by list (the index is the button's position).
  std::vector<GameObject*> PlayerSkinBtnHighlight, playerEnemySkin, playerWeaponBtnHighlight, playerEnemyWeapon;
  std::vector<GameObject*> EnemySkinBtnHighlight, enemyWeaponBtnHighlight;
  std::vector<GameObject*> cpuEnemySkinBtnHighlight, cpuEnemyWeaponBtnHighlight;
  // Weapon previews held by the two figures, one per weapon index.
  std::vector<GameObject*> playerWeapons, enemyWeapons;
  // Pictures of the skin buttons, weapon buttons and maps, by index.
  std::vector<SpriteRef> BtnSprites, weaponBtnSprites, mapSprites;

  // A side's list of one kind: the play button stays off while any of them previews a
  // locked item.
  using Slot = std::pair<bool, ::BtnType>;  // is the player's side, kind
  // `item` is the locked item previewed there. When a slot's locked preview ends while
  // another stays, the offer (Buy, Watch-advert) goes back to the one that stays.
  void SetLockedPreview(Slot slot, bool locked, buttonHandler* item = nullptr);
  bool PreviewingLocked() const { return !lockedPreviews_.empty(); }

  SelectionManager();
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onCloned(const CloneMap& map) override;

  // Opens the player's panel for the current mode flags; always true.
  bool OpenPlayerSkinPanel(bool IsModeSelected);
  void OpenEnemySkinPanel();
  // Back buttons: from the player's panel, from the two-player panel.
  void OffSkinPanel();
  void CloseEnemySkinpanel();
  void DeActiveAllMapsHighLights(int Index);
  // Show a choice on the figure and its list; with the flag it becomes the fight's choice.
  void DeActiveAllPlayerHighLights(int Index, bool changeSkinIndex);
  void DeActiveAllEnemyHighLights(int Index, bool changeSkinIndex);
  void DeActiveAllWeaponHighLights(int Index, bool isTwoPlayer, bool changeWeaponIndex);
  void DeActiveAllWeaponHighLightsEnemy(int Index, bool changeWeaponIndex);
  // New random poses for both figures; also repeats by name while the menu lives.
  void ChangplayerAnimation();
  // Asks the advert layer for an interstitial at this placement.
  void PlyInterstital(const std::string& value);
  void CreatePlayerBodySkin(int Index, bool changeIndex);
  void CreateEnemyBodySkin(int Index, bool changeIndex);
  // The skin shown on each figure (a preview or the choice).
  int shownPlayerSkin() const { return shownPlayerSkin_; }
  int shownEnemySkin() const { return shownEnemySkin_; }

  // The choices and mode flags of a fresh menu visit.
  static void ResetSelections();
  // The map stored as the last choice, or 0 (random) when out of range.
  static int StoredMap();
  static void RememberMap(int index);

 private:
  void backToIdle();
  // Every list and both figures show the recorded choices again.
  void showRecordedChoices(bool twoPlayer);
  void hideOffers();
  void refreshPlay();
  // The last choice stored for one list, when in range and still unlocked; otherwise 0.
  int storedItem(const IntPref& key, ::BtnType type, bool isPlayer, size_t count) const;

  std::map<Slot, buttonHandler*> lockedPreviews_;
  int shownPlayerSkin_ = 0, shownEnemySkin_ = 0;
};
