#pragma once

#include <set>
#include <string>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <gtest/gtest.h>

#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/coding/JSONDecoder.h"

namespace tarnwick::test {

namespace detail {

inline void expectSameJSON(const boost::json::value& original, const boost::json::value& written,
                           const std::set<std::string>& skipped, const std::string& path) {
  if (original.is_object() && written.is_object()) {
    const auto& from = original.as_object();
    const auto& to = written.as_object();
    for (const auto& [key, value] : from) {
      const std::string child = path.empty() ? std::string(key) : path + "/" + std::string(key);
      if (skipped.count(child)) continue;
      const auto* copy = to.if_contains(key);
      if (value.is_null()) {
        EXPECT_EQ(copy, nullptr) << "null written back at " << child;
      } else if (!copy) {
        ADD_FAILURE() << "not written back: " << child;
      } else {
        expectSameJSON(value, *copy, skipped, child);
      }
    }
    for (const auto& [key, value] : to) {
      const std::string child = path.empty() ? std::string(key) : path + "/" + std::string(key);
      const auto* source = from.if_contains(key);
      EXPECT_TRUE(source && !source->is_null() && !skipped.count(child)) << "written but never read: " << child;
    }
    return;
  }
  if (original.is_array() && written.is_array()) {
    const auto& from = original.as_array();
    const auto& to = written.as_array();
    ASSERT_EQ(from.size(), to.size()) << "array length at " << path;
    for (std::size_t index = 0; index < from.size(); ++index) {
      const std::string child = path.empty() ? std::to_string(index) : path + "/" + std::to_string(index);
      expectSameJSON(from[index], to[index], skipped, child);
    }
    return;
  }
  if (original.is_string() && written.is_string()) {
    // A date comes back in the writer's own form; it must name the same instant.
    const auto fromDate = ambrell::parseISO8601(std::string(original.as_string()));
    const auto toDate = ambrell::parseISO8601(std::string(written.as_string()));
    if (fromDate && toDate) {
      EXPECT_EQ(*fromDate, *toDate) << "date at " << path;
      return;
    }
  }
  EXPECT_EQ(boost::json::serialize(original), boost::json::serialize(written)) << "value at " << path;
}

}  // namespace detail

// Expects `written` (what a record wrote after reading `original`) to hold every non-null value of
// `original`, dates as the same instant, and nothing else. `skipped` names the keys the record does not
// read, as paths like "user/avatar_decoration_data".
inline void expectSameJSON(const std::string& original, const std::string& written,
                           const std::set<std::string>& skipped = {}) {
  detail::expectSameJSON(boost::json::parse(original), boost::json::parse(written), skipped, "");
}

// Expects reading `json` as T to fail with this kind of error at this path ("d/embeds/0/type").
template <class T>
void expectDecodingError(const std::string& json, ambrell::DecodingError::Kind kind, const std::string& path) {
  SCOPED_TRACE(json);
  try {
    ambrell::JSONDecoder().decode<T>(json);
    ADD_FAILURE() << "read without error";
  } catch (const ambrell::DecodingError& error) {
    EXPECT_EQ(ambrell::DecodingError::kindName(error.kind()), ambrell::DecodingError::kindName(kind)) << error.what();
    EXPECT_EQ(error.pathText(), path) << error.what();
  }
}

}  // namespace tarnwick::test
