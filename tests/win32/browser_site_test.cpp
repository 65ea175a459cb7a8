// The container side that ECef.dll gives the WebBrowser control, seen as the control sees it:
// through the interfaces it asks the client site for.
#include <windows.h>
#include <gtest/gtest.h>
#include <mshtmhst.h>

#include "browser/browser_site_win.h"
#include "browser/com_ptr_win.h"

namespace {

// The control asks its client site for this handler; without it the page sits in a sunken 3-D
// border inside the frame, with unthemed scroll bars.
TEST(BrowserSite, GivesTheControlABorderlessThemedPage) {
  const ComPtr<IOleClientSite> site(new BrowserSite(nullptr));
  const auto handler = site.Query<IDocHostUIHandler>();
  ASSERT_TRUE(handler);
  // COM's identity rule: the handler is the same object as the site.
  EXPECT_EQ(handler.Query<IUnknown>().Get(), site.Query<IUnknown>().Get());
  EXPECT_TRUE(handler.Query<IOleInPlaceSite>());

  DOCHOSTUIINFO info{};
  info.cbSize = sizeof info;
  ASSERT_EQ(handler->GetHostInfo(&info), S_OK);
  EXPECT_EQ(info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER, static_cast<DWORD>(DOCHOSTUIFLAG_NO3DBORDER));
  EXPECT_EQ(info.dwFlags & DOCHOSTUIFLAG_THEME, static_cast<DWORD>(DOCHOSTUIFLAG_THEME));
  EXPECT_EQ(info.dwFlags & DOCHOSTUIFLAG_NOTHEME, 0u);
}

}  // namespace
