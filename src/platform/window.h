// A top-level window made from a WindowLayout: its controls are real child windows with the
// layout's ids, its events reach the bound handlers, and its timers can be re-timed at run time.
#pragma once

#include <windows.h>

#include "platform/kit.h"
#include "platform/layout.h"
#include "platform/scoped_win.h"

class LayoutWindow {
 public:
  explicit LayoutWindow(const WindowLayout& layout);
  ~LayoutWindow();
  LayoutWindow(const LayoutWindow&) = delete;
  LayoutWindow& operator=(const LayoutWindow&) = delete;

  // Creates the window in the middle of the primary screen with all its controls and timers,
  // raises its created, position-changed and size-changed events (each while the window still
  // exists), then shows it. False when the window cannot be created.
  bool Load();

  // Shows the window as a modal dialog with no owner: the thread's other windows take no input
  // until it is closed. Returns when it has been destroyed.
  void RunModal();

  HWND Handle() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }

  // 0 stops the timer.
  void SetTimerPeriod(UINT_PTR timerId, UINT periodMs);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EditKeyProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void OnCommand(int id, int code, HWND control);
  void Raise(int controlId, ControlEvent event);
  void Raise(WindowHandler handler);
  const ControlSpec* FindControl(int id) const;

  const WindowLayout& layout_;
  HWND window_ = nullptr;
  kit::CaptionButton pressedCaptionButton_ = kit::CaptionButton::None;
};
