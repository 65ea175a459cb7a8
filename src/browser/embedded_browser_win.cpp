#include "browser/embedded_browser_win.h"

#include <exdisp.h>

#include "browser/browser_emulation_win.h"

namespace {

// MSHTML's document object. The WebBrowser object can exist without it (Wine without its HTML
// engine creates one that shows nothing), so its presence decides whether pages can be shown.
constexpr CLSID kHtmlDocumentClass = {0x25336920, 0x03f9, 0x11cf, {0x8f, 0xd0, 0x00, 0xaa, 0x00, 0x68, 0x6f, 0x13}};

bool HtmlEngineAvailable() {
  ComPtr<IUnknown> document;
  return SUCCEEDED(CoCreateInstance(kHtmlDocumentClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(document.Receive())));
}

}  // namespace

std::unique_ptr<EmbeddedBrowser> EmbeddedBrowser::Create(HWND host) {
  // The engine reads the entry when it first loads, and the check below loads it.
  UseNewestBrowserEngine();
  if (!HtmlEngineAvailable()) return nullptr;

  std::unique_ptr<EmbeddedBrowser> browser(new EmbeddedBrowser);
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(browser->object_.Receive())))) {
    return nullptr;
  }
  browser->site_ = ComPtr<BrowserSite>(new BrowserSite(host));
  if (FAILED(browser->object_->SetClientSite(browser->site_.Get()))) return nullptr;

  RECT area;
  GetClientRect(host, &area);
  if (FAILED(browser->object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, browser->site_.Get(), 0, host, &area))) {
    return nullptr;
  }
  browser->inPlace_ = browser->object_.Query<IOleInPlaceObject>();
  browser->browser_ = browser->object_.Query<IWebBrowser2>();
  if (!browser->inPlace_ || !browser->browser_) return nullptr;

  // Script errors of a page are the page's business, not a dialog box in front of the user.
  browser->browser_->put_Silent(VARIANT_TRUE);

  if (auto container = browser->object_.Query<IConnectionPointContainer>()) {
    if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, browser->events_.Receive())) &&
        FAILED(browser->events_->Advise(static_cast<IDispatch*>(browser->site_.Get()), &browser->eventsCookie_))) {
      browser->events_.Reset();
    }
  }
  return browser;
}

EmbeddedBrowser::~EmbeddedBrowser() {
  if (events_) events_->Unadvise(eventsCookie_);
  if (browser_) browser_->Stop();
  if (inPlace_) inPlace_->InPlaceDeactivate();
  if (object_) {
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
  }
}

void EmbeddedBrowser::Navigate(const std::wstring& address) {
  Bstr url(address.c_str());
  VARIANT none;
  VariantInit(&none);
  browser_->Navigate(url.Get(), &none, &none, &none, &none);
}

void EmbeddedBrowser::Resize(const RECT& area) { inPlace_->SetObjectRects(&area, &area); }
