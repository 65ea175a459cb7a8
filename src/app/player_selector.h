// The player selector 组合框EX1: which music player the song watcher follows, kept in BFQ.
// Its value is the 1-based entry (1 KuGou, 2 Fanxing, 3 网易云), 0 while none is selected; the GUI
// thread reads it with ReadKitComboValue, other threads read PlayerChoice, which follows it.
#pragma once

class LayoutWindow;

// Start-up step: fills the selector with the players and their icons and selects the stored
// choice (KuGou when none is stored). Raises no event and writes nothing.
void SetUpPlayerSelector(LayoutWindow& mainWindow);

// The user picked an entry: stores it and confirms it with a box.
void OnPlayerSelectorChanged(LayoutWindow& mainWindow);
// The hidden button 按钮2: selects KuGou on screen only.
void OnSelectFirstPlayerButton(LayoutWindow& mainWindow);
// The hidden lists 组合框1 and 组合框2: store the entry picked there for the next start.
void OnHiddenPlayerShortListSelected(LayoutWindow& mainWindow);
void OnHiddenPlayerListSelected(LayoutWindow& mainWindow);
