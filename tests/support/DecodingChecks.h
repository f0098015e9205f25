#pragma once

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

// `json` read as a T and written back.
template <class T>
std::string reencoded(std::string_view json) {
  return ambrell::JSONEncoder().encode(ambrell::JSONDecoder().decode<T>(json));
}

}  // namespace tarnwick::test
