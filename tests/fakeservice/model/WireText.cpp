#include "tests/fakeservice/model/WireText.h"

#include <cstdio>

#include <boost/json/serialize.hpp>

namespace fakeservice {

std::string wireText(const boost::json::value& value) {
  std::string text = boost::json::serialize(value);
  // Boost.JSON writes the bytes of a text as they are: a surrogate's form is ED, A0-BF, 80-BF, which no
  // well-formed character has, and only a text holds it.
  for (std::size_t at = text.find('\xED'); at != std::string::npos; at = text.find('\xED', at + 1)) {
    if (at + 2 >= text.size()) break;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) continue;
    const unsigned unit = 0xD000u | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", unit);
    text.replace(at, 3, escape, 6);
  }
  return text;
}

}  // namespace fakeservice
