/*
 * Encodes the user settings from readable JSON into protobuf bytes, and merges a client's partial
 * settings into stored ones. Encoding works from the inside out: each helper returns the bytes of
 * one nested message, and its caller wraps them as a length-delimited field. Input of the wrong
 * shape ends in std::invalid_argument with the offending key named. Merging never decodes the
 * values; it moves whole top-level fields about, so fields that the encoder doesn't know survive.
 */
#include "tests/fakeservice/model/UserSettingsProto.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include <boost/json.hpp>

#include "tests/fakeservice/model/ProtoWire.h"
#include "tests/fakeservice/model/Snowflake.h"

namespace fakeservice {

namespace json = boost::json;

namespace {

// Root field numbers and the numbers inside the messages written here.
enum RootField { versionsField = 1, statusField = 11, guildFoldersField = 14 };

[[noreturn]] void fail(const std::string& what) {
  throw std::invalid_argument("settings: " + what);
}

// Turns a misspelt key into an error instead of a setting that is silently missing.
void allowOnly(const json::object& object, const std::set<std::string_view>& keys, const std::string& where) {
  for (const auto& member : object)
    if (!keys.contains(member.key())) fail("unknown key \"" + std::string(member.key()) + "\" in " + where);
}

const json::object& objectOf(const json::value& value, const std::string& where) {
  if (!value.is_object()) fail(where + " must be an object");
  return value.get_object();
}

std::string textOf(const json::value& value, const std::string& where) {
  if (!value.is_string()) fail(where + " must be a string");
  return std::string(value.get_string());
}

// Boost.JSON parses an integer as int64 when it fits and as uint64 only above that, so both kinds
// have to be accepted.
uint64_t unsignedOf(const json::value& value, const std::string& where) {
  if (value.is_uint64()) return value.get_uint64();
  if (value.is_int64() && value.get_int64() >= 0) return uint64_t(value.get_int64());
  fail(where + " must be a non-negative integer");
}

// A uint64 is taken only up to INT64_MAX, so the cast keeps its value.
int64_t signedOf(const json::value& value, const std::string& where) {
  if (value.is_int64()) return value.get_int64();
  if (value.is_uint64() && value.get_uint64() <= uint64_t(INT64_MAX)) return int64_t(value.get_uint64());
  fail(where + " must be a 64-bit integer");
}

// Ids must be JSON strings; a bare number is refused by textOf.
uint64_t idOf(const json::value& value, const std::string& where) {
  const auto id = snowflake::parse(textOf(value, where));
  if (!id) fail(where + " must be a decimal id");
  return *id;
}

// A wrapper message of the well-known types: present, with its value written only when it is
// not the default.
std::string stringWrapper(const std::string& text) {
  ProtoWriter wrapper;
  if (!text.empty()) wrapper.bytesField(1, text);
  return wrapper.bytes();
}

// Zero gives an empty wrapper, which the caller still writes as a field of length 0. That is how
// "set to 0" differs from "not set".
std::string varintWrapper(uint64_t value) {
  ProtoWriter wrapper;
  if (value != 0) wrapper.varintField(1, value);
  return wrapper.bytes();
}

std::string versions(const json::object& object) {
  allowOnly(object, {"client_version", "server_version", "data_version"}, "versions");
  ProtoWriter message;
  int number = 1;
  // The order of the keys is the order of the field numbers: client_version is 1, server_version 2
  // and data_version 3.
  for (const char* key : {"client_version", "server_version", "data_version"}) {
    if (const auto* value = object.if_contains(key)) {
      const uint64_t version = unsignedOf(*value, key);
      if (version != 0) message.varintField(number, version);
    }
    // Counts absent keys too, or the ones after them would get the wrong number.
    ++number;
  }
  return message.bytes();
}

// A plain string is short for an object with only "text". Empty text and zero values are left out,
// so "" and {} both give an empty message, which statusSettings still writes as a present field.
std::string customStatus(const json::value& value) {
  ProtoWriter message;
  if (value.is_string()) {
    const std::string text(value.get_string());
    if (!text.empty()) message.bytesField(1, text);
    return message.bytes();
  }
  const auto& object = objectOf(value, "custom_status");
  allowOnly(object, {"text", "emoji_id", "emoji_name", "expires_at_ms"}, "custom_status");
  if (const auto* text = object.if_contains("text"); text && !textOf(*text, "text").empty())
    message.bytesField(1, textOf(*text, "text"));
  if (const auto* emoji = object.if_contains("emoji_id"); emoji && idOf(*emoji, "emoji_id") != 0)
    message.fixed64Field(2, idOf(*emoji, "emoji_id"));
  if (const auto* name = object.if_contains("emoji_name"); name && !textOf(*name, "emoji_name").empty())
    message.bytesField(3, textOf(*name, "emoji_name"));
  if (const auto* expiry = object.if_contains("expires_at_ms"); expiry && unsignedOf(*expiry, "expires_at_ms") != 0)
    message.fixed64Field(4, unsignedOf(*expiry, "expires_at_ms"));
  return message.bytes();
}

// The three keys lie flat in the settings JSON but share one message here. Unknown keys are not
// checked at this point, because the object is the whole settings and encodeUserSettings has
// checked it.
std::string statusSettings(const json::object& settings) {
  ProtoWriter message;
  if (const auto* status = settings.if_contains("status")) message.bytesField(1, stringWrapper(textOf(*status, "status")));
  if (const auto* custom = settings.if_contains("custom_status")) message.bytesField(2, customStatus(*custom));
  if (const auto* game = settings.if_contains("show_current_game")) {
    if (!game->is_bool()) fail("show_current_game must be a boolean");
    // false is written as 1A 00, a present but empty wrapper; true becomes 1A 02 08 01.
    message.bytesField(3, varintWrapper(game->get_bool() ? 1 : 0));
  }
  return message.bytes();
}

// The id, name and color go into wrappers, so a folder can hold an empty name or color 0 and still
// differ from one that has none.
std::string guildFolder(const json::object& folder) {
  allowOnly(folder, {"id", "name", "color", "guild_ids"}, "a guild folder");
  ProtoWriter message;
  std::vector<uint64_t> guildIDs;
  if (const auto* ids = folder.if_contains("guild_ids")) {
    if (!ids->is_array()) fail("guild_ids must be an array");
    for (const auto& id : ids->get_array()) guildIDs.push_back(idOf(id, "a guild id"));
  }
  // An empty list is left out, as a packed field with no values means the same as no field.
  if (!guildIDs.empty()) message.packedFixed64Field(1, guildIDs);
  // A folder id may be negative: -1 is cast to 2^64 - 1 and takes ten varint bytes, the way
  // protobuf writes a negative int64.
  if (const auto* id = folder.if_contains("id")) message.bytesField(2, varintWrapper(uint64_t(signedOf(*id, "id"))));
  if (const auto* name = folder.if_contains("name")) message.bytesField(3, stringWrapper(textOf(*name, "name")));
  if (const auto* color = folder.if_contains("color")) message.bytesField(4, varintWrapper(unsignedOf(*color, "color")));
  return message.bytes();
}

std::string guildFolders(const json::value& value) {
  if (!value.is_array()) fail("guild_folders must be an array");
  ProtoWriter message;
  // Each folder is another occurrence of field 1, so the array's order is kept on the wire.
  for (const auto& folder : value.get_array()) message.bytesField(1, guildFolder(objectOf(folder, "a guild folder")));
  return message.bytes();
}

}  // namespace

// Writes the root fields in the order 1, 11, 14, the same ascending order that applySettingsPatch
// produces. Settings without keys give empty bytes, which is a valid message.
std::string encodeUserSettings(const json::object& settings) {
  allowOnly(settings, {"versions", "status", "custom_status", "show_current_game", "guild_folders"}, "the settings");
  ProtoWriter root;
  if (const auto* value = settings.if_contains("versions")) root.bytesField(versionsField, versions(objectOf(*value, "versions")));
  // Any one of the three keys brings the status field into being; the others are then simply
  // absent inside it.
  if (settings.contains("status") || settings.contains("custom_status") || settings.contains("show_current_game"))
    root.bytesField(statusField, statusSettings(settings));
  if (const auto* value = settings.if_contains("guild_folders")) root.bytesField(guildFoldersField, guildFolders(*value));
  return root.bytes();
}

// Replaces whole top-level fields. With 1 and 11 stored and a patch of 11 and 14, the result has
// the stored 1 and the patch's 11 and 14. Nothing inside the stored 11 is kept, so a patch must
// carry that field complete. Gives nothing when either side is malformed, and an empty patch keeps
// every stored field.
std::optional<std::string> applySettingsPatch(std::string_view stored, std::string_view patch) {
  const auto storedFields = splitFields(stored);
  const auto patchFields = splitFields(patch);
  if (!storedFields || !patchFields) return std::nullopt;

  // Collected before any stored field is copied, so that a stored field is dropped wherever its
  // replacement stands in the patch.
  std::set<int> replaced;
  for (const auto& field : *patchFields) replaced.insert(field.number);
  // Fields are kept in ascending number order, as the service writes them.
  std::map<int, std::string> byNumber;
  for (const auto& field : *storedFields)
    if (!replaced.contains(field.number)) byNumber[field.number].append(field.whole);
  // Appending keeps a field that occurs several times in the patch, with its occurrences in wire
  // order.
  for (const auto& field : *patchFields) byNumber[field.number].append(field.whole);

  std::string merged;
  for (const auto& [number, bytes] : byNumber) merged += bytes;
  return merged;
}

}  // namespace fakeservice
