#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"

namespace tarnwick::test {

// The error that reading `json` as a T gives; a test failure when it reads.
template <class T>
ambrell::DecodingError decodingError(std::string_view json) {
  try {
    ambrell::JSONDecoder().decode<T>(json);
  } catch (const ambrell::DecodingError& error) {
    return error;
  }
  ADD_FAILURE() << "read without error: " << json;
  return ambrell::DecodingError(ambrell::DecodingError::Kind::dataCorrupted, {}, "");
}

// Reading `json` as a T fails with `kind` at `path` ("d/embeds/0/type").
template <class T>
void expectDecodingError(std::string_view json, ambrell::DecodingError::Kind kind, std::string_view path) {
  const ambrell::DecodingError error = decodingError<T>(json);
  EXPECT_EQ(ambrell::DecodingError::kindName(error.kind()), ambrell::DecodingError::kindName(kind)) << error.what();
  EXPECT_EQ(error.pathText(), path) << error.what();
}

// `json` read as a T and written back.
template <class T>
std::string reencoded(std::string_view json) {
  return ambrell::JSONEncoder().encode(ambrell::JSONDecoder().decode<T>(json));
}

// The text of a file below tests/fixtures/.
inline std::string fixture(std::string_view relativePath) {
  std::ifstream file(std::string(TARNWICK_FIXTURES_DIR) + "/" + std::string(relativePath), std::ios::binary);
  EXPECT_TRUE(file) << "no fixture " << relativePath;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tarnwick::test
