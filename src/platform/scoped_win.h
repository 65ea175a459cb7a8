// Single owners for Win32 handles and resources. Each type closes what it holds exactly once;
// copies are deleted, moves hand the resource over.
#pragma once

#include <windows.h>

#include <utility>

// Traits supplies Invalid(), the value meaning "holds nothing", and Close(), which frees a held
// value. File and find handles use INVALID_HANDLE_VALUE because their creating calls report
// failure with it, while the other kinds use nullptr.
template <typename Traits>
class UniqueResource {
 public:
  using Value = typename Traits::Value;

  UniqueResource() = default;
  explicit UniqueResource(Value value) : value_(value) {}
  // Destruction closes the held value through Reset; an empty holder closes nothing.
  ~UniqueResource() { Reset(); }

  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  // The source is left holding Invalid(), so exactly one of the two ever closes the value.
  UniqueResource(UniqueResource&& other) noexcept : value_(other.Release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    // The held value is closed only after other's value has been taken over; assigning an object
    // to itself leaves it unchanged.
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Value Get() const { return value_; }
  // The comparison is against this kind's own sentinel. A UniqueHandle holding
  // INVALID_HANDLE_VALUE, or a UniqueFileHandle holding nullptr, therefore counts as valid.
  bool Valid() const { return value_ != Traits::Invalid(); }
  explicit operator bool() const { return Valid(); }

  // Gives up ownership without closing, so the caller must close the returned value.
  Value Release() { return std::exchange(value_, Traits::Invalid()); }
  void Reset(Value value = Traits::Invalid()) {
    // The new value is stored before the old one is closed.
    Value old = std::exchange(value_, value);
    if (old != Traits::Invalid()) Traits::Close(old);
  }

 private:
  Value value_ = Traits::Invalid();
};

struct KernelHandleTraits {
  using Value = HANDLE;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { CloseHandle(v); }
};
struct FileHandleTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Value v) { CloseHandle(v); }
};
struct FindHandleTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Value v) { FindClose(v); }
};
struct ModuleTraits {
  using Value = HMODULE;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { FreeLibrary(v); }
};
struct RegKeyTraits {
  using Value = HKEY;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { RegCloseKey(v); }
};
struct IconTraits {
  using Value = HICON;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { DestroyIcon(v); }
};
struct MenuTraits {
  using Value = HMENU;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { DestroyMenu(v); }
};
struct WindowTraits {
  using Value = HWND;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { DestroyWindow(v); }
};
// One template covers every GDI object kind, because DeleteObject accepts any of them.
template <typename GdiHandle>
struct GdiObjectTraits {
  using Value = GdiHandle;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { DeleteObject(v); }
};

using UniqueHandle = UniqueResource<KernelHandleTraits>;
using UniqueFileHandle = UniqueResource<FileHandleTraits>;
using UniqueFindHandle = UniqueResource<FindHandleTraits>;
using UniqueModule = UniqueResource<ModuleTraits>;
using UniqueRegKey = UniqueResource<RegKeyTraits>;
using UniqueIcon = UniqueResource<IconTraits>;
using UniqueMenu = UniqueResource<MenuTraits>;
using UniqueWindow = UniqueResource<WindowTraits>;
using UniqueFont = UniqueResource<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueResource<GdiObjectTraits<HPEN>>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP>>;
using UniqueRegion = UniqueResource<GdiObjectTraits<HRGN>>;

// Selects a GDI object into a device context for one scope.
class ScopedSelect {
 public:
  // SelectObject returns the object that was selected before; the destructor puts it back so the
  // DC leaves the scope as it came. The selected object is not deleted here and must outlive the
  // scope.
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelect() { SelectObject(dc_, previous_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class ScopedPaint {
 public:
  // BeginPaint validates the update region, and it must be paired with EndPaint on the same window
  // and PAINTSTRUCT. Area() is the rectangle that needs repainting.
  explicit ScopedPaint(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  HDC Dc() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// GetDC/ReleaseDC for one scope.
class ScopedWindowDc {
 public:
  // The same window is kept for ReleaseDC, which must match the GetDC call.
  explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScopedWindowDc() { ReleaseDC(window_, dc_); }
  ScopedWindowDc(const ScopedWindowDc&) = delete;
  ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Holds an SRW lock exclusively for one scope.
class ScopedExclusiveLock {
 public:
  // SRW locks are not recursive: taking the same lock again in a nested scope on the same thread
  // blocks forever.
  explicit ScopedExclusiveLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~ScopedExclusiveLock() { ReleaseSRWLockExclusive(&lock_); }
  ScopedExclusiveLock(const ScopedExclusiveLock&) = delete;
  ScopedExclusiveLock& operator=(const ScopedExclusiveLock&) = delete;

 private:
  // Held by reference, so the lock must outlive the guard.
  SRWLOCK& lock_;
};

// Holds an SRW lock shared, for readers, for one scope.
class ScopedSharedLock {
 public:
  // Any number of shared holders may run together, but they exclude an exclusive holder.
  explicit ScopedSharedLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockShared(&lock_); }
  ~ScopedSharedLock() { ReleaseSRWLockShared(&lock_); }
  ScopedSharedLock(const ScopedSharedLock&) = delete;
  ScopedSharedLock& operator=(const ScopedSharedLock&) = delete;

 private:
  SRWLOCK& lock_;
};
