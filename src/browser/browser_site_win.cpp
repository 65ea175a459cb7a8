/*
 * Implements the single object that the WebBrowser control uses as its container: client site,
 * in-place site, in-place frame, UI handler and event sink, all tied to one host window. During
 * in-place activation the control asks for the window context and is given the host as frame and
 * the host's client rectangle as its place. Most other calls either accept with S_OK or decline
 * with E_NOTIMPL or S_FALSE, so the control falls back to its own behaviour. Events arrive through
 * Invoke, which acts only on the two new-window events and does so by setting their Cancel flag.
 */
#include "browser/browser_site_win.h"

#include <exdisp.h>
#include <exdispid.h>

namespace {

// Both NewWindow events take Cancel as their second argument; DISPPARAMS holds the arguments last
// first, so it sits second from the end.
void CancelNewWindow(const DISPPARAMS* params) {
  // With fewer than two arguments there is no Cancel slot, so the function returns instead of
  // indexing before the start of rgvarg.
  if (!params || params->cArgs < 2) return;
  // Worked out from the reversed order: NewWindow2 has 2 arguments, so Cancel is rgvarg[0];
  // NewWindow3 has 5, so Cancel is rgvarg[3].
  VARIANT& cancel = params->rgvarg[params->cArgs - 2];
  // The flag is written only through a by-reference VARIANT_BOOL with a non-null pointer; any
  // other shape is left untouched and the new window is not cancelled.
  if (cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal) *cancel.pboolVal = VARIANT_TRUE;
}

}  // namespace

// The count starts at 1 from its initializer, which stands for the creator's reference; the host
// handle is stored but not owned.
BrowserSite::BrowserSite(HWND host) : host_(host) {}

HRESULT BrowserSite::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // IUnknown always goes through the IOleClientSite base, so every query for IUnknown returns the
  // same pointer, which COM identity requires; each other id is cast to the base that declares it.
  if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (iid == IID_IDocHostUIHandler) {
    *object = static_cast<IDocHostUIHandler*>(this);
  } else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
    *object = static_cast<IDispatch*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // A successful query hands out a new reference that the caller must Release; on E_NOINTERFACE
  // the out pointer is null and no count changes.
  AddRef();
  return S_OK;
}

ULONG BrowserSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG BrowserSite::Release() {
  // The decision to delete rests on the value returned by the interlocked decrement, not on a
  // second read of references_, which would no longer exist after delete.
  const LONG left = InterlockedDecrement(&references_);
  // The destructor is private, so this is the only place an instance ends.
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT BrowserSite::SaveObject() { return E_NOTIMPL; }

HRESULT BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT BrowserSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT BrowserSite::ShowObject() { return S_OK; }
HRESULT BrowserSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT BrowserSite::RequestNewObjectLayout() { return E_NOTIMPL; }

HRESULT BrowserSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = host_;
  return S_OK;
}

HRESULT BrowserSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT BrowserSite::CanInPlaceActivate() { return S_OK; }
HRESULT BrowserSite::OnInPlaceActivate() { return S_OK; }
HRESULT BrowserSite::OnUIActivate() { return S_OK; }

HRESULT BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                      LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
  // All five out pointers are required; on E_POINTER nothing has been written and no reference has
  // been added.
  if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
  *frame = static_cast<IOleInPlaceFrame*>(this);
  // The frame is returned through an out parameter, so it carries its own reference for the
  // control to release. The document window stays null because the frame also serves that role.
  AddRef();
  *document = nullptr;
  // Position and clip are both the host's client rectangle, so an 800x600 client area yields
  // {0,0,800,600} for each.
  GetClientRect(host_, position);
  *clip = *position;
  frameInfo->fMDIApp = FALSE;
  // The host window is reported as the frame, with no MDI and no accelerator table, so the control
  // has nothing of the frame's to translate.
  frameInfo->hwndFrame = host_;
  frameInfo->haccel = nullptr;
  frameInfo->cAccelEntries = 0;
  return S_OK;
}

HRESULT BrowserSite::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT BrowserSite::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT BrowserSite::OnInPlaceDeactivate() { return S_OK; }
HRESULT BrowserSite::DiscardUndoState() { return E_NOTIMPL; }
HRESULT BrowserSite::DeactivateAndUndo() { return E_NOTIMPL; }
// The host decides the browser's place: it always fills the host window.
HRESULT BrowserSite::OnPosRectChange(LPCRECT) { return S_OK; }

// Declining every border request means the control places no toolbars in the host's space.
HRESULT BrowserSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
HRESULT BrowserSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
HRESULT BrowserSite::SetBorderSpace(LPCBORDERWIDTHS) { return OLE_E_INVALIDRECT; }
HRESULT BrowserSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }

HRESULT BrowserSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
HRESULT BrowserSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT BrowserSite::RemoveMenus(HMENU) { return E_NOTIMPL; }
HRESULT BrowserSite::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT BrowserSite::EnableModeless(BOOL) { return S_OK; }
// S_FALSE: no message counts as a frame accelerator, so the control keeps each keystroke.
HRESULT BrowserSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

// S_FALSE means the host showed no menu of its own, so the control shows its default one.
HRESULT BrowserSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_FALSE; }

// The page fills the framed area as an embedded page: no sunken 3-D border of the control's own,
// and scroll bars in the system's theme.
HRESULT BrowserSite::GetHostInfo(DOCHOSTUIINFO* info) {
  if (!info) return E_POINTER;
  // Assigning, rather than OR-ing, replaces any flags the control had already placed in info.
  info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_THEME;
  info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  return S_OK;
}

HRESULT BrowserSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                            IOleInPlaceUIWindow*) {
  // S_FALSE leaves the control to show its own menus and toolbars.
  return S_FALSE;
}

HRESULT BrowserSite::HideUI() { return S_OK; }
HRESULT BrowserSite::UpdateUI() { return S_OK; }
HRESULT BrowserSite::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT BrowserSite::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT BrowserSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
HRESULT BrowserSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }

HRESULT BrowserSite::GetOptionKeyPath(LPOLESTR* key, DWORD) {
  if (key) *key = nullptr;
  return S_FALSE;
}

HRESULT BrowserSite::GetDropTarget(IDropTarget*, IDropTarget** used) {
  if (used) *used = nullptr;
  return E_NOTIMPL;
}

HRESULT BrowserSite::GetExternal(IDispatch** external) {
  if (external) *external = nullptr;
  // No object is offered to page script as its external object.
  return S_FALSE;
}

HRESULT BrowserSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) {
  if (translated) *translated = nullptr;
  // S_FALSE with a null result means each address is used unchanged.
  return S_FALSE;
}

HRESULT BrowserSite::FilterDataObject(IDataObject*, IDataObject** filtered) {
  if (filtered) *filtered = nullptr;
  return S_FALSE;
}

HRESULT BrowserSite::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT BrowserSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT BrowserSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT BrowserSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // The page lives in the program's own window: a pop-up or target="_blank" link opens nothing.
  if (id == DISPID_NEWWINDOW2 || id == DISPID_NEWWINDOW3) CancelNewWindow(params);
  // Every other DISPID, known or not, is accepted and ignored.
  return S_OK;
}
