// Reads and writes of control state, on the thread that owns the control. Writes never raise
// the control's events.
#pragma once

#include <windows.h>

#include <string>

std::string ReadCaption(HWND control);
void WriteCaption(HWND control, const std::string& text);
void SetControlVisible(HWND control, bool visible);
void SetControlEnabled(HWND control, bool enabled);

// Kit switches: 1 on, 0 off.
int ReadSwitchState(HWND control);
void WriteSwitchState(HWND control, int state);

// Kit combo: the value is the 1-based position of the selected entry, 0 while none is.
int ReadKitComboValue(HWND control);
// Selects entry `value` when it exists; any other value is refused and changes nothing.
void WriteKitComboValue(HWND control, int value);
// Inserts an entry with an icon (not owned by the combo) at a 1-based position.
void AddKitComboEntry(HWND control, const std::string& text, HICON icon, int position);
// Used by the window layer to tell a user's pick from the selection it last saw.
void RememberKitComboSelection(HWND control);
bool KitComboSelectionChanged(HWND control);

// Standard combos: 0-based index of the selection, -1 for none.
int ReadComboIndex(HWND control);

// List views.
std::string ListCellText(HWND list, int row, int column);
// Row whose first-column text equals `text` exactly, from the first row; -1 when none.
int FindListRow(HWND list, const std::string& text);
void DeleteAllListRows(HWND list);
