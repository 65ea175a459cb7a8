/*
 * Appends each record as a netstring and a line break, building the entry first and then opening
 * the file in append mode for every call under a mutex, so writes from the server's threads do not
 * interleave.
 */
#include "key_service/record_store.h"

#include <fstream>
#include <string>
#include <utility>

namespace key_service {

RecordStore::RecordStore(std::filesystem::path file) : file_(std::move(file)) {}

bool RecordStore::Append(std::string_view record) {
  const std::string entry = std::to_string(record.size()) + ":" + std::string(record) + ",\n";
  std::lock_guard<std::mutex> lock(mutex_);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace key_service
