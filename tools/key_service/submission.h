// How the stand-in service reads the program's key submissions. The program puts the GBK bytes of
// the page name, the query keys and the record into the request target as they are or
// percent-encoded; the service takes both, and UTF-8 spellings of the page name and keys as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace key_service {

// Decodes %XX escapes into bytes. Everything else stays as it is: '+' is a plus sign (the program
// encodes blanks itself), and a '%' that starts no escape is kept.
std::string PercentDecode(std::string_view text);

// The path of an absolute http address ("/" when it names none); empty when it is not one.
std::string AddressPath(std::string_view address);

struct RequestTarget {
  std::string_view path;
  std::string_view query;
};
RequestTarget SplitTarget(std::string_view target);

// True when a percent-decoded path names the submission page under basePath.
bool IsSubmissionPage(std::string_view decodedPath, std::string_view basePath);

// The two values of a submission query, each percent-decoded; absent when its key is missing.
struct SubmissionQuery {
  std::optional<std::string> checkValue;
  std::optional<std::string> record;
};
SubmissionQuery ParseSubmissionQuery(std::string_view query);

}  // namespace key_service
