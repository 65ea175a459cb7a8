// The real ECef.dll, loaded as the program loads it: from a folder, its commands bound by their
// plain names, the browser made inside a plain child control of a top-level window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "browser/ecef.h"
#include "platform/scoped_win.h"
#include "test_program_folder.h"

namespace {

// win32_tests.exe is built in <build>/tests, the library in <build>/src/browser.
std::wstring LibraryPath() { return TestProgramFolder() + L"..\\src\\browser\\ECef.dll"; }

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

// The library's import slot of dll!name, or null when it does not import that function.
ULONG_PTR* ImportSlot(HMODULE library, const char* dll, const char* name) {
  auto* base = reinterpret_cast<BYTE*>(library);
  const auto* headers =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return nullptr;
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
       ++module) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + module->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(named->Name), name) == 0) return &slots->u1.Function;
    }
  }
  return nullptr;
}

// Points an import slot elsewhere for the life of the object.
class ImportRedirect {
 public:
  ImportRedirect(ULONG_PTR* slot, void* target) : slot_(slot) {
    if (slot_) original_ = Exchange(reinterpret_cast<ULONG_PTR>(target));
  }
  ImportRedirect(const ImportRedirect&) = delete;
  ImportRedirect& operator=(const ImportRedirect&) = delete;
  ~ImportRedirect() {
    if (slot_) Exchange(original_);
  }
  bool Active() const { return slot_ != nullptr; }
  ULONG_PTR Original() const { return original_; }

 private:
  ULONG_PTR Exchange(ULONG_PTR value) {
    DWORD protection;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    const ULONG_PTR previous = std::exchange(*slot_, value);
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    return previous;
  }

  ULONG_PTR* slot_;
  ULONG_PTR original_ = 0;
};

// Counts the library's calls that write registry values. Wine drops a write of the data a value
// already holds without a trace (neither the key's time nor a change notice), so the registry
// itself cannot tell whether the library wrote.
class RegistryWritesOfLibrary {
 public:
  explicit RegistryWritesOfLibrary(HMODULE library)
      : setValueEx_(ImportSlot(library, "advapi32.dll", "RegSetValueExW"), reinterpret_cast<void*>(&CountedSetValueEx)),
        setKeyValue_(ImportSlot(library, "advapi32.dll", "RegSetKeyValueW"),
                     reinterpret_cast<void*>(&CountedSetKeyValue)) {
    originalSetValueEx_ = reinterpret_cast<decltype(&RegSetValueExW)>(setValueEx_.Original());
    originalSetKeyValue_ = reinterpret_cast<decltype(&RegSetKeyValueW)>(setKeyValue_.Original());
    writes_ = 0;
  }
  RegistryWritesOfLibrary(const RegistryWritesOfLibrary&) = delete;
  RegistryWritesOfLibrary& operator=(const RegistryWritesOfLibrary&) = delete;

  bool Watching() const { return setValueEx_.Active() || setKeyValue_.Active(); }
  int Writes() const { return writes_; }

 private:
  static LSTATUS WINAPI CountedSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                          DWORD size) {
    ++writes_;
    return originalSetValueEx_(key, name, reserved, type, data, size);
  }
  static LSTATUS WINAPI CountedSetKeyValue(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD type, LPCVOID data,
                                           DWORD size) {
    ++writes_;
    return originalSetKeyValue_(key, subKey, name, type, data, size);
  }

  static inline std::atomic<int> writes_{0};
  static inline decltype(&RegSetValueExW) originalSetValueEx_ = nullptr;
  static inline decltype(&RegSetKeyValueW) originalSetKeyValue_ = nullptr;
  ImportRedirect setValueEx_;
  ImportRedirect setKeyValue_;
};

// This program's browser-emulation entry, seen through a key of the test's own.
class EmulationEntry {
 public:
  EmulationEntry() {
    wchar_t program[MAX_PATH];
    const std::wstring path(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
    name_ = path.substr(path.find_last_of(L"\\/") + 1);
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER,
                    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION", 0,
                    nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
    key_.Reset(key);
  }

  bool Usable() const { return key_.Valid() && name_ == L"win32_tests.exe"; }
  void Remove() { RegDeleteValueW(key_.Get(), name_.c_str()); }
  void Set(DWORD type, const void* data, DWORD size) {
    RegSetValueExW(key_.Get(), name_.c_str(), 0, type, static_cast<const BYTE*>(data), size);
  }
  // The entry's number, when it is one.
  std::optional<DWORD> Number() const {
    DWORD type = 0;
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegQueryValueExW(key_.Get(), name_.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof number) {
      return std::nullopt;
    }
    return number;
  }

 private:
  std::wstring name_;
  UniqueRegKey key_;
};

// The control renders in its newest engine only with an entry for the host's own file name; the
// library writes that entry when it is missing or holds anything else, and otherwise leaves it be.
TEST_F(EcefHostTest, SetsTheHostsBrowserEmulationEntryOnlyWhenItDiffers) {
  EmulationEntry entry;
  ASSERT_TRUE(entry.Usable());
  const RegistryWritesOfLibrary counter(Ecef().library);
  ASSERT_TRUE(counter.Watching()) << "the library writes the registry through a function this test does not see";

  constexpr DWORD kNewest = 11001;
  constexpr DWORD kOlder = 7000;
  constexpr DWORD kNewestBigEndian = 0xF92A0000;
  constexpr wchar_t kNewestAsText[] = L"11001";
  struct Case {
    const char* before;
    DWORD type;  // REG_NONE: no entry
    const void* data;
    DWORD size;
    int writes;
  };
  const Case cases[] = {
      {"no entry", REG_NONE, nullptr, 0, 1},
      {"an older engine", REG_DWORD, &kOlder, sizeof kOlder, 1},
      {"the number as text", REG_SZ, kNewestAsText, sizeof kNewestAsText, 1},
      {"the number's bytes reversed", REG_DWORD_BIG_ENDIAN, &kNewestBigEndian, sizeof kNewestBigEndian, 1},
      {"the newest engine", REG_DWORD, &kNewest, sizeof kNewest, 0},
  };
  for (const Case& test : cases) {
    if (test.type == REG_NONE) {
      entry.Remove();
    } else {
      entry.Set(test.type, test.data, test.size);
    }
    const int writesBefore = counter.Writes();
    ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1) << test.before;
    EXPECT_EQ(entry.Number(), kNewest) << test.before;
    EXPECT_EQ(counter.Writes() - writesBefore, test.writes) << test.before;
    // A second browser of the same program finds the entry set and writes nothing.
    DestroyWindow(Host());
    ASSERT_EQ(Ecef().browCreate(box_, kStartAddress), 1) << test.before;
    EXPECT_EQ(counter.Writes() - writesBefore, test.writes) << test.before;
    DestroyWindow(Host());
  }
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
