// The child window that ECef.dll puts into the program's window: it fills its parent, hosts the
// WebBrowser control, and shows the addresses it is given. Where no HTML engine exists it shows
// the address itself as plain text. Its window text is always the address it was last given.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "browser/embedded_browser_win.h"

class BrowserHost {
 public:
  // Creates the host inside parent (a window of the calling thread) and shows startAddress.
  // The window owns the host object; it goes when the window does, at the latest with its parent.
  static HWND Create(HWND parent, const std::wstring& startAddress);

  BrowserHost(const BrowserHost&) = delete;
  BrowserHost& operator=(const BrowserHost&) = delete;

 private:
  // OLE for this thread, for as long as the host lives; the browser is released before it.
  class OleSession {
   public:
    OleSession() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession() {
      if (initialised_) OleUninitialize();
    }
    bool Initialised() const { return initialised_; }

   private:
    bool initialised_;
  };

  explicit BrowserHost(HWND parent);

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR host);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void Show(const std::wstring& address);
  void ShowPendingAddresses();
  void FillParent();
  void Paint(HDC dc);

  HWND window_ = nullptr;
  HWND parent_;
  OleSession ole_;
  std::unique_ptr<EmbeddedBrowser> browser_;
  std::wstring shownAddress_;
};
