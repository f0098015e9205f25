/*
 * Gives checked access to a parsed simdjson document, where a value of the wrong kind becomes a
 * DecodingError that names its place. Each view points to its parent, so no path is built until a
 * failure walks that chain. Objects and arrays pass their own view on as the parent of what they
 * contain, so that view must stay alive and in place while its children are used.
 */
#include "AmbrellCore/coding/JSONValue.h"

namespace ambrell {

using simdjson::dom::element_type;

JSONValue::Kind JSONValue::kind() const {
  switch (element_.type()) {
    case element_type::NULL_VALUE: return Kind::null;
    case element_type::BOOL: return Kind::boolean;
    case element_type::INT64:
    // Covers the unsigned range above the signed 64-bit maximum too, so this kind alone does not
    // promise that the value fits int64_t.
    case element_type::UINT64: return Kind::integer;
    case element_type::DOUBLE: return Kind::number;
    case element_type::STRING: return Kind::string;
    case element_type::ARRAY: return Kind::array;
    case element_type::OBJECT: return Kind::object;
  }
  return Kind::null;
}

std::string_view JSONValue::kindDescription() const {
  switch (kind()) {
    case Kind::null: return "null";
    case Kind::boolean: return "a boolean";
    case Kind::integer:
    case Kind::number: return "a number";
    case Kind::string: return "a string";
    case Kind::array: return "an array";
    case Kind::object: return "an object";
  }
  return "a value";
}

std::string_view JSONValue::string() const {
  std::string_view text;
  if (element_.get_string().get(text) != simdjson::SUCCESS) failExpecting("String");
  return text;
}

bool JSONValue::boolean() const {
  bool flag = false;
  if (element_.get_bool().get(flag) != simdjson::SUCCESS) failExpecting("Bool");
  return flag;
}

JSONObject JSONValue::object() const& {
  simdjson::dom::object object;
  if (element_.get_object().get(object) != simdjson::SUCCESS) failExpecting("an object");
  return JSONObject(*this, object);
}

JSONArray JSONValue::array() const& {
  simdjson::dom::array array;
  if (element_.get_array().get(array) != simdjson::SUCCESS) failExpecting("an array");
  return JSONArray(*this, array);
}

void JSONValue::appendPath(CodingPath& path) const {
  if (!parent_) return;
  // Ancestors go first, so the path reads from the root: for index 2 under "items", the root adds
  // nothing, then come member items and element 2.
  parent_->appendPath(path);
  path.push_back(isIndex_ ? CodingKey::element(index_) : CodingKey::member(std::string(key_)));
}

CodingPath JSONValue::path() const {
  CodingPath path;
  appendPath(path);
  return path;
}

CodingPath JSONValue::pathTo(std::string_view key) const {
  CodingPath path = this->path();
  path.push_back(CodingKey::member(std::string(key)));
  return path;
}

void JSONValue::fail(DecodingError::Kind kind, std::string description) const {
  throw DecodingError(kind, path(), std::move(description));
}

void JSONValue::failExpecting(std::string_view expected) const {
  // Null is tested first because the simdjson getters reject it like any other wrong kind; without
  // this it would be reported as a type mismatch.
  if (isNull()) {
    fail(DecodingError::Kind::valueNotFound,
         "Expected " + std::string(expected) + " value but found null instead.");
  }
  fail(DecodingError::Kind::typeMismatch, "Expected to decode " + std::string(expected) + " but found " +
                                              std::string(kindDescription()) + " instead.");
}

std::optional<JSONValue> JSONObject::find(std::string_view key) const {
  // The document's own copy of the key names the path, so the view never borrows the caller's text.
  std::optional<simdjson::dom::key_value_pair> last;
  for (auto field : object_) {
    // No early exit: in {"a":1,"a":2} the second match overwrites the first, and 2 is returned.
    if (field.key == key) last = field;
  }
  if (!last) return std::nullopt;
  return JSONValue(last->value, value_, last->key);
}

bool JSONObject::contains(std::string_view key) const {
  for (auto field : object_) {
    if (field.key == key) return true;
  }
  return false;
}

}  // namespace ambrell
