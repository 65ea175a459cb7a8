// The terminate handler of each of our modules (vltn.exe and ECef.dll), in place of libstdc++'s verbose
// one. Defining the library's default handler keeps the library's own out of the link, and with it
// the name demangler and the formatted printing it needs (about 75 KB of each module); the library's
// handler pointer starts out at this function, on every thread and before any constructor runs.
//
// The file must reach the linker as an object of the module, never through a static library: an
// archive member is taken only for a symbol that is missing by then, and libstdc++ comes later.
#include <windows.h>

#include <exception>

namespace __gnu_cxx {

// std::terminate runs when an exception cannot be handled (one leaving a noexcept function, one
// thrown while unwinding): nothing of the process can be trusted any more, so it ends here, with
// abort()'s exit code and without running anything of it again (no exit handlers, no DLL detach
// code, no runtime message box left waiting for a click).
//
// In ECef.dll this ends the host process too. A library otherwise leaves that to its host, and ours
// does: its exports and its window procedure catch what they could throw and report a failure. The
// handler fires only where C++ leaves no way back to the host, and there the library's default
// handler would have ended the host as well, with abort().
void __verbose_terminate_handler() { TerminateProcess(GetCurrentProcess(), 3); }

}  // namespace __gnu_cxx
