#include "platform/browser_commands.h"

// The one header this layer takes from outside itself: ECef.dll's exports, shared with the
// library that implements them, so the two cannot disagree on a signature.
#include "browser/ecef.h"
#include "platform/dll_commands.h"

namespace ecef {
namespace {

DllLibrary& BrowserLibrary() {
  static DllLibrary library("ECef.dll");
  return library;
}

}  // namespace

void BrowCreate(HWND parent, const wchar_t* url) {
  static DllCommand<BrowCreateCommand> command(BrowserLibrary(), "BrowCreate");
  command.Get()(parent, url);
}

void LoadUrl(const wchar_t* url) {
  static DllCommand<LoadUrlCommand> command(BrowserLibrary(), "LoadUrl");
  command.Get()(url);
}

void Run() {
  static DllCommand<RunCommand> command(BrowserLibrary(), "Run");
  command.Get()();
}

}  // namespace ecef
