// Owners for COM references and strings, so every early return releases what it took.
#pragma once

#include <objbase.h>
#include <oleauto.h>

#include <utility>

// Move-only owner of one reference. The adopting constructor takes over a reference that already
// exists, without adding one.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(T* adopted) : pointer_(adopted) {}
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    // Guards against self-move, where Reset would release the very pointer it is about to keep.
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ~ComPtr() { Reset(); }

  void Reset() {
    // The member is cleared before Release runs, so any re-entry during Release finds the holder
    // empty.
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }
  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // For out-parameters of creating calls; drops what was held before.
  T** Receive() {
    Reset();
    return &pointer_;
  }

  template <typename Interface>
  ComPtr<Interface> Query() const {
    ComPtr<Interface> result;
    // Receive empties the result first, so a null source or a failed query returns an empty
    // holder; the HRESULT itself is discarded.
    if (pointer_) pointer_->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(result.Receive()));
    return result;
  }

 private:
  T* pointer_ = nullptr;
};

class Bstr {
 public:
  // The string is copied into a new BSTR owned by this object and freed once, in the destructor.
  explicit Bstr(const wchar_t* text) : text_(SysAllocString(text)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(text_); }

  BSTR Get() const { return text_; }

 private:
  BSTR text_;
};
