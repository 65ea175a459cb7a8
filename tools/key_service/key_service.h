// The stand-in for the key-lookup service: the lookup page at the path of the service's base
// address, and the submission page that keeps the records it receives.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "key_service/record_store.h"

namespace key_service {

struct KeyServiceSettings {
  std::string lookupPagePath;
  // Path that the submission page name follows directly.
  std::string submissionBasePath;
  std::string checkValue;
};

// The addresses and the check value that the program was built with.
KeyServiceSettings BuildSettings();

// The page answers GET and HEAD, the submission GET only; anything else is not found.
void AddKeyServiceRoutes(httplib::Server& server, const KeyServiceSettings& settings,
                         std::shared_ptr<RecordStore> store);

}  // namespace key_service
