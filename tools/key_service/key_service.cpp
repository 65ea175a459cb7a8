#include "key_service/key_service.h"

#include <string_view>
#include <utility>

#include "build_settings.h"
#include "key_service/lookup_page.h"
#include "key_service/submission.h"

namespace key_service {
namespace {

// The program shows the reply's bytes as ANSI text: they must be GBK.
constexpr char kReplyType[] = "text/plain; charset=gbk";
constexpr char kStored[] =
    "\xCC\xE1\xBD\xBB\xB3\xC9\xB9\xA6\xA3\xAC\xB8\xD0\xD0\xBB\xC4\xFA\xB5\xC4\xB7\xB4\xC0\xA1\xA3\xA1";  // "提交成功，感谢您的反馈！"
constexpr char kWrongCheckValue[] =
    "\xD1\xE9\xD6\xA4\xC2\xEB\xB2\xBB\xB6\xD4\xA3\xAC\xCE\xB4\xC4\xDC\xCC\xE1\xBD\xBB\xA1\xA3";  // "验证码不对，未能提交。"
constexpr char kNoRecord[] =
    "\xC3\xBB\xD3\xD0\xCA\xD5\xB5\xBD\xD2\xAA\xCC\xE1\xBD\xBB\xB5\xC4\xBB\xF9\xB5\xF7\xA1\xA3";  // "没有收到要提交的基调。"
// "服务器未能保存，请稍后再试。"
constexpr char kNotSaved[] =
    "\xB7\xFE\xCE\xF1\xC6\xF7\xCE\xB4\xC4\xDC\xB1\xA3\xB4\xE6\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD4\xD9\xCA\xD4\xA1\xA3";

void Reply(httplib::Response& response, int status, const char* text) {
  response.status = status;
  response.set_content(text, kReplyType);
}

// The reply to a kept record, as a service that hangs gives it: the length of the whole text, the
// first four characters ("提交成功") and then nothing until the hold is over; then the connection
// breaks off.
void ReplyStalled(httplib::Response& response, std::shared_ptr<StalledReplies> stalls) {
  constexpr size_t kSentBeforeTheStall = 8;
  response.status = 200;
  response.set_content_provider(std::string_view(kStored).size(), kReplyType,
                                [stalls = std::move(stalls)](size_t, size_t, httplib::DataSink& sink) {
                                  sink.write(kStored, kSentBeforeTheStall);
                                  stalls->Hold();
                                  return false;
                                });
}

void Submit(std::string_view query, const KeyServiceSettings& settings, RecordStore& store,
            const std::shared_ptr<StalledReplies>& stalls, httplib::Response& response) {
  const SubmissionQuery submission = ParseSubmissionQuery(query);
  if (submission.checkValue != settings.checkValue) return Reply(response, 403, kWrongCheckValue);
  if (!submission.record) return Reply(response, 400, kNoRecord);
  if (!store.Append(*submission.record)) return Reply(response, 500, kNotSaved);
  if (stalls->TakeArmed()) return ReplyStalled(response, stalls);
  Reply(response, 200, kStored);
}

}  // namespace

KeyServiceSettings BuildSettings() {
  return {AddressPath(build_settings::kServiceBaseAddress), AddressPath(build_settings::kSubmissionBaseAddress),
          build_settings::kSubmissionCheckValue};
}

// The targets carry raw GBK bytes or GBK percent-escapes, which the library's own decoding of
// paths and parameters would turn into something else; so the raw target is read here.
void AddKeyServiceRoutes(httplib::Server& server, const KeyServiceSettings& settings,
                         std::shared_ptr<RecordStore> store, std::shared_ptr<StalledReplies> stalls) {
  server.set_pre_routing_handler([settings, store = std::move(store), stalls = std::move(stalls)](
                                     const httplib::Request& request, httplib::Response& response) {
    const bool isGet = request.method == "GET";
    if (!isGet && request.method != "HEAD") return httplib::Server::HandlerResponse::Unhandled;
    const RequestTarget target = SplitTarget(request.target);
    const std::string path = PercentDecode(target.path);
    if (path == settings.lookupPagePath) {
      response.set_header("Cache-Control", "no-cache");
      response.set_content(kLookupPage, "text/html; charset=utf-8");
    } else if (isGet && IsSubmissionPage(path, settings.submissionBasePath)) {
      Submit(target.query, settings, *store, stalls, response);
    } else if (isGet && path == kStallNextSubmissionPath) {
      stalls->ArmNext();
      response.set_content("armed", "text/plain");
    } else {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
  });
}

}  // namespace key_service
