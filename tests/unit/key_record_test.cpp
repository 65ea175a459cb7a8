/*
 * Tests the GBK text and addresses used for submission. BuildKeyRecord places a title, a key text
 * and a scale text among fixed bytes and ends the record with "</div>". PercentEncodeQueryValue
 * escapes every byte except the unreserved ones. BuildSubmissionAddress appends fixed page and
 * field bytes to a base, followed by the given value and the encoded record. The expected strings
 * are written byte by byte, and the key and scale item tables are checked in order.
 */
#include "submission/key_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

// Takes ints so that bytes above 0x7F can be listed plainly; each value is narrowed to a char.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) {
    bytes += static_cast<char>(value);
  }
  return bytes;
}

TEST(BuildKeyRecord, GivesTheGbkBytesOfTheRecord) {
  // 《Song》- 基调:(C) - 音阶:Major(大调)</div>
  const std::string expected =
      Bytes({0xA1, 0xB6, 'S',  'o',  'n',  'g',  0xA1, 0xB7, '-',  ' ',  0xBB, 0xF9, 0xB5, 0xF7, ':',
             '(',  'C',  ')',  ' ',  '-',  ' ',  0xD2, 0xF4, 0xBD, 0xD7, ':',  'M',  'a',  'j',  'o',
             'r',  '(',  0xB4, 0xF3, 0xB5, 0xF7, ')',  '<',  '/',  'd',  'i',  'v',  '>'});
  EXPECT_EQ(BuildKeyRecord("Song", "C", kScaleItemTexts[0]), expected);
}

TEST(BuildKeyRecord, LeavesEmptyPlacesAndKeepsFieldsAsGiven) {
  // 《》- 基调:() - 音阶:</div>
  const std::string empty = Bytes({0xA1, 0xB6, 0xA1, 0xB7, '-',  ' ',  0xBB, 0xF9, 0xB5, 0xF7, ':', '(', ')', ' ',
                                   '-',  ' ',  0xD2, 0xF4, 0xBD, 0xD7, ':',  '<',  '/',  'd',  'i', 'v', '>'});
  // Empty fields still leave every fixed byte in place.
  EXPECT_EQ(BuildKeyRecord("", "", ""), empty);

  // Blanks, markup and brackets in the fields go in unchanged, in their places.
  const std::string record = BuildKeyRecord(" <b>S\xA1\xB7 ", "", "x");
  EXPECT_EQ(record, Bytes({0xA1, 0xB6}) + " <b>S\xA1\xB7 " +
                        Bytes({0xA1, 0xB7, '-',  ' ',  0xBB, 0xF9, 0xB5, 0xF7, ':', '(', ')', ' ', '-',
                               ' ',  0xD2, 0xF4, 0xBD, 0xD7, ':',  'x',  '<',  '/', 'd', 'i', 'v', '>'}));
}

TEST(PercentEncodeQueryValue, KeepsOnlyUnreservedBytes) {
  // Space becomes %20, not '+'. Hex digits are uppercase, and each byte is escaped on its own.
  EXPECT_EQ(PercentEncodeQueryValue(""), "");
  EXPECT_EQ(PercentEncodeQueryValue("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(PercentEncodeQueryValue("a b+c%d#e&f=g/h?i"), "a%20b%2Bc%25d%23e%26f%3Dg%2Fh%3Fi");
  EXPECT_EQ(PercentEncodeQueryValue(std::string("\0\x7F\x80\xAB\xFF", 5)), "%00%7F%80%AB%FF");
  EXPECT_EQ(PercentEncodeQueryValue("\xB8\xE8"), "%B8%E8");  // "歌"
}

TEST(PercentEncodeQueryValue, EveryByteRoundTrips) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    all += static_cast<char>(byte);
  }
  const std::string encoded = PercentEncodeQueryValue(all);

  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%') {
      // Makes sure two characters follow the '%' before they are read.
      ASSERT_LE(i + 2, encoded.size() - 1);
      const std::string hex = encoded.substr(i + 1, 2);
      ASSERT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
      decoded += static_cast<char>(std::stoi(hex, nullptr, 16));
      i += 2;
    } else {
      decoded += encoded[i];
    }
  }
  EXPECT_EQ(decoded, all);
  // 66 unreserved bytes stay, the other 190 take three characters each.
  EXPECT_EQ(encoded.size(), 66u + 190u * 3u);
}

TEST(BuildSubmissionAddress, EncodesTheRecordWholeAndNothingElse) {
  // The title's "#", "&" and "=" must come out as %23, %26 and %3D, or they would split the query.
  const std::string record = BuildKeyRecord("A#B&C=D \xB8\xE8", kKeyItemTexts[6], kScaleItemTexts[2]);
  // http://127.0.0.1:38471/注册会员帐号.asp?防IE输入验证=VT&注册帐号=《A#B&C=D 歌》- 基调:(F锋利)
  // - 音阶:Chromatic(彩色调)</div>, the record encoded.
  const std::string expected =
      "http://127.0.0.1:38471/"
      "\xD7\xA2\xB2\xE1\xBB\xE1\xD4\xB1\xD5\xCA\xBA\xC5.asp?\xB7\xC0IE\xCA\xE4\xC8\xEB\xD1\xE9\xD6\xA4="
      "VT&\xD7\xA2\xB2\xE1\xD5\xCA\xBA\xC5="
      "%A1%B6A%23B%26C%3DD%20%B8%E8%A1%B7-%20%BB%F9%B5%F7%3A%28F%B7%E6%C0%FB%29%20-%20%D2%F4%BD%D7%3A"
      "Chromatic%28%B2%CA%C9%AB%B5%F7%29%3C%2Fdiv%3E";
  // The base is copied without encoding, and "VT" fills the first field as given.
  const std::string address = BuildSubmissionAddress("http://127.0.0.1:38471/", "VT", record);
  EXPECT_EQ(address, expected);
  // The address holds exactly the one "#"-free query with its two fields.
  EXPECT_EQ(address.find('#'), std::string::npos);
  // The address has one "&" between the two fields and one "=" in each of them.
  EXPECT_EQ(std::count(address.begin(), address.end(), '&'), 1);
  EXPECT_EQ(std::count(address.begin(), address.end(), '='), 2);
}

TEST(BuildSubmissionAddress, EmptyBaseAndRecordLeaveThePageAndKeys) {
  // With both empty, the output starts directly with the page bytes and ends with the second
  // field's "=".
  EXPECT_EQ(BuildSubmissionAddress("", "VT", ""),
            "\xD7\xA2\xB2\xE1\xBB\xE1\xD4\xB1\xD5\xCA\xBA\xC5.asp?\xB7\xC0IE\xCA\xE4\xC8\xEB\xD1\xE9"
            "\xD6\xA4=VT&\xD7\xA2\xB2\xE1\xD5\xCA\xBA\xC5=");
}

TEST(CorrectionWindowItems, KeyItemsInOrder) {
  const std::string pingXing = Bytes({0xC6, 0xBD, 0xD0, 0xD0});  // "平行"
  const std::string expected[] = {
      "C", "D" + pingXing, "D", "E" + pingXing, "E", "F", "F" + Bytes({0xB7, 0xE6, 0xC0, 0xFB}),  // "F锋利"
      "G", "A" + pingXing, "A", "B" + pingXing, "B"};
  // Stops before the loop so that a longer table cannot index past expected.
  ASSERT_EQ(kKeyItemTexts.size(), std::size(expected));
  for (size_t i = 0; i < kKeyItemTexts.size(); ++i) {
    EXPECT_EQ(kKeyItemTexts[i], expected[i]) << "key item " << i;
  }
}

TEST(CorrectionWindowItems, ScaleItemsInOrder) {
  const std::string expected[] = {
      "Major(" + Bytes({0xB4, 0xF3, 0xB5, 0xF7}) + ")",                  // 大调
      "Major(" + Bytes({0xD0, 0xA1, 0xB5, 0xF7}) + ")",                  // 小调
      "Chromatic(" + Bytes({0xB2, 0xCA, 0xC9, 0xAB, 0xB5, 0xF7}) + ")",  // 彩色调
  };
  // Three scale items, compared byte for byte in order.
  ASSERT_EQ(kScaleItemTexts.size(), std::size(expected));
  for (size_t i = 0; i < kScaleItemTexts.size(); ++i) {
    EXPECT_EQ(kScaleItemTexts[i], expected[i]) << "scale item " << i;
  }
}

}  // namespace
