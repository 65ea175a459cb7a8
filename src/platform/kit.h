// Our skinned-control kit: the look of borderless windows and the custom-drawn controls
// (switches, icon combo, buttons, labels).
#pragma once

#include <windows.h>

namespace kit {

inline constexpr char kWindowClass[] = "VeltrinWindow";
inline constexpr char kSwitchClass[] = "VeltrinSwitch";
inline constexpr char kShapeBoxClass[] = "VeltrinShapeBox";
// Style bit of a switch drawn as a sliding toggle instead of a check box.
inline constexpr DWORD kSwitchSlideLook = 0x0001;

enum class CaptionButton { None, Minimise, Close };

// Registers the kit's window classes once; the window procedure of kWindowClass is given.
void RegisterClasses(WNDPROC windowProc);

HFONT Font();

// The skin of a borderless window: background, header and the caption buttons it draws.
void PaintWindowSkin(HDC dc, const RECT& client, CaptionButton pressed);
CaptionButton CaptionButtonAt(POINT clientPoint, int clientWidth);
HRGN CreateWindowOutline(int width, int height);

// Colours of a skinned window's surface behind labels and switches.
HBRUSH SurfaceBrush();
COLORREF SurfaceColour();
COLORREF TextColour();
COLORREF AccentColour();

// An icon combo's entry: its 16 x 16 icon after a small margin, then its text.
inline constexpr int kComboIconLeft = 2;
inline constexpr int kComboTextLeft = kComboIconLeft + 16 + 2;
inline constexpr int kComboTextRight = 3;  // room after the text in the open list
// Width an entry of the icon combo needs to show its icon and its whole text in the kit's font.
int ComboEntryWidth(HWND combo, const char* text);

// Owner-drawn kit controls: the icon combo and the buttons.
bool DrawItem(const DRAWITEMSTRUCT& item);
void MeasureItem(MEASUREITEMSTRUCT& item);

}  // namespace kit
