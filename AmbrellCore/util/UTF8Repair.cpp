#include "AmbrellCore/util/UTF8Repair.h"

namespace ambrell {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct SequenceRule {
  int continuationBytes;
  unsigned char secondLow;  // the range of the byte after the lead; later bytes are 80..BF
  unsigned char secondHigh;
};

// The well-formed byte sequences of UTF-8, by lead byte; zero continuation bytes marks a byte that
// never starts a sequence.
constexpr SequenceRule ruleFor(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0, 0, 0};
}

}  // namespace

std::string replacingInvalidUTF8(std::string_view bytes) {
  std::string repaired;
  repaired.reserve(bytes.size() + 8);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      repaired += static_cast<char>(lead);
      ++i;
      continue;
    }
    const SequenceRule rule = ruleFor(lead);
    std::size_t end = i + 1;
    int matched = 0;
    unsigned char low = rule.secondLow;
    unsigned char high = rule.secondHigh;
    while (matched < rule.continuationBytes && end < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[end]);
      if (next < low || next > high) break;
      ++matched;
      ++end;
      low = 0x80;
      high = 0xBF;
    }
    if (rule.continuationBytes > 0 && matched == rule.continuationBytes) {
      repaired.append(bytes.substr(i, end - i));
    } else {
      repaired += kReplacement;
    }
    i = end;
  }
  return repaired;
}

}  // namespace ambrell
