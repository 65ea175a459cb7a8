#include "submission/http_read.h"

#include <windows.h>
#include <wininet.h>

#include "platform/scoped_win.h"
#include "submission/http_address.h"

namespace {

struct InternetHandleTraits {
  using Value = HINTERNET;
  static Value Invalid() { return nullptr; }
  static void Close(Value v) { InternetCloseHandle(v); }
};
using UniqueInternetHandle = UniqueResource<InternetHandleTraits>;

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// One client session for the whole process, opened on first use.
HINTERNET Session() {
  static const UniqueInternetHandle session(InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  return session.Get();
}

// Asking how much has arrived before each read returns every byte as soon as it is there, so a
// body that breaks off keeps all that came before the break.
void ReadBody(HINTERNET request, std::string& body) {
  std::string chunk;
  for (;;) {
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0) || available == 0) return;
    chunk.resize(available);
    DWORD read = 0;
    const BOOL ok = InternetReadFile(request, chunk.data(), available, &read);
    body.append(chunk.data(), read);
    if (!ok || read == 0) return;
  }
}

}  // namespace

std::string HttpRead(const std::string& address) {
  const std::optional<HttpAddress> parts = SplitHttpAddress(address);
  if (!parts || !Session()) return {};

  const UniqueInternetHandle connection(
      InternetConnectA(Session(), parts->host.c_str(), parts->port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {};

  const char* acceptTypes[] = {"*/*", nullptr};
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  if (parts->secure) flags |= INTERNET_FLAG_SECURE;
  const UniqueInternetHandle request(
      HttpOpenRequestA(connection.Get(), "GET", parts->target.c_str(), "HTTP/1.0", nullptr, acceptTypes, flags, 0));
  if (!request || !HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0)) return {};

  std::string body;
  ReadBody(request.Get(), body);
  return body;
}
