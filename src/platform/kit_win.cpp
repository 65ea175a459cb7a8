/*
 * Draws the kit's look with GDI: the skin of a borderless window, switch controls, a rounded shape
 * box, and owner-drawn combo entries and buttons. One font set and surface brush, made on first
 * use, is shared by all painting. A switch keeps its on/off state in the window's extra bytes,
 * answers BM_GETCHECK and BM_SETCHECK, and reports a user's flip to its parent as WM_COMMAND with
 * BN_CLICKED. The rectangles of the caption buttons come from one function, so painting and
 * hit-testing agree.
 */
#include "platform/kit.h"

#include <windowsx.h>

#include "platform/scoped_win.h"
#include "platform/window_class.h"

namespace kit {
namespace {

constexpr COLORREF kHeaderColour = RGB(0x24, 0x34, 0x47);
constexpr COLORREF kAccentColour = RGB(0x1F, 0xA2, 0xA6);
constexpr COLORREF kAccentPressed = RGB(0x17, 0x80, 0x84);
constexpr COLORREF kSurfaceColour = RGB(0xF4, 0xF6, 0xF9);
constexpr COLORREF kBorderColour = RGB(0xC5, 0xCE, 0xD8);
constexpr COLORREF kTextColour = RGB(0x2B, 0x34, 0x40);
constexpr COLORREF kMutedColour = RGB(0x9A, 0xA5, 0xB1);
constexpr COLORREF kCloseHot = RGB(0xD9, 0x3F, 0x3F);
constexpr int kHeaderHeight = 40;
constexpr int kCaptionButtonWidth = 30;
constexpr int kCaptionButtonHeight = 24;

constexpr char kKitFontFace[] = "\xCB\xCE\xCC\xE5";  // "宋体"

// Built on the first call to Kit() and kept until the program ends; the handles returned by Font
// and SurfaceBrush belong to it, and callers must not delete them.
struct Resources {
  // A height of -12 asks for a character height of 12 logical units rather than a cell height; the
  // face name is given in the code page of GB2312_CHARSET.
  UniqueFont font{CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kKitFontFace)};
  UniqueFont wordmark{CreateFontA(-17, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial")};
  UniqueBrush surface{CreateSolidBrush(kSurfaceColour)};
};

Resources& Kit() {
  static Resources resources;
  return resources;
}

// ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour and needs
// no brush; the dc keeps that background colour afterwards.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  // The ScopedSelect is destroyed before the UniquePen because it is declared later, so the pen is
  // deselected before it is deleted.
  UniquePen pen(CreatePen(PS_SOLID, width, colour));
  ScopedSelect select(dc, pen.Get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void RoundedBox(HDC dc, const RECT& rect, COLORREF fill, COLORREF border, int radius) {
  UniqueBrush brush(CreateSolidBrush(fill));
  UniquePen pen(CreatePen(PS_SOLID, 1, border));
  ScopedSelect selectBrush(dc, brush.Get());
  ScopedSelect selectPen(dc, pen.Get());
  RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius, radius);
}

// Close sits 8 pixels from the right edge, and Minimise one button width to its left. For a client
// 400 wide, Close spans 362 to 392 and Minimise 332 to 362, both from 8 to 32 in height.
RECT CaptionButtonRect(CaptionButton button, int clientWidth) {
  const int right = clientWidth - 8 - (button == CaptionButton::Minimise ? kCaptionButtonWidth : 0);
  return RECT{right - kCaptionButtonWidth, 8, right, 8 + kCaptionButtonHeight};
}

// --- switches -------------------------------------------------------------------------------

int SwitchState(HWND window) { return static_cast<int>(GetWindowLongPtrA(window, 0)); }

// Paints the whole client itself, since the switch answers WM_ERASEBKGND without erasing: surface,
// then the state glyph, then the caption to its right.
void PaintSwitch(HWND window) {
  ScopedPaint paint(window);
  HDC dc = paint.Dc();
  RECT client;
  GetClientRect(window, &client);
  FillSolid(dc, client, kSurfaceColour);
  const bool on = SwitchState(window) != 0;
  const bool enabled = IsWindowEnabled(window);
  const int middle = (client.bottom - client.top) / 2;
  int textLeft;
  if (GetWindowLongA(window, GWL_STYLE) & kSwitchSlideLook) {
    // Slide look: a track 38 by 18 centred on the middle. The 16-pixel knob spans 23 to 39 when on
    // and 3 to 19 when off.
    RECT track{2, middle - 9, 40, middle + 9};
    RoundedBox(dc, track, on ? kAccentColour : RGB(0xD5, 0xDB, 0xE2), on ? kAccentPressed : kBorderColour, 18);
    const int knobLeft = on ? track.right - 17 : track.left + 1;
    RECT knob{knobLeft, track.top + 1, knobLeft + 16, track.bottom - 1};
    RoundedBox(dc, knob, RGB(0xFF, 0xFF, 0xFF), kBorderColour, 16);
    textLeft = track.right + 6;
  } else {
    RECT box{1, middle - 7, 15, middle + 7};
    RoundedBox(dc, box, on ? kAccentColour : RGB(0xFF, 0xFF, 0xFF), on ? kAccentPressed : kBorderColour, 4);
    if (on) {
      DrawLine(dc, box.left + 3, middle, box.left + 6, middle + 3, RGB(0xFF, 0xFF, 0xFF), 2);
      DrawLine(dc, box.left + 6, middle + 3, box.left + 11, middle - 3, RGB(0xFF, 0xFF, 0xFF), 2);
    }
    textLeft = box.right + 5;
  }
  char caption[128] = {};
  const int length = GetWindowTextA(window, caption, sizeof caption);
  ScopedSelect font(dc, Kit().font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? kTextColour : kMutedColour);
  RECT text{textLeft, 0, client.right, client.bottom};
  DrawTextA(dc, caption, length, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Toggles the stored state and repaints at once, then notifies the parent as a button click would,
// so the parent reads the new state through BM_GETCHECK.
void FlipSwitchForUser(HWND window) {
  SetWindowLongPtrA(window, 0, SwitchState(window) ? 0 : 1);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
               reinterpret_cast<LPARAM>(window));
}

LRESULT CALLBACK SwitchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return SwitchState(window) ? BST_CHECKED : BST_UNCHECKED;
    // Any wParam other than BST_CHECKED, BST_INDETERMINATE included, stores off.
    case BM_SETCHECK:
      // A state written by the program is only stored and shown.
      SetWindowLongPtrA(window, 0, wParam == BST_CHECKED ? 1 : 0);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    // Capture sends the matching button-up here even if the pointer has moved away; the flip
    // happens only when the button is released inside the client.
    case WM_LBUTTONDOWN:
      SetCapture(window);
      if (GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP) SetFocus(window);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) {
        ReleaseCapture();
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client;
        GetClientRect(window, &client);
        if (PtInRect(&client, point)) FlipSwitchForUser(window);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) FlipSwitchForUser(window);
      return 0;
    case WM_GETDLGCODE: return DLGC_BUTTON;
    case WM_SETTEXT:
    // The default procedure stores the text or the enabled state; the repaint then shows the new
    // caption or the muted text colour.
    case WM_ENABLE: {
      LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    // Reports the background as erased; the paint code fills it itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintSwitch(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// --- shape box ------------------------------------------------------------------------------

LRESULT CALLBACK ShapeBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Draws a white rounded box with the border colour over the whole client, and skips background
  // erasing as the switch does.
  if (message == WM_PAINT) {
    ScopedPaint paint(window);
    RECT client;
    GetClientRect(window, &client);
    RoundedBox(paint.Dc(), client, RGB(0xFF, 0xFF, 0xFF), kBorderColour, 6);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

// --- owner-drawn items ----------------------------------------------------------------------

void DrawComboItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  // The closed combo's edit field is never highlighted; only the selected entry of the open list
  // is.
  const bool selected = (item.itemState & ODS_SELECTED) && !(item.itemState & ODS_COMBOBOXEDIT);
  FillSolid(dc, item.rcItem, selected ? RGB(0xDC, 0xF1, 0xF2) : RGB(0xFF, 0xFF, 0xFF));
  // An itemID of -1 means there is no entry to draw, so only the background is filled.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
  // itemData holds the entry's icon; 0 and -1 (the value ImageGroup::NoImage gives) draw no icon,
  // and the text stays in its usual place.
  if (auto icon = reinterpret_cast<HICON>(item.itemData); icon && icon != reinterpret_cast<HICON>(-1)) {
    DrawIconEx(dc, item.rcItem.left + kComboIconLeft, middle - 8, icon, 16, 16, 0, nullptr, DI_NORMAL);
  }
  char text[128] = {};
  const auto length = SendMessageA(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
  // Text of 128 bytes or more would not fit the buffer, so it is not fetched and the entry is
  // drawn with no text.
  if (length > 0 && length < static_cast<LRESULT>(sizeof text)) {
    SendMessageA(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  }
  ScopedSelect font(dc, Kit().font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTextColour);
  RECT textRect = item.rcItem;
  textRect.left += kComboTextLeft;
  DrawTextA(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Drawn in the accent colour, darker while pressed; focus and disabled states change nothing in
// the drawing.
void DrawButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  FillSolid(dc, item.rcItem, kSurfaceColour);
  const bool pressed = item.itemState & ODS_SELECTED;
  RoundedBox(dc, item.rcItem, pressed ? kAccentPressed : kAccentColour, kAccentPressed, 6);
  char caption[128] = {};
  const int length = GetWindowTextA(item.hwndItem, caption, sizeof caption);
  ScopedSelect font(dc, Kit().font.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
  RECT text = item.rcItem;
  DrawTextA(dc, caption, length, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

}  // namespace

// A static flag makes later calls return at once. A switch gets one LONG_PTR of extra bytes, and
// its state is read and written at offset 0.
void RegisterClasses(WNDPROC windowProc) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterWindowClass({.name = kWindowClass, .procedure = windowProc, .style = CS_DBLCLKS, .cursor = IDC_ARROW});
  RegisterWindowClass(
      {.name = kSwitchClass, .procedure = SwitchProc, .extraBytes = sizeof(LONG_PTR), .cursor = IDC_HAND});
  RegisterWindowClass({.name = kShapeBoxClass, .procedure = ShapeBoxProc, .cursor = IDC_ARROW});
}

HFONT Font() { return Kit().font.Get(); }

// The icon margin (20 pixels), then the text's extent in the kit's font, then 3 more: text 50
// pixels wide gives 73.
int ComboEntryWidth(HWND combo, const char* text) {
  ScopedWindowDc dc(combo);
  ScopedSelect font(dc.Dc(), Kit().font.Get());
  SIZE size{};
  GetTextExtentPoint32A(dc.Dc(), text, lstrlenA(text), &size);
  return kComboTextLeft + size.cx + kComboTextRight;
}

HBRUSH SurfaceBrush() { return Kit().surface.Get(); }
COLORREF SurfaceColour() { return kSurfaceColour; }
COLORREF TextColour() { return kTextColour; }
COLORREF AccentColour() { return kAccentColour; }

// Each fill covers the one before it, so the order is: surface, header, the 3-pixel accent strip
// at the header's foot, wordmark, caption buttons, and last the one-pixel border.
void PaintWindowSkin(HDC dc, const RECT& client, CaptionButton pressed) {
  FillSolid(dc, client, kSurfaceColour);
  RECT header{client.left, client.top, client.right, kHeaderHeight};
  FillSolid(dc, header, kHeaderColour);
  RECT accent{client.left, kHeaderHeight - 3, client.right, kHeaderHeight};
  FillSolid(dc, accent, kAccentColour);

  // Wordmark: a small tuning mark and the product name.
  DrawLine(dc, 16, 13, 16, 27, kAccentColour, 3);
  DrawLine(dc, 22, 10, 22, 30, RGB(0xFF, 0xFF, 0xFF), 3);
  DrawLine(dc, 28, 15, 28, 25, kAccentColour, 3);
  {
    ScopedSelect font(dc, Kit().wordmark.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    RECT text{38, 0, 200, kHeaderHeight - 3};
    DrawTextA(dc, "Veltrin", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }

  for (CaptionButton button : {CaptionButton::Minimise, CaptionButton::Close}) {
    RECT rect = CaptionButtonRect(button, client.right);
    if (button == pressed) {
      FillSolid(dc, rect, button == CaptionButton::Close ? kCloseHot : RGB(0x3A, 0x4E, 0x66));
    }
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    if (button == CaptionButton::Minimise) {
      DrawLine(dc, cx - 6, cy + 4, cx + 6, cy + 4, RGB(0xFF, 0xFF, 0xFF), 2);
    } else {
      DrawLine(dc, cx - 5, cy - 5, cx + 6, cy + 6, RGB(0xFF, 0xFF, 0xFF), 2);
      DrawLine(dc, cx + 5, cy - 5, cx - 6, cy + 6, RGB(0xFF, 0xFF, 0xFF), 2);
    }
  }

  UniqueBrush border(CreateSolidBrush(kBorderColour));
  FrameRect(dc, &client, border.Get());
}

// Uses the same rectangles as PaintWindowSkin, so a hit here matches what was drawn; a point
// outside both buttons gives None.
CaptionButton CaptionButtonAt(POINT clientPoint, int clientWidth) {
  for (CaptionButton button : {CaptionButton::Minimise, CaptionButton::Close}) {
    RECT rect = CaptionButtonRect(button, clientWidth);
    if (PtInRect(&rect, clientPoint)) return button;
  }
  return CaptionButton::None;
}

// The extra pixel on each side is needed because the region leaves out its right and bottom edges;
// 12 is the width and height of the corner ellipse.
HRGN CreateWindowOutline(int width, int height) { return CreateRoundRectRgn(0, 0, width + 1, height + 1, 12, 12); }

// True when a combo entry or a button was drawn; false leaves other control types to the caller.
bool DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_COMBOBOX) {
    DrawComboItem(item);
    return true;
  }
  if (item.CtlType == ODT_BUTTON) {
    DrawButton(item);
    return true;
  }
  return false;
}

void MeasureItem(MEASUREITEMSTRUCT& item) {
  // An entry is 18 pixels high, room for the 16-pixel icon with one pixel above and below; other
  // control types keep the height they were given.
  if (item.CtlType == ODT_COMBOBOX) item.itemHeight = 18;
}

}  // namespace kit
