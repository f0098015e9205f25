#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

namespace settings_test {

// Bytes written as hexadecimal pairs separated by spaces ("0A 02 08 01"), as the tests state them.
inline std::string bytesFromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 3) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
  }
  return bytes;
}

inline std::string hexOf(std::string_view bytes) {
  std::string hex;
  for (unsigned char byte : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, hex.empty() ? "%02X" : " %02X", byte);
    hex += pair;
  }
  return hex;
}

// Fills `message` from its text form; throws when the text does not fit the schema.
inline void parseText(std::string_view text, google::protobuf::Message& message) {
  if (!google::protobuf::TextFormat::ParseFromString(std::string(text), &message)) {
    throw std::invalid_argument("text does not fit " + message.GetTypeName() + ": " + std::string(text));
  }
}

}  // namespace settings_test
