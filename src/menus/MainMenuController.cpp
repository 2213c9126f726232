#include "menus/MainMenuController.h"

#include "engine/PreferenceStore.h"

namespace {
constexpr const char* kCoinsKey = "AddCoins";
constexpr int kStartCoins = 600;  // a fresh install starts with these
}  // namespace

int MainMenuController::UserCoins() { return PreferenceStore::global().getInt(kCoinsKey, kStartCoins); }

void MainMenuController::SetUserCoins(int value) { PreferenceStore::global().setInt(kCoinsKey, value); }
