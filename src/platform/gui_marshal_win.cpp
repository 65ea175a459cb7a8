#include "platform/gui_marshal.h"

#include "platform/window_messages.h"

namespace {

HWND g_marshalWindow = nullptr;

struct MarshalledStep {
  const WorkerToken* token;
  void (*thunk)(void*);
  void* step;
  bool ran;
};

LRESULT CALLBACK MarshalWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMarshalMessage) {
    auto* request = reinterpret_cast<MarshalledStep*>(lParam);
    // Checked here, on the GUI thread, where the token is revoked: a step either runs whole
    // before the revocation or not at all.
    if (!request->token->Revoked()) {
      request->thunk(request->step);
      request->ran = true;
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void InitGuiMarshal() {
  if (g_marshalWindow) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MarshalWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "VeltrinMarshal";
  RegisterClassExA(&windowClass);
  // A message-only window: it lives as long as the process and is never shown.
  g_marshalWindow = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
}

namespace detail {

bool RunOnGuiThread(const WorkerToken& token, void (*thunk)(void*), void* step) {
  if (token.Revoked()) return false;
  MarshalledStep request{&token, thunk, step, false};
  SendMessageA(g_marshalWindow, kMarshalMessage, 0, reinterpret_cast<LPARAM>(&request));
  return request.ran;
}

}  // namespace detail
