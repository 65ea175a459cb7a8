// The stand-in key service: how it reads the program's requests, the service on a loopback port,
// and the program as the run script starts and stops it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "key_service/key_service.h"
#include "key_service/submission.h"

namespace key_service {
namespace {

// Each name and key has a GBK and a UTF-8 spelling, because the service accepts either.
constexpr char kPageNameGbk[] = "\xD7\xA2\xB2\xE1\xBB\xE1\xD4\xB1\xD5\xCA\xBA\xC5.asp";  // "注册会员帐号.asp"
constexpr char kPageNameUtf8[] = "\xE6\xB3\xA8\xE5\x86\x8C\xE4\xBC\x9A\xE5\x91\x98\xE5\xB8\x90\xE5\x8F\xB7.asp";
constexpr char kCheckKeyGbk[] = "\xB7\xC0IE\xCA\xE4\xC8\xEB\xD1\xE9\xD6\xA4";  // "防IE输入验证"
constexpr char kCheckKeyUtf8[] = "\xE9\x98\xB2IE\xE8\xBE\x93\xE5\x85\xA5\xE9\xAA\x8C\xE8\xAF\x81";
constexpr char kRecordKeyGbk[] = "\xD7\xA2\xB2\xE1\xD5\xCA\xBA\xC5";  // "注册帐号"
constexpr char kRecordKeyUtf8[] = "\xE6\xB3\xA8\xE5\x86\x8C\xE5\xB8\x90\xE5\x8F\xB7";

// "《晴天》- 基调:(F锋利) - 音阶:Major(大调)</div>", as the program builds it.
constexpr char kRecord[] =
    "\xA1\xB6\xC7\xE7\xCC\xEC\xA1\xB7- \xBB\xF9\xB5\xF7:(F\xB7\xE6\xC0\xFB) - "
    "\xD2\xF4\xBD\xD7:Major(\xB4\xF3\xB5\xF7)</div>";
// "《A#B&C 100%+》- 基调:() - 音阶:</div>": bytes that mean something in a query.
constexpr char kAwkwardRecord[] =
    "\xA1\xB6"
    "A#B&C 100%+\xA1\xB7- \xBB\xF9\xB5\xF7:() - \xD2\xF4\xBD\xD7:</div>";
// "《晴天》</div>": no blank, so it can travel unencoded in a request line.
constexpr char kBlanklessRecord[] = "\xA1\xB6\xC7\xE7\xCC\xEC\xA1\xB7</div>";

constexpr char kStoredReply[] =
    "\xCC\xE1\xBD\xBB\xB3\xC9\xB9\xA6\xA3\xAC\xB8\xD0\xD0\xBB\xC4\xFA\xB5\xC4\xB7\xB4\xC0\xA1\xA3\xA1";  // "提交成功，感谢您的反馈！"
constexpr char kWrongCheckReply[] =
    "\xD1\xE9\xD6\xA4\xC2\xEB\xB2\xBB\xB6\xD4\xA3\xAC\xCE\xB4\xC4\xDC\xCC\xE1\xBD\xBB\xA1\xA3";  // "验证码不对，未能提交。"

// What the program's HTTP client does: every byte outside the unreserved set as %XX.
std::string PercentEncodeAll(std::string_view bytes) {
  std::string encoded;
  for (const unsigned char byte : bytes) {
    if (std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      encoded.push_back(static_cast<char>(byte));
    } else {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      encoded += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return encoded;
}

// Builds an entry in the store file's format, so tests can predict the file byte for byte: "ab"
// gives "2:ab,\n", and the empty record gives "0:,\n".
std::string Netstring(std::string_view record) {
  return std::to_string(record.size()) + ":" + std::string(record) + ",\n";
}

// A missing file gives the empty string, because the failed stream yields no characters.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process id and the name keep concurrent runs and tests apart. Removing the file first means
// every test starts with no store, which RefusesWhatIsNotASubmissionAndStoresNothing relies on.
std::filesystem::path FreshTemporaryFile(const std::string& name) {
  const auto path =
      std::filesystem::temp_directory_path() / ("vltn-key-service-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove(path);
  return path;
}

// The cases expect hex digits in either case to decode, '+' to stay '+', malformed or cut-off
// escapes and %u forms to stay as written, and a single pass, so "%2523" gives "%23".
TEST(PercentDecode, DecodesEscapesAndKeepsEverythingElse) {
  const struct {
    std::string_view encoded;
    std::string_view decoded;
  } cases[] = {
      {"plain", "plain"}, {"%41%4a%4A", "AJJ"}, {"%A1%B6", "\xA1\xB6"}, {"a+b", "a+b"}, {"100%", "100%"},
      {"%zz%4", "%zz%4"}, {"%u4E2D", "%u4E2D"}, {"%2523", "%23"},       {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.encoded), c.decoded) << c.encoded;
}

// Only http addresses have a path here: a missing path counts as "/", query and fragment are
// dropped, and https or empty input gives "".
TEST(AddressPath, IsThePathOfAnHttpAddress) {
  const struct {
    std::string_view address;
    std::string_view path;
  } cases[] = {
      {"http://127.0.0.1:38471/lookup.html", "/lookup.html"},
      {"http://127.0.0.1:38471/", "/"},
      {"http://example.org", "/"},
      {"http://example.org/keys/page.html?x=1#song", "/keys/page.html"},
      {"https://example.org/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressPath(c.address), c.path) << c.address;
}

// The page name must follow the base path directly and end the path; a deeper folder or a trailing
// character does not match.
TEST(SubmissionPage, IsTheGbkOrUtf8PageNameUnderTheBasePath) {
  EXPECT_TRUE(IsSubmissionPage(std::string("/") + kPageNameGbk, "/"));
  EXPECT_TRUE(IsSubmissionPage(std::string("/") + kPageNameUtf8, "/"));
  EXPECT_TRUE(IsSubmissionPage(std::string("/keys/") + kPageNameGbk, "/keys/"));
  EXPECT_FALSE(IsSubmissionPage(std::string("/keys/") + kPageNameGbk, "/"));
  EXPECT_FALSE(IsSubmissionPage(std::string("/") + kPageNameGbk + "x", "/"));
  EXPECT_FALSE(IsSubmissionPage("/lookup.html", "/"));
}

// The expected value is a std::optional, so an empty value ("empty record") stays distinct from an
// absent key ("no record"), and a repeated key keeps its first value.
TEST(SubmissionQuery, ReadsBothValuesInEitherSpellingRawOrEncoded) {
  const std::string record = kAwkwardRecord;
  const struct {
    const char* name;
    std::string query;
    std::optional<std::string> checkValue;
    std::optional<std::string> record;
  } cases[] = {
      {"raw GBK keys", std::string(kCheckKeyGbk) + "=VT&" + kRecordKeyGbk + "=" + kBlanklessRecord, "VT",
       kBlanklessRecord},
      {"encoded GBK",
       PercentEncodeAll(kCheckKeyGbk) + "=VT&" + PercentEncodeAll(kRecordKeyGbk) + "=" + PercentEncodeAll(record), "VT",
       record},
      {"encoded UTF-8 keys",
       PercentEncodeAll(kCheckKeyUtf8) + "=VT&" + PercentEncodeAll(kRecordKeyUtf8) + "=" + PercentEncodeAll(record),
       "VT", record},
      {"empty record", std::string(kCheckKeyGbk) + "=VT&" + kRecordKeyGbk + "=", "VT", ""},
      {"no record", std::string(kCheckKeyGbk) + "=VT", "VT", std::nullopt},
      {"first of each wins",
       std::string(kCheckKeyGbk) + "=AB&" + kCheckKeyGbk + "=VT&" + kRecordKeyGbk + "=1&" + kRecordKeyGbk + "=2", "AB",
       "1"},
      {"other keys ignored", std::string("x=1&") + kRecordKeyGbk + "=r&y", std::nullopt, "r"},
      {"nothing", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const SubmissionQuery parsed = ParseSubmissionQuery(c.query);
    EXPECT_EQ(parsed.checkValue, c.checkValue) << c.name;
    EXPECT_EQ(parsed.record, c.record) << c.name;
  }
}

// The service with its routes on a free loopback port, in this process.
class KeyServiceTest : public testing::Test {
 protected:
  // Each test gets its own store file, named after the test. The port is chosen by the system. The
  // wait loop returns only once the server runs, because stop() in TearDown has no effect before
  // that.
  void SetUp() override {
    store_ = FreshTemporaryFile(testing::UnitTest::GetInstance()->current_test_info()->name());
    AddKeyServiceRoutes(server_, BuildSettings(), std::make_shared<RecordStore>(store_), stalls_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serving_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // EndAll comes before stop so that a thread still held by a stalled reply returns at once;
  // without it, join could wait out the ten-second hold.
  void TearDown() override {
    stalls_->EndAll();
    server_.stop();
    if (serving_.joinable()) serving_.join();
    std::filesystem::remove(store_);
  }

  // Sends the target's bytes exactly as given.
  httplib::Result Get(const std::string& target, const char* method = "GET") {
    httplib::Client client("127.0.0.1", port_);
    client.set_url_encode(false);
    httplib::Request request;
    request.method = method;
    request.path = target;
    return client.send(request);
  }

  // The check value goes in as it is, and everything else is fully percent-encoded.
  std::string SubmissionTarget(const std::string& checkValue, const std::string& record) {
    return "/" + PercentEncodeAll(kPageNameGbk) + "?" + PercentEncodeAll(kCheckKeyGbk) + "=" + checkValue + "&" +
           PercentEncodeAll(kRecordKeyGbk) + "=" + PercentEncodeAll(record);
  }

  // The ten-second hold is longer than the one-second read time-out of the stall test, so the
  // client is the one to give up.
  std::shared_ptr<StalledReplies> stalls_ = std::make_shared<StalledReplies>(std::chrono::seconds(10));
  httplib::Server server_;
  std::thread serving_;
  int port_ = 0;
  std::filesystem::path store_;
};

TEST_F(KeyServiceTest, ServesTheLookupPageInStandardsMode) {
  const auto result = Get(BuildSettings().lookupPagePath);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const std::string& page = result->body;
  // rfind at position 0 checks that the page starts with the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">"), std::string::npos);
  EXPECT_NE(page.find("hashchange"), std::string::npos);
  EXPECT_NE(page.find("\"Tune\""), std::string::npos);
  // The WebBrowser control runs ES5 only.
  for (const char* newer : {"=>", "`", "let ", "const ", "class "})
    EXPECT_EQ(page.find(newer), std::string::npos) << newer;

  // The lookup page also answers HEAD, unlike the submission page.
  const auto head = Get(BuildSettings().lookupPagePath, "HEAD");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
}

TEST_F(KeyServiceTest, StoresEachSubmittedRecordByteForByteAndAnswersInGbk) {
  const std::string check = build_settings::kSubmissionCheckValue;
  const struct {
    const char* name;
    std::string target;
    std::string record;
  } cases[] = {
      {"percent-encoded GBK", SubmissionTarget(check, kRecord), kRecord},
      {"raw GBK",
       std::string("/") + kPageNameGbk + "?" + kCheckKeyGbk + "=" + check + "&" + kRecordKeyGbk + "=" +
           kBlanklessRecord,
       kBlanklessRecord},
      {"'#', '&', '%' and '+' encoded", SubmissionTarget(check, kAwkwardRecord), kAwkwardRecord},
      {"UTF-8 page and keys",
       "/" + PercentEncodeAll(kPageNameUtf8) + "?" + PercentEncodeAll(kCheckKeyUtf8) + "=" + check + "&" +
           PercentEncodeAll(kRecordKeyUtf8) + "=" + PercentEncodeAll(kRecord),
       kRecord},
      {"empty record", SubmissionTarget(check, ""), ""},
  };
  // Grows by one netstring per case. The file is compared after each request, so every submission
  // appends exactly one entry in order.
  std::string expectedStore;
  for (const auto& c : cases) {
    const auto result = Get(c.target);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, 200) << c.name;
    EXPECT_EQ(result->body, kStoredReply) << c.name;
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/plain; charset=gbk") << c.name;
    expectedStore += Netstring(c.record);
    EXPECT_EQ(FileBytes(store_), expectedStore) << c.name;
  }
}

TEST_F(KeyServiceTest, RefusesWhatIsNotASubmissionAndStoresNothing) {
  const std::string check = build_settings::kSubmissionCheckValue;
  // Picks a value that differs from the build's check value, whatever that value is.
  const std::string wrongCheck = check == "ZZ" ? "YY" : "ZZ";
  const auto wrong = Get(SubmissionTarget(wrongCheck, kRecord));
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 403);
  EXPECT_EQ(wrong->body, kWrongCheckReply);

  const auto noRecord = Get("/" + PercentEncodeAll(kPageNameGbk) + "?" + PercentEncodeAll(kCheckKeyGbk) + "=" + check);
  ASSERT_TRUE(noRecord);
  EXPECT_EQ(noRecord->status, 400);

  // HEAD on the submission page falls through to 404, because submissions are taken on GET only.
  const auto head = Get(SubmissionTarget(check, kRecord), "HEAD");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 404);

  const auto elsewhere = Get("/other.asp?x=1");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->status, 404);

  // No request reached RecordStore::Append, so the file was never created.
  EXPECT_FALSE(std::filesystem::exists(store_));
}

// A client's time-out tried against the service: once armed, the next reply gives its first
// bytes and then nothing, the record kept as ever; the one after is whole again.
TEST_F(KeyServiceTest, AnArmedStallHoldsTheNextReplyAfterItsFirstBytes) {
  const auto armed = Get(kStallNextSubmissionPath);
  ASSERT_TRUE(armed);
  EXPECT_EQ(armed->status, 200);

  httplib::Client client("127.0.0.1", port_);
  client.set_url_encode(false);
  // The one-second read time-out is well under the ten-second hold, so the request ends in failure
  // after about one second.
  client.set_read_timeout(1, 0);
  std::string received;
  const auto start = std::chrono::steady_clock::now();
  const auto stalled = client.Get(SubmissionTarget(build_settings::kSubmissionCheckValue, kRecord),
                                  [&](const char* data, size_t length) {
                                    received.append(data, length);
                                    return true;
                                  });
  EXPECT_FALSE(stalled);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // The service sends exactly the first eight bytes of the reply before it holds.
  EXPECT_EQ(received, std::string(kStoredReply, 8));  // "提交成功"
  // The record is stored before the reply stalls.
  EXPECT_EQ(FileBytes(store_), Netstring(kRecord));

  // TakeArmed used up the one arming, so this reply comes whole. The held thread stays held until
  // TearDown calls EndAll.
  const auto whole = Get(SubmissionTarget(build_settings::kSubmissionCheckValue, kRecord));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->body, kStoredReply);
}

// The program itself, as tools/key-service.sh runs it: it names its port, serves, and ends
// cleanly with exit code 0 on either signal.
TEST(KeyServiceProgram, ServesUntilSignalledAndEndsCleanly) {
  // Both end signals are tried, each against a fresh store file.
  for (const int endSignal : {SIGTERM, SIGINT}) {
    const auto store = FreshTemporaryFile("program-" + std::to_string(endSignal));
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child's standard output goes into the pipe, and both pipe ends are then closed in the
      // child. If execl fails, _exit(127) ends the child without running the parent's exit
      // handlers.
      dup2(output[1], STDOUT_FILENO);
      close(output[0]);
      close(output[1]);
      execl(KEY_SERVICE_PROGRAM, KEY_SERVICE_PROGRAM, "--port", "0", "--store", store.c_str(), nullptr);
      _exit(127);
    }
    // With the parent's write end closed, the read sees end-of-file if the child ends without
    // writing.
    close(output[1]);

    std::string firstLine;
    pollfd readable{output[0], POLLIN, 0};
    char byte;
    // Reads one byte at a time up to the first line break. Each byte gets up to ten seconds, and
    // the loop stops early on end-of-file or time-out.
    while (firstLine.find('\n') == std::string::npos && poll(&readable, 1, 10000) == 1 &&
           read(output[0], &byte, 1) == 1) {
      firstLine.push_back(byte);
    }
    close(output[0]);
    const size_t portAt = firstLine.find("127.0.0.1:");
    ASSERT_NE(portAt, std::string::npos) << firstLine;
    const int port = std::stoi(firstLine.substr(portAt + 10));

    httplib::Client client("127.0.0.1", port);
    const auto page = client.Get(BuildSettings().lookupPagePath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The page request above used default encoding; encoding is turned off only for the raw
    // submission target.
    client.set_url_encode(false);
    const auto submitted = client.Get("/" + PercentEncodeAll(kPageNameGbk) + "?" + PercentEncodeAll(kCheckKeyGbk) +
                                      "=" + build_settings::kSubmissionCheckValue + "&" +
                                      PercentEncodeAll(kRecordKeyGbk) + "=" + PercentEncodeAll(kRecord));
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->body, kStoredReply);

    ASSERT_EQ(kill(child, endSignal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Expects a normal exit with status 0, not death by the signal, which the program's sigwait
    // handling provides.
    EXPECT_TRUE(WIFEXITED(status)) << "signal " << endSignal;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << endSignal;
    EXPECT_EQ(FileBytes(store), Netstring(kRecord));
    std::filesystem::remove(store);
  }
}

}  // namespace
}  // namespace key_service
