#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "AmbrellCore/coding/DecodingError.h"

namespace ambrell {

class JSONObject;
class JSONArray;

// A read-only view of one value of a parsed document, knowing its way from the root so that
// errors can name where they happened. A view borrows both its document and its parent view:
// it lives only for the decoding call that made it, never beyond.
class JSONValue {
 public:
  enum class Kind { null, boolean, integer, number, string, array, object };

  static JSONValue root(simdjson::dom::element element) { return JSONValue(element, nullptr, {}, 0, false); }
  JSONValue(simdjson::dom::element element, const JSONValue* parent, std::string_view key)
      : JSONValue(element, parent, key, 0, false) {}
  JSONValue(simdjson::dom::element element, const JSONValue* parent, std::size_t index)
      : JSONValue(element, parent, {}, index, true) {}

  Kind kind() const;
  bool isNull() const { return element_.is_null(); }
  // "a string", "null", "an object"… for error descriptions.
  std::string_view kindDescription() const;

  // Each accessor fails with a type mismatch for another kind, or value-not-found for null.
  std::string_view string() const;
  bool boolean() const;
  JSONObject object() const&;
  JSONObject object() const&& = delete;  // a child view must not outlive its parent
  JSONArray array() const&;
  JSONArray array() const&& = delete;

  simdjson::dom::element element() const { return element_; }
  CodingPath path() const;
  // Path of a key of this object that is absent.
  CodingPath pathTo(std::string_view key) const;

  [[noreturn]] void fail(DecodingError::Kind kind, std::string description) const;
  // Type mismatch, or value-not-found when this value is null.
  [[noreturn]] void failExpecting(std::string_view expected) const;

 private:
  JSONValue(simdjson::dom::element element, const JSONValue* parent, std::string_view key,
            std::size_t index, bool isIndex)
      : element_(element), parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}
  void appendPath(CodingPath& path) const;

  simdjson::dom::element element_;
  const JSONValue* parent_;
  std::string_view key_;
  std::size_t index_;
  bool isIndex_;
};

class JSONObject {
 public:
  JSONObject(const JSONValue& value, simdjson::dom::object object) : value_(&value), object_(object) {}

  // The value under `key` (the last one when the key repeats), or nothing.
  std::optional<JSONValue> find(std::string_view key) const;
  bool contains(std::string_view key) const;

  // Required: absent fails with key-not-found; null reaches T's own reading.
  template <class T> T required(std::string_view key) const;
  // Optional: absent or null reads as nothing; any other value must read as T.
  template <class T> std::optional<T> optional(std::string_view key) const;

  const JSONValue& value() const { return *value_; }
  simdjson::dom::object raw() const { return object_; }

 private:
  const JSONValue* value_;
  simdjson::dom::object object_;
};

class JSONArray {
 public:
  JSONArray(const JSONValue& value, simdjson::dom::array array) : value_(&value), array_(array) {}

  class Iterator {
   public:
    Iterator(const JSONValue* parent, simdjson::dom::array::iterator it, std::size_t index)
        : parent_(parent), it_(it), index_(index) {}
    JSONValue operator*() const { return JSONValue(*it_, parent_, index_); }
    Iterator& operator++() { ++it_; ++index_; return *this; }
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }

   private:
    const JSONValue* parent_;
    simdjson::dom::array::iterator it_;
    std::size_t index_;
  };

  std::size_t size() const { return array_.size(); }
  Iterator begin() const { return Iterator(value_, array_.begin(), 0); }
  Iterator end() const { return Iterator(value_, array_.end(), 0); }
  const JSONValue& value() const { return *value_; }

 private:
  const JSONValue* value_;
  simdjson::dom::array array_;
};

}  // namespace ambrell
