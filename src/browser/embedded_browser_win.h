// The system's WebBrowser control, in-place active inside a host window.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <ocidl.h>
#include <oleidl.h>

#include <memory>
#include <string>

#include "browser/browser_site_win.h"
#include "browser/com_ptr_win.h"

class EmbeddedBrowser {
 public:
  // Null when the control or the HTML engine behind it cannot be created on this machine.
  // The calling thread must have OLE initialised as a single-threaded apartment.
  static std::unique_ptr<EmbeddedBrowser> Create(HWND host);

  EmbeddedBrowser(const EmbeddedBrowser&) = delete;
  EmbeddedBrowser& operator=(const EmbeddedBrowser&) = delete;
  ~EmbeddedBrowser();

  void Navigate(const std::wstring& address);
  void Resize(const RECT& area);

 private:
  EmbeddedBrowser() = default;

  ComPtr<BrowserSite> site_;
  ComPtr<IOleObject> object_;
  ComPtr<IOleInPlaceObject> inPlace_;
  ComPtr<IWebBrowser2> browser_;
  ComPtr<IConnectionPoint> events_;
  DWORD eventsCookie_ = 0;
};
