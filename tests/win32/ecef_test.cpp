// The real ECef.dll, loaded as the program loads it: from a folder, its commands bound by their
// plain names, the browser made inside a plain child control of a top-level window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/ecef.h"

namespace {

// win32_tests.exe is built in <build>/tests, the library in <build>/src/browser.
std::wstring LibraryPath() {
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length);
  path.resize(path.find_last_of(L"\\/") + 1);
  return path + L"..\\src\\browser\\ECef.dll";
}

template <typename Command>
Command Bind(HMODULE library, const char* name) {
  return reinterpret_cast<Command>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

struct EcefCommands {
  HMODULE library = nullptr;
  BrowCreateCommand browCreate = nullptr;
  LoadUrlCommand loadUrl = nullptr;
  RunCommand run = nullptr;
};

// Loaded once for the whole run, as the program keeps it loaded until it ends.
const EcefCommands& Ecef() {
  static const EcefCommands commands = [] {
    EcefCommands loaded;
    loaded.library = LoadLibraryW(LibraryPath().c_str());
    if (loaded.library) {
      loaded.browCreate = Bind<BrowCreateCommand>(loaded.library, "BrowCreate");
      loaded.loadUrl = Bind<LoadUrlCommand>(loaded.library, "LoadUrl");
      loaded.run = Bind<RunCommand>(loaded.library, "Run");
    }
    return loaded;
  }();
  return commands;
}

void PumpPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Pumps this thread's messages until done() holds or the time is up; returns done().
template <typename Condition>
bool PumpUntil(Condition done, DWORD timeoutMs = 10000) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    PumpPendingMessages();
  }
  return true;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::vector<HWND> DirectChildren(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

SIZE ClientSize(HWND window) {
  RECT area;
  GetClientRect(window, &area);
  return {area.right, area.bottom};
}

// Every text the window is given, in order, seen through a subclass of the test's own.
class TextRecorder {
 public:
  explicit TextRecorder(HWND window) : window_(window) {
    SetWindowSubclass(window_, Record, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  TextRecorder(const TextRecorder&) = delete;
  TextRecorder& operator=(const TextRecorder&) = delete;
  ~TextRecorder() { RemoveWindowSubclass(window_, Record, 1); }

  const std::vector<std::wstring>& Texts() const { return texts_; }

 private:
  static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    if (message == WM_SETTEXT && lParam) {
      reinterpret_cast<TextRecorder*>(self)->texts_.emplace_back(reinterpret_cast<const wchar_t*>(lParam));
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  HWND window_;
  std::vector<std::wstring> texts_;
};

// A 32-bit top-down bitmap selected into a memory DC, for reading what a window paints.
class Canvas {
 public:
  explicit Canvas(SIZE size) : size_(size), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  // The pixels that the window's client painting leaves in another colour than the background.
  int InkedPixels(HWND window, COLORREF background) const {
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    GdiFlush();
    const DWORD backgroundPixel = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    const auto* pixels = static_cast<const DWORD*>(bits_);
    int count = 0;
    for (LONG i = 0; i < size_.cx * size_.cy; ++i) count += (pixels[i] & 0xFFFFFF) != backgroundPixel;
    return count;
  }

 private:
  SIZE size_;
  HDC dc_;
  void* bits_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

class OwnedThread {
 public:
  template <typename Body>
  explicit OwnedThread(Body* body)
      : handle_(CreateThread(
            nullptr, 0,
            [](void* argument) -> DWORD {
              (*static_cast<Body*>(argument))();
              return 0;
            },
            body, 0, nullptr)) {}
  OwnedThread(const OwnedThread&) = delete;
  OwnedThread& operator=(const OwnedThread&) = delete;
  // Pumps while it waits, so a thread stuck on this one's messages fails its test instead of hanging it.
  ~OwnedThread() {
    if (!handle_) return;
    while (MsgWaitForMultipleObjects(1, &handle_, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
      PumpPendingMessages();
    }
    CloseHandle(handle_);
  }
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

std::wstring NumberedAddress(int number) {
  return L"http://127.0.0.1:38471/lookup.html#song " + std::to_wstring(number);
}

constexpr wchar_t kStartAddress[] = L"http://127.0.0.1:38471/lookup.html";

// A top-level window with a plain child control in the place of the program's shape box.
class EcefHostTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Ecef().library, nullptr) << "cannot load the library built beside the tests";
    // Hidden: under Wine on a bare X server, destroying a shown top-level window takes seconds.
    frame_ = CreateWindowExW(0, L"STATIC", L"ecef test", WS_OVERLAPPEDWINDOW, 100, 100, 640, 560, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(frame_, nullptr);
    box_ =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 80, 363, 408, frame_, nullptr, nullptr, nullptr);
    ASSERT_NE(box_, nullptr);
    PumpPendingMessages();
  }

  void TearDown() override {
    if (frame_) DestroyWindow(frame_);
    PumpPendingMessages();
  }

  HWND Host() const {
    const std::vector<HWND> children = DirectChildren(box_);
    return children.size() == 1 ? children.front() : nullptr;
  }

  HWND frame_ = nullptr;
  HWND box_ = nullptr;
};

TEST(EcefExports, AreBoundByTheirPlainNames) {
  HMODULE library = LoadLibraryW(LibraryPath().c_str());
  ASSERT_NE(library, nullptr);
  for (const char* name : {"BrowCreate", "LoadUrl", "Run"}) {
    EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
  }
  FreeLibrary(library);
}

TEST_F(EcefHostTest, CallsBeforeTheBrowserExistsDoNothing) {
  EXPECT_EQ(Ecef().loadUrl(L"http://127.0.0.1:38471/lookup.html#early"), 0);
  EXPECT_EQ(Ecef().loadUrl(nullptr), 0);
  EXPECT_EQ(Ecef().run(), 0);
  EXPECT_EQ(Ecef().browCreate(nullptr, kStartAddress), 0);
  EXPECT_TRUE(DirectChildren(box_).empty());

  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  PumpPendingMessages();
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(WindowText(Host()), kStartAddress);
}

TEST_F(EcefHostTest, BrowCreateFillsTheBoxWithOneChildShowingTheStartAddress) {
  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  EXPECT_EQ(Ecef().run(), 1);
  PumpPendingMessages();

  ASSERT_EQ(DirectChildren(box_).size(), 1u);
  const HWND host = Host();
  EXPECT_EQ(GetWindowLongPtrW(host, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  RECT place;
  GetWindowRect(host, &place);
  MapWindowPoints(HWND_DESKTOP, box_, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(ClientSize(host).cx, ClientSize(box_).cx);
  EXPECT_EQ(ClientSize(host).cy, ClientSize(box_).cy);
  EXPECT_EQ(WindowText(host), kStartAddress);

  // One browser per program: a second call makes nothing.
  EXPECT_EQ(Ecef().browCreate(box_, L"http://127.0.0.1:38471/other.html"), 0);
  EXPECT_EQ(DirectChildren(box_).size(), 1u);
  EXPECT_EQ(WindowText(host), kStartAddress);
}

TEST_F(EcefHostTest, FollowsTheSizeOfItsParent) {
  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  const HWND host = Host();
  ASSERT_NE(host, nullptr);
  for (const SIZE size : {SIZE{200, 150}, SIZE{600, 420}, SIZE{1, 1}, SIZE{363, 408}}) {
    SetWindowPos(box_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    PumpPendingMessages();
    EXPECT_EQ(ClientSize(host).cx, ClientSize(box_).cx) << size.cx << "x" << size.cy;
    EXPECT_EQ(ClientSize(host).cy, ClientSize(box_).cy) << size.cx << "x" << size.cy;
  }
}

TEST_F(EcefHostTest, AddressesAreCopiedBeforeTheCallsReturn) {
  std::wstring buffer = kStartAddress;
  ASSERT_EQ(Ecef().browCreate(box_, buffer.c_str()), 1);
  buffer.assign(buffer.size(), L'x');
  PumpPendingMessages();
  EXPECT_EQ(WindowText(Host()), kStartAddress);

  buffer = NumberedAddress(7);
  ASSERT_EQ(Ecef().loadUrl(buffer.c_str()), 1);
  buffer.assign(buffer.size(), L'x');
  ASSERT_TRUE(PumpUntil([&] { return WindowText(Host()) == NumberedAddress(7); }));
}

// The worker calls LoadUrl while the GUI thread may be busy: the calls must never wait for it,
// and the browser must afterwards show every address in the order given, ending on the last.
TEST_F(EcefHostTest, LoadUrlFromAnotherThreadNeverWaitsAndEndsOnTheLastAddress) {
  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  const HWND host = Host();
  ASSERT_NE(host, nullptr);
  TextRecorder recorder(host);

  constexpr int kCalls = 3000;
  auto callMany = [] {
    std::wstring buffer;
    for (int number = 0; number < kCalls; ++number) {
      buffer = NumberedAddress(number);
      Ecef().loadUrl(buffer.c_str());
      buffer.assign(buffer.size(), L'x');
    }
  };
  {
    OwnedThread worker(&callMany);
    // This thread pumps nothing until the worker is done.
    EXPECT_EQ(WaitForSingleObject(worker.Handle(), 10000), WAIT_OBJECT_0) << "LoadUrl waited for the GUI thread";
  }
  ASSERT_TRUE(PumpUntil([&] { return WindowText(host) == NumberedAddress(kCalls - 1); }));

  std::vector<std::wstring> expected;
  for (int number = 0; number < kCalls; ++number) expected.push_back(NumberedAddress(number));
  EXPECT_EQ(recorder.Texts(), expected);
}

TEST_F(EcefHostTest, LoadUrlFromAnotherThreadWhileTheHostPumpsEndsOnTheLastAddress) {
  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  const HWND host = Host();
  ASSERT_NE(host, nullptr);

  constexpr int kCalls = 3000;
  auto callMany = [] {
    for (int number = 0; number < kCalls; ++number) {
      Ecef().loadUrl(NumberedAddress(number).c_str());
      if (number % 100 == 0) Sleep(1);
    }
  };
  OwnedThread worker(&callMany);
  HANDLE workerHandle = worker.Handle();
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (MsgWaitForMultipleObjects(1, &workerHandle, FALSE, 1000, QS_ALLINPUT) != WAIT_OBJECT_0 &&
         GetTickCount64() < deadline) {
    PumpPendingMessages();
  }
  EXPECT_EQ(WaitForSingleObject(workerHandle, 0), WAIT_OBJECT_0) << "the calls did not end";
  EXPECT_TRUE(PumpUntil([&] { return WindowText(host) == NumberedAddress(kCalls - 1); }));
  // Nothing comes after the last one.
  PumpPendingMessages();
  EXPECT_EQ(WindowText(host), NumberedAddress(kCalls - 1));
}

TEST_F(EcefHostTest, TheBrowserEndsWithItsParentAndCanBeMadeAgain) {
  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  DestroyWindow(box_);
  PumpPendingMessages();
  EXPECT_EQ(Ecef().loadUrl(NumberedAddress(1).c_str()), 0);
  EXPECT_EQ(Ecef().run(), 0);

  box_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 80, 300, 200, frame_, nullptr, nullptr, nullptr);
  ASSERT_EQ(Ecef().browCreate(box_, NumberedAddress(2).c_str()), 1);
  ASSERT_NE(Host(), nullptr);
  EXPECT_EQ(WindowText(Host()), NumberedAddress(2));
  EXPECT_EQ(ClientSize(Host()).cx, 300);
}

// Where the machine has no HTML engine (Wine here), the host draws the address as text.
TEST_F(EcefHostTest, WithoutAnHtmlEngineTheAddressIsDrawnAsText) {
  ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1);
  const HWND host = Host();
  ASSERT_NE(host, nullptr);
  if (GetWindow(host, GW_CHILD)) GTEST_SKIP() << "the WebBrowser control is showing the page";

  const Canvas canvas(ClientSize(host));
  auto inkedPixels = [&] { return canvas.InkedPixels(host, GetSysColor(COLOR_WINDOW)); };

  EXPECT_GT(inkedPixels(), 0);
  ASSERT_EQ(Ecef().loadUrl(L""), 1);
  ASSERT_TRUE(PumpUntil([&] { return WindowText(host).empty(); }));
  EXPECT_EQ(inkedPixels(), 0);
  ASSERT_EQ(Ecef().loadUrl(NumberedAddress(3).c_str()), 1);
  ASSERT_TRUE(PumpUntil([&] { return WindowText(host) == NumberedAddress(3); }));
  EXPECT_GT(inkedPixels(), 0);
}

}  // namespace
