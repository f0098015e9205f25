#pragma once

// What the record tests share: the reader and writer, the fixtures, and the round-trip and failure
// expectations.

#include <gtest/gtest.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "tests/support/Fixtures.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::expectSameJSON;
using tarnwick::test::readFixture;
using Kind = DecodingError::Kind;
