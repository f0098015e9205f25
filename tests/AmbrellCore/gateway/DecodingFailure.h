#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "AmbrellCore/coding/JSONDecoder.h"

namespace tarnwick::test {

// The error that reading `json` as T gives; a test failure when it reads.
template <class T>
ambrell::DecodingError decodingFailure(std::string_view json) {
  try {
    ambrell::JSONDecoder().decode<T>(json);
  } catch (const ambrell::DecodingError& error) {
    return error;
  }
  ADD_FAILURE() << "decoded without error: " << json;
  return ambrell::DecodingError(ambrell::DecodingError::Kind::dataCorrupted, {}, "");
}

// Checks kind and path of the error that reading `json` as T gives.
template <class T>
void expectDecodingFailure(std::string_view json, ambrell::DecodingError::Kind kind, std::string_view path) {
  SCOPED_TRACE(std::string(json));
  const ambrell::DecodingError error = decodingFailure<T>(json);
  EXPECT_EQ(ambrell::DecodingError::kindName(error.kind()), ambrell::DecodingError::kindName(kind)) << error.what();
  EXPECT_EQ(error.pathText(), path) << error.what();
}

}  // namespace tarnwick::test
