#include "app/player_selector.h"

#include <iterator>
#include <string>

#include "../resources/resource_ids.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/setting_text.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/embedded_resource.h"
#include "platform/image_group.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace {

constexpr int kPlayerKuGou = 1;

struct Player {
  const char* name;
  int iconResource;
  const char* confirmation;
};

// In the selector's order: entry n is player choice n.
constexpr Player kPlayers[] = {
    {"\xBF\xE1\xB9\xB7\xB2\xA5\xB7\xC5\xC6\xF7",  // "酷狗播放器"
     IDR_PLAYER_KUGOU_ICON,
     "\xC9\xE8\xD6\xC3\xBF\xE1\xB9\xB7\xB2\xA5\xB7\xC5\xC6\xF7\xB3\xC9\xB9\xA6"},  // "设置酷狗播放器成功"
    {"\xB7\xB1\xD0\xC7\xB2\xA5\xB7\xC5\xC6\xF7",                                   // "繁星播放器"
     IDR_PLAYER_FANXING_ICON,
     "\xC9\xE8\xD6\xC3\xB7\xB1\xD0\xC7\xB2\xA5\xB7\xC5\xC6\xF7\xB3\xC9\xB9\xA6"},  // "设置繁星播放器成功"
    {"\xCD\xF8\xD2\xD7\xD4\xC6\xB2\xA5\xB7\xC5\xC6\xF7",                           // "网易云播放器"
     IDR_PLAYER_NETEASE_ICON,
     "\xC9\xE8\xD6\xC3\xCD\xF8\xD2\xD7\xD4\xC6\xB2\xA5\xB7\xC5\xC6\xF7\xB3\xC9\xB9\xA6"},  // "设置网易云播放器成功"
};
constexpr int kPlayerCount = static_cast<int>(std::size(kPlayers));

HWND Selector(const LayoutWindow& mainWindow) { return mainWindow.Control(mainwin::组合框EX1); }

// Every setting of the selector's value goes through here or ends in PublishPlayerChoice, so the
// worker's copy never lags behind what the selector shows.
void PublishPlayerChoice(HWND selector) { PlayerChoice.store(ReadKitComboValue(selector)); }

void SelectPlayer(HWND selector, int choice) {
  WriteKitComboValue(selector, choice);
  PublishPlayerChoice(selector);
}

void StorePlayerChoice(int choice) { settings::WriteText(settings::kPlayer, std::to_string(choice)); }

// Choices other than the players' show nothing.
void ConfirmPlayerChoice(int choice) {
  if (choice >= 1 && choice <= kPlayerCount) runtime::ShowNotice(kPlayers[choice - 1].confirmation);
}

// The hidden lists hold the players in the selector's order, from index 0; only their first
// two entries are confirmed.
void StoreHiddenListChoice(HWND list) {
  const int index = ReadComboIndex(list);
  StorePlayerChoice(index + 1);
  if (index == 0 || index == 1) ConfirmPlayerChoice(index + 1);
}

}  // namespace

void SetUpPlayerSelector(LayoutWindow& mainWindow) {
  ImageGroup& icons = Globals().PlayerIcons;
  icons.Create();
  int iconIndexes[kPlayerCount];
  for (int i = 0; i < kPlayerCount; ++i) {
    iconIndexes[i] = icons.LoadFromBytes(EmbeddedResourceBytes(kPlayers[i].iconResource));
  }
  HWND selector = Selector(mainWindow);
  for (int position = 1; position <= kPlayerCount; ++position) {
    AddKitComboEntry(selector, kPlayers[position - 1].name, icons.Handle(iconIndexes[position - 1]), position);
  }

  int choice = kPlayerKuGou;
  if (settings::ValueExists(settings::kPlayer)) choice = ReadDecimalSetting(settings::ReadText(settings::kPlayer));
  // A stored choice that names no entry leaves none selected, so the watcher idles until the
  // user picks one.
  SelectPlayer(selector, choice);
}

void OnPlayerSelectorChanged(LayoutWindow& mainWindow) {
  HWND selector = Selector(mainWindow);
  PublishPlayerChoice(selector);
  const int choice = ReadKitComboValue(selector);
  StorePlayerChoice(choice);
  ConfirmPlayerChoice(choice);
}

void OnSelectFirstPlayerButton(LayoutWindow& mainWindow) { SelectPlayer(Selector(mainWindow), kPlayerKuGou); }

void OnHiddenPlayerShortListSelected(LayoutWindow& mainWindow) {
  StoreHiddenListChoice(mainWindow.Control(mainwin::组合框1));
}

void OnHiddenPlayerListSelected(LayoutWindow& mainWindow) {
  StoreHiddenListChoice(mainWindow.Control(mainwin::组合框2));
}
