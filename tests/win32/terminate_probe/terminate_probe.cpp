// A console program with an exception that nothing can handle, linked with our terminate handler
// the way vltn.exe and ECef.dll are.
#include <stdexcept>

namespace {

[[noreturn]] void ThrowRuntimeError() { throw std::runtime_error("nothing handles this"); }

void HandleNothing() noexcept { ThrowRuntimeError(); }

}  // namespace

int main() {
  HandleNothing();
  return 0;
}
