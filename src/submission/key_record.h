#pragma once

#include <array>
#include <string>

// The key record that a correction sends to the key service, and the address that carries it.
// All texts are GBK byte strings.

// Items of the correction window's key list, in the order offered.
inline constexpr std::array<const char*, 12> kKeyItemTexts = {
    "C",
    "D\xC6\xBD\xD0\xD0",  // "D平行"
    "D",
    "E\xC6\xBD\xD0\xD0",  // "E平行"
    "E",
    "F",
    "F\xB7\xE6\xC0\xFB",  // "F锋利"
    "G",
    "A\xC6\xBD\xD0\xD0",  // "A平行"
    "A",
    "B\xC6\xBD\xD0\xD0",  // "B平行"
    "B",
};

// Items of the correction window's scale list, in the order offered.
inline constexpr std::array<const char*, 3> kScaleItemTexts = {
    "Major(\xB4\xF3\xB5\xF7)",              // "Major(大调)"
    "Major(\xD0\xA1\xB5\xF7)",              // "Major(小调)"
    "Chromatic(\xB2\xCA\xC9\xAB\xB5\xF7)",  // "Chromatic(彩色调)"
};

// "《" + song + "》- 基调:(" + key + ") - 音阶:" + scale + "</div>", the fields as given.
std::string BuildKeyRecord(const std::string& song, const std::string& key, const std::string& scale);

// Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); a GBK character becomes the
// %XX of each of its bytes. BuildSubmissionAddress's step; tests reach it too.
std::string PercentEncodeQueryValue(const std::string& bytes);

// submissionBase + "注册会员帐号.asp?防IE输入验证=" + checkValue + "&注册帐号=" + the encoded record.
// The record is the one encoded part, so that a "#", "&" or "=" in a song name reaches the
// service inside the record instead of cutting the address or adding query fields.
std::string BuildSubmissionAddress(const std::string& submissionBase, const std::string& checkValue,
                                   const std::string& record);
