/*
 * A child window that fills its parent and hosts the embedded browser when OLE starts on this
 * thread; otherwise it paints its address as text. WindowProcedure builds the BrowserHost on
 * WM_NCCREATE, keeps it in GWLP_USERDATA and deletes it on WM_NCDESTROY. A subclass on the parent
 * resizes the host on each parent WM_SIZE, and the host's own WM_SIZE resizes the browser.
 * Addresses queued in ThePendingNavigations reach the window through kShowPendingAddressesMessage;
 * the window is attached after creation and detached on WM_DESTROY.
 */
#include "browser/browser_host_win.h"

#include <commctrl.h>

#include <new>

#include "browser/pending_navigations_win.h"
#include "platform/scoped_win.h"

// A linker-provided symbol at this module's base address, giving the HINSTANCE of the module this
// code is in.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr wchar_t kHostClassName[] = L"VeltrinBrowserHost";
constexpr UINT_PTR kParentSubclassId = 1;
constexpr int kTextMargin = 8;

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace

HWND BrowserHost::Create(HWND parent, const std::wstring& startAddress) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = ThisModule();
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kHostClassName;
  // A second Create finds the class already registered and uses it.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;

  RECT area;
  GetClientRect(parent, &area);
  HWND window = CreateWindowExW(0, kHostClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                area.right, area.bottom, parent, nullptr, ThisModule(), nullptr);
  if (!window) return nullptr;

  // Never null here: a failed allocation in WM_NCCREATE makes CreateWindowExW fail, and that
  // returned above.
  auto* host = reinterpret_cast<BrowserHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (host->ole_.Initialised()) host->browser_ = EmbeddedBrowser::Create(window);
  SetWindowSubclass(parent, ParentProcedure, kParentSubclassId, reinterpret_cast<DWORD_PTR>(host));
  host->Show(startAddress);
  ThePendingNavigations().Attach(window);
  return window;
}

BrowserHost::BrowserHost(HWND parent) : parent_(parent) {}

LRESULT CALLBACK BrowserHost::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = new (std::nothrow) BrowserHost(GetParent(window));
    if (!created) return FALSE;
    created->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  // Messages that arrive before WM_NCCREATE find no host and go to DefWindowProcW.
  auto* host = reinterpret_cast<BrowserHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!host) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Cleared before the delete, so any later message finds no host.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete host;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // No exception may unwind through the system's frames; the only ones possible here are out of
  // memory while copying an address, and the address is then not shown.
  try {
    return host->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

LRESULT CALLBACK BrowserHost::ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR host) {
  // The parent handles WM_SIZE first, so FillParent reads its new client area.
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_SIZE) reinterpret_cast<BrowserHost*>(host)->FillParent();
  return result;
}

LRESULT BrowserHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kShowPendingAddressesMessage: ShowPendingAddresses(); return 0;
    case WM_SIZE: {
      RECT area;
      GetClientRect(window_, &area);
      if (browser_) browser_->Resize(area);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    // Nonzero tells the system the background is erased; Paint fills the whole client area itself,
    // and the invalidations ask for no erase.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      ScopedPaint paint(window_);
      Paint(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    // Detached first, so no more addresses are sent here. The browser goes before the OLE session,
    // and the parent stops calling ParentProcedure with a host that is about to be deleted.
    case WM_DESTROY:
      ThePendingNavigations().Detach(window_);
      browser_.reset();
      RemoveWindowSubclass(parent_, ParentProcedure, kParentSubclassId);
      return 0;
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void BrowserHost::Show(const std::wstring& address) {
  shownAddress_ = address;
  SetWindowTextW(window_, shownAddress_.c_str());
  if (browser_) {
    browser_->Navigate(shownAddress_);
  } else {
    InvalidateRect(window_, nullptr, FALSE);
  }
}

void BrowserHost::ShowPendingAddresses() {
  for (const std::wstring& address : ThePendingNavigations().TakeAll()) Show(address);
}

void BrowserHost::FillParent() {
  RECT area;
  GetClientRect(parent_, &area);
  MoveWindow(window_, 0, 0, area.right, area.bottom, TRUE);
}

// Without an HTML engine the user still sees what the program looked up: the address as text.
void BrowserHost::Paint(HDC dc) {
  RECT area;
  GetClientRect(window_, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  if (browser_) return;
  ScopedSelect font(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  InflateRect(&area, -kTextMargin, -kTextMargin);
  DrawTextW(dc, shownAddress_.c_str(), static_cast<int>(shownAddress_.size()), &area,
            DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
}
