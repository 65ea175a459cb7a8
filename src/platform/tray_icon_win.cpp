/*
 * Keeps at most one notification-area icon per window, plus a process-wide record of the icon
 * handle and tip last handed to the shell for it. SetTrayIcon modifies the shell's icon or adds
 * it, then stores the new handle, so the old handle is released only after the shell holds the new
 * one. DeleteTrayIcon removes the shell's icon and the record together. RestoreTrayIcon replays a
 * record with NIM_ADD when a window receives the message that TaskbarCreatedMessage registers.
 */
#include "platform/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/icons.h"
#include "platform/scoped_win.h"
#include "platform/window_messages.h"

namespace {

// What the shell was last given for a window, kept to hand it over again to a new taskbar.
struct TrayIconState {
  HWND window;
  UniqueIcon icon;
  std::string tip;
};

// A function-local static, so the list is built on the first call and not during static
// initialisation.
std::vector<TrayIconState>& TrayIcons() {
  static std::vector<TrayIconState> icons;
  return icons;
}

TrayIconState* FindTrayIcon(HWND window) {
  auto& icons = TrayIcons();
  auto found =
      std::find_if(icons.begin(), icons.end(), [&](const TrayIconState& state) { return state.window == window; });
  return found == icons.end() ? nullptr : &*found;
}

// Only the fields that identify an icon to the shell: the window and the fixed id kTrayIconId, so
// each window has one icon slot here.
NOTIFYICONDATAA NotifyData(HWND window) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kTrayIconId;
  return data;
}

NOTIFYICONDATAA FullNotifyData(HWND window, HICON icon, const std::string& tip) {
  NOTIFYICONDATAA data = NotifyData(window);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayNotifyMessage;
  data.hIcon = icon;
  // The copy leaves the last byte of szTip as the zero from value-initialisation, so a tip longer
  // than the buffer keeps only its first sizeof szTip - 1 bytes.
  std::memcpy(data.szTip, tip.data(), std::min(tip.size(), sizeof data.szTip - 1));
  return data;
}

}  // namespace

void SetTrayIcon(HWND window, std::span<const uint8_t> iconFile, const std::string& tip) {
  // At the notification area's size.
  UniqueIcon icon = IconFromIconFile(iconFile, GetSystemMetrics(SM_CXSMICON));
  NOTIFYICONDATAA data = FullNotifyData(window, icon.Get(), tip);
  TrayIconState* state = FindTrayIcon(window);
  // The shell copies the icon, so the old one may go once the new one is handed over.
  if (!state || !Shell_NotifyIconA(NIM_MODIFY, &data)) Shell_NotifyIconA(NIM_ADD, &data);
  // A window seen for the first time gets a record with an empty icon and tip, filled on the next
  // two lines.
  if (!state) state = &TrayIcons().emplace_back(TrayIconState{window, {}, {}});
  state->icon = std::move(icon);
  state->tip = tip;
}

void DeleteTrayIcon(HWND window) {
  NOTIFYICONDATAA data = NotifyData(window);
  Shell_NotifyIconA(NIM_DELETE, &data);
  std::erase_if(TrayIcons(), [&](const TrayIconState& state) { return state.window == window; });
}

// Each call erases the front record, so the loop ends once every recorded icon has been deleted.
void DeleteAllTrayIcons() {
  while (!TrayIcons().empty()) DeleteTrayIcon(TrayIcons().front().window);
}

UINT TaskbarCreatedMessage() {
  // Registered once per process, on the first call; the same name gives the same id in every
  // process, which lets the shell's broadcast be recognised.
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

void RestoreTrayIcon(HWND window) {
  // Only windows that SetTrayIcon recorded, and that DeleteTrayIcon has not removed since, get
  // their icon back.
  if (const TrayIconState* state = FindTrayIcon(window)) {
    NOTIFYICONDATAA data = FullNotifyData(window, state->icon.Get(), state->tip);
    Shell_NotifyIconA(NIM_ADD, &data);
  }
}
