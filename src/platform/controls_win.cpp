/*
 * Implements the control reads and writes as direct sends of the standard ANSI messages. The kit
 * combo keeps the last selection it saw in its GWLP_USERDATA as index + 1, so 0 stands for none.
 * Programmatic writes record that value, so KitComboSelectionChanged reports only selections made
 * afterwards. Each added entry refits the width of the drop-down list.
 */
#include "platform/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/kit.h"

namespace {

int ListRowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

}  // namespace

std::string ReadCaption(HWND control) {
  // The length may overestimate the text, so the string is cut to the count of characters actually
  // copied.
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextA(control, buffer.data(), length + 1);
  return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void WriteCaption(HWND control, const std::string& text) { SetWindowTextA(control, text.c_str()); }

// SW_SHOWNA shows the control without activating it, so focus stays where it was.
void SetControlVisible(HWND control, bool visible) { ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE); }

void SetControlEnabled(HWND control, bool enabled) { EnableWindow(control, enabled ? TRUE : FALSE); }

int ReadSwitchState(HWND control) { return SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0; }

void WriteSwitchState(HWND control, int state) {
  SendMessageA(control, BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
}

int ReadKitComboValue(HWND control) {
  const LRESULT selection = SendMessageA(control, CB_GETCURSEL, 0, 0);
  // CB_ERR (-1) maps to 0, and index 2 maps to value 3.
  return selection == CB_ERR ? 0 : static_cast<int>(selection) + 1;
}

void WriteKitComboValue(HWND control, int value) {
  const LRESULT count = SendMessageA(control, CB_GETCOUNT, 0, 0);
  // With 3 entries only values 1 to 3 pass; 0 or 4 returns without changing the selection.
  if (value < 1 || value > count) return;
  SendMessageA(control, CB_SETCURSEL, value - 1, 0);
  // Recording the selection that was just set means it does not later read as a change.
  RememberKitComboSelection(control);
}

namespace {

// The drop-down list grows to its widest entry, so that every name shows whole however narrow
// the box is; it is never narrower than the box.
void FitKitComboList(HWND control) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(control, &info) || !info.hwndList) return;
  const LRESULT count = SendMessageA(control, CB_GETCOUNT, 0, 0);
  int widest = 0;
  for (LRESULT index = 0; index < count; ++index) {
    const LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, index, 0);
    if (length <= 0) continue;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    widest = std::max(widest, kit::ComboEntryWidth(control, text.data()));
  }
  RECT frame{0, 0, widest, 0};
  // Turns the text width into a window width using the list's own styles but without WS_VSCROLL,
  // so a scroll bar is added below only when the list needs one.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(info.hwndList, GWL_STYLE)) & ~WS_VSCROLL, FALSE,
                     static_cast<DWORD>(GetWindowLongA(info.hwndList, GWL_EXSTYLE)));
  int width = frame.right - frame.left;
  // A list too short for its entries shows a scroll bar beside them. The dropped rectangle may
  // hold the box's field above the list.
  RECT dropped{}, box{};
  SendMessageA(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  GetWindowRect(control, &box);
  // The list's client height. Example: dropped top 100, bottom 300, box bottom 120 and a 2 px
  // border give 300 - 120 - 2 = 178.
  const LONG listHeight = dropped.bottom - std::max(dropped.top, box.bottom) - (frame.bottom - frame.top);
  const LRESULT itemHeight = SendMessageA(control, CB_GETITEMHEIGHT, 0, 0);
  // Continuing the example, 12 entries of 16 px need 192 > 178, so the system scroll bar width is
  // added.
  if (count * itemHeight > listHeight) {
    width += GetSystemMetrics(SM_CXVSCROLL);
  }
  SendMessageA(control, CB_SETDROPPEDWIDTH, width, 0);
}

}  // namespace

void AddKitComboEntry(HWND control, const std::string& text, HICON icon, int position) {
  // A 1-based position becomes a 0-based index; a position of 0 sends -1, which appends the entry
  // at the end.
  const LRESULT index = SendMessageA(control, CB_INSERTSTRING, position - 1, reinterpret_cast<LPARAM>(text.c_str()));
  // The icon handle is stored as the entry's item data; a negative index (CB_ERR or CB_ERRSPACE)
  // stores nothing.
  if (index >= 0) SendMessageA(control, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(icon));
  FitKitComboList(control);
}

void RememberKitComboSelection(HWND control) {
  // The +1 stores "no selection" (CB_ERR, -1) as 0, the same encoding ReadKitComboValue uses.
  SetWindowLongPtrA(control, GWLP_USERDATA, SendMessageA(control, CB_GETCURSEL, 0, 0) + 1);
}

bool KitComboSelectionChanged(HWND control) {
  return GetWindowLongPtrA(control, GWLP_USERDATA) != SendMessageA(control, CB_GETCURSEL, 0, 0) + 1;
}

int ReadComboIndex(HWND control) {
  const LRESULT selection = SendMessageA(control, CB_GETCURSEL, 0, 0);
  return selection == CB_ERR ? -1 : static_cast<int>(selection);
}

std::string ListCellText(HWND list, int row, int column) {
  // A row that is out of range gives an empty string without sending a message.
  if (row < 0 || row >= ListRowCount(list)) return {};
  std::vector<char> buffer(260);
  for (;;) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto copied = static_cast<size_t>(SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
    // If the copied text fills the buffer up to its terminator, it may have been cut off, so the
    // buffer doubles from 260 to 520, 1040 and so on, and the read is repeated.
    if (copied + 1 < buffer.size()) return std::string(buffer.data(), copied);
    buffer.resize(buffer.size() * 2);
  }
}

int FindListRow(HWND list, const std::string& text) {
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  find.psz = text.c_str();
  // A start of -1 searches from the first row. Without LVFI_PARTIAL the whole text must match, and
  // the result is -1 when no row does.
  return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

void DeleteAllListRows(HWND list) { SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); }
