/*
 * Builds the GBK key record from a song, key and scale, and turns it into the request address for
 * the key service. BuildSubmissionAddress percent-encodes only the record. The base address and
 * the check value are joined to it as given.
 */
#include "submission/key_record.h"

std::string BuildKeyRecord(const std::string& song, const std::string& key, const std::string& scale) {
  std::string record = "\xA1\xB6";  // "《"
  record += song;
  record += "\xA1\xB7- \xBB\xF9\xB5\xF7:(";  // "》- 基调:("
  record += key;
  record += ") - \xD2\xF4\xBD\xD7:";  // ") - 音阶:"
  record += scale;
  record += "</div>";
  return record;
}

namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string PercentEncodeQueryValue(const std::string& bytes) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  // Three bytes per input byte covers the worst case, where every byte becomes %XX, so the loop
  // never grows the buffer.
  encoded.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    // Reading the byte as unsigned keeps bytes of 0x80 and above positive, so both nibbles index
    // kHexDigits within 0 to 15.
    const auto byte = static_cast<unsigned char>(ch);
    if (IsUnreserved(byte)) {
      encoded += ch;
    } else {
      encoded += '%';
      // High nibble first, then low: a space, 0x20, becomes "%20".
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0x0F];
    }
  }
  return encoded;
}

std::string BuildSubmissionAddress(const std::string& submissionBase, const std::string& checkValue,
                                   const std::string& record) {
  // "注册会员帐号.asp?防IE输入验证="
  return submissionBase +
         "\xD7\xA2\xB2\xE1\xBB\xE1\xD4\xB1\xD5\xCA\xBA\xC5.asp?\xB7\xC0IE\xCA\xE4\xC8\xEB\xD1\xE9\xD6\xA4=" +
         checkValue + "&\xD7\xA2\xB2\xE1\xD5\xCA\xBA\xC5=" +  // "&注册帐号="
         PercentEncodeQueryValue(record);
}
