/*
 * Builds an owner-drawn pop-up menu in the kit's look. AddItem appends each item with a 1-based
 * command id and the item's index as its data. Popup makes a hidden tool window on first use to
 * own the menu, tracks the menu until it closes and maps the returned id back to the item's value
 * for the callback. While the menu shows, the owner's window procedure finds the PopupMenu through
 * the window's user data and hands WM_MEASUREITEM and WM_DRAWITEM to MeasureItem and DrawItem,
 * which size and paint items with the kit font and colours.
 */
#include "platform/popup_menu.h"

#include <algorithm>

#include "platform/kit.h"
#include "platform/runtime.h"
#include "platform/window_class.h"

namespace {

constexpr char kOwnerClass[] = "VeltrinMenuOwner";
constexpr COLORREF kHighlightTextColour = RGB(0xFF, 0xFF, 0xFF);
constexpr int kTextPadding = 16;
constexpr int kMinimumItemWidth = 80;

// The static flag makes every later call return at once, so the class is registered once per
// process with the first procedure passed.
void RegisterOwnerClass(WNDPROC windowProc) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterWindowClass({.name = kOwnerClass, .procedure = windowProc});
}

}  // namespace

// The menu background is the kit surface brush, the same surface DrawItem fills behind an item
// that is not highlighted.
PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = kit::SurfaceBrush();
  SetMenuInfo(menu_.Get(), &info);
}

void PopupMenu::SetUp(const Settings& settings) { settings_ = settings; }

void PopupMenu::AddItem(int32_t itemValue, const std::string& text) {
  items_.push_back({itemValue, text});
  // Command ids count the items from 1, so that 0 still means "nothing chosen" whatever the
  // values; the item data is the item's index.
  const UINT_PTR commandId = items_.size();
  // With MF_OWNERDRAW the last argument is item data, not text. The third item added gets command
  // id 3 and item data 2.
  AppendMenuA(menu_.Get(), MF_OWNERDRAW, commandId, reinterpret_cast<LPCSTR>(commandId - 1));
}

void PopupMenu::Popup(int x, int y) {
  HWND owner = Owner();
  if (!owner) return;
  // The menu closes on a click elsewhere only while its owner is the foreground window.
  SetForegroundWindow(owner);
  const UINT chosen =
      TrackPopupMenu(menu_.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
  // Without a message to take after the menu, the next pop-up of a notification icon's menu
  // may not close when the user clicks elsewhere.
  PostMessageA(owner, WM_NULL, 0, 0);
  // A dismissed menu returns 0. Ids above the item count are ignored, and nothing is reported once
  // the program has begun to end. For example, chosen 3 hands items_[2].value to the callback.
  if (chosen == 0 || chosen > items_.size() || !settings_.eventCallback || !runtime::EventsDelivered()) return;
  settings_.eventCallback(items_[chosen - 1].value, kItemChosen, settings_.userValue, 0);
}

HWND PopupMenu::Owner() {
  if (!owner_) {
    RegisterOwnerClass(&OwnerProc);
    // `this` goes in as the creation parameter, which OwnerProc stores at WM_NCCREATE. If creation
    // fails, owner_ stays empty, Popup returns without showing, and the next call tries again.
    owner_.Reset(CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), this));
  }
  return owner_.Get();
}

// An itemHeight of 0 or below gives 25.
int PopupMenu::ItemHeight() const { return settings_.itemHeight > 0 ? settings_.itemHeight : kDefaultItemHeight; }

void PopupMenu::MeasureItem(MEASUREITEMSTRUCT& measure) const {
  // itemData is the index AddItem stored; an index out of range leaves the measure untouched.
  if (measure.itemData >= items_.size()) return;
  const std::string& text = items_[measure.itemData].text;
  ScopedWindowDc dc(owner_.Get());
  ScopedSelect font(dc.Dc(), kit::Font());
  SIZE extent{};
  GetTextExtentPoint32A(dc.Dc(), text.c_str(), static_cast<int>(text.size()), &extent);
  // Text width plus padding on both sides, with a floor of 80. A 30 px text gives 62, so 80; a 100
  // px text gives 132.
  measure.itemWidth = static_cast<UINT>(std::max<LONG>(extent.cx + 2 * kTextPadding, kMinimumItemWidth));
  measure.itemHeight = static_cast<UINT>(ItemHeight());
}

void PopupMenu::DrawItem(const DRAWITEMSTRUCT& draw) const {
  if (draw.itemData >= items_.size()) return;
  const bool highlighted = (draw.itemState & ODS_SELECTED) != 0;
  HDC dc = draw.hDC;
  SetBkColor(dc, highlighted ? kit::AccentColour() : kit::SurfaceColour());
  // With ETO_OPAQUE and no text, this only fills the whole item rectangle with the colour just
  // set.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &draw.rcItem, nullptr, 0, nullptr);

  const std::string& text = items_[draw.itemData].text;
  ScopedSelect font(dc, kit::Font());
  // Transparent mode keeps the text cells from repainting over the fill.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, highlighted ? kHighlightTextColour : kit::TextColour());
  RECT textRect = draw.rcItem;
  textRect.left += kTextPadding;
  // DT_NOPREFIX shows an ampersand as itself instead of turning the next character into an
  // underlined mnemonic.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK PopupMenu::OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Messages that arrive before WM_NCCREATE find no pointer and go to DefWindowProcA.
  const auto* self = reinterpret_cast<const PopupMenu*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self && message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Only menu items are handled here; other owner-draw kinds fall through to the default
    // procedure.
    if (measure->CtlType == ODT_MENU) {
      self->MeasureItem(*measure);
      return TRUE;
    }
  }
  if (self && message == WM_DRAWITEM) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (draw->CtlType == ODT_MENU) {
      self->DrawItem(*draw);
      return TRUE;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
