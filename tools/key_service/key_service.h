// The stand-in for the key-lookup service: the lookup page at the path of the service's base
// address, the submission page that keeps the records it receives, and a way to make it stall.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "key_service/record_store.h"
#include "key_service/stalled_replies.h"

namespace key_service {

struct KeyServiceSettings {
  std::string lookupPagePath;
  // Path that the submission page name follows directly.
  std::string submissionBasePath;
  std::string checkValue;
};

// The addresses and the check value that the program was built with.
KeyServiceSettings BuildSettings();

// A GET of this path arms `stalls` for the next submission.
inline constexpr char kStallNextSubmissionPath[] = "/stall-next-submission";

// The page answers GET and HEAD, the submission and the stall path GET only; anything else is not
// found.
void AddKeyServiceRoutes(httplib::Server& server, const KeyServiceSettings& settings,
                         std::shared_ptr<RecordStore> store, std::shared_ptr<StalledReplies> stalls);

}  // namespace key_service
