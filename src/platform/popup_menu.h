// A pop-up menu in the look of the program's skinned windows: items of one height with their
// texts, drawn by the program. The user's choice reaches the menu's event callback.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scoped_win.h"

class PopupMenu {
 public:
  // The event that the callback receives when the user has chosen an item.
  static constexpr int32_t kItemChosen = 14;
  static constexpr int kDefaultItemHeight = 25;

  // Receives the chosen item's value, the event, the menu's user value, and 0.
  using EventCallback = void (*)(int32_t itemValue, int32_t event, int32_t userValue, int32_t reserved);

  struct Settings {
    EventCallback eventCallback = nullptr;
    int itemHeight = 0;  // pixels; 0 gives kDefaultItemHeight
    int32_t userValue = 0;
  };

  // A menu with no settings and no items.
  PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  void SetUp(const Settings& settings);
  // Appends an item at the top level.
  void AddItem(int32_t itemValue, const std::string& text);

  // Shows the menu with its corner at a screen point and returns once the user has chosen an
  // item or dismissed the menu. A choice is handed to the event callback on the calling thread,
  // as the last thing the call does: the callback may end the program or destroy the menu.
  void Popup(int x, int y);

 private:
  struct Item {
    int32_t value;
    std::string text;
  };

  static LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND Owner();
  int ItemHeight() const;
  void MeasureItem(MEASUREITEMSTRUCT& measure) const;
  void DrawItem(const DRAWITEMSTRUCT& draw) const;

  UniqueMenu menu_;
  // Hidden window that owns the menu while it shows and draws its items; made on first use.
  UniqueWindow owner_;
  Settings settings_;
  std::vector<Item> items_;
};
