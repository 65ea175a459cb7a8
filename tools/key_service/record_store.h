// The file in which the stand-in service keeps every record it receives. Each record is one
// netstring and a line break: its byte count in decimal, ':', its bytes exactly as received
// (GBK, nothing converted or escaped), ',' and '\n'. Line breaks or commas inside a record
// therefore cannot confuse a reader.
#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

namespace key_service {

class RecordStore {
 public:
  explicit RecordStore(std::filesystem::path file);

  // Safe to call from the server's threads at once. False when the file cannot be written.
  bool Append(std::string_view record);

  const std::filesystem::path& File() const { return file_; }

 private:
  std::mutex mutex_;
  std::filesystem::path file_;
};

}  // namespace key_service
