#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick::test {

// The JSON text of a message that holds the thirteen required keys with plain values, with `changes`
// put in (a key it already holds gets the new value text, another key is added) and the keys in
// `without` left out.
inline std::string messageJSON(std::initializer_list<std::pair<std::string_view, std::string_view>> changes = {},
                               std::initializer_list<std::string_view> without = {}) {
  std::vector<std::pair<std::string, std::string>> members = {
      {"id", R"("1")"},
      {"channel_id", R"("2")"},
      {"author", R"({"id":"10","username":"ada","discriminator":"0"})"},
      {"content", R"("hi")"},
      {"timestamp", R"("2024-05-01T12:00:00.000Z")"},
      {"tts", "false"},
      {"mention_everyone", "false"},
      {"mentions", "[]"},
      {"mention_roles", "[]"},
      {"attachments", "[]"},
      {"embeds", "[]"},
      {"pinned", "false"},
      {"type", "0"},
  };
  for (const auto& [key, value] : changes) {
    bool replaced = false;
    for (auto& member : members) {
      if (member.first == key) {
        member.second = value;
        replaced = true;
      }
    }
    if (!replaced) members.emplace_back(key, value);
  }
  std::string json = "{";
  for (const auto& [key, value] : members) {
    bool dropped = false;
    for (std::string_view left : without) dropped = dropped || left == key;
    if (dropped) continue;
    if (json.size() > 1) json += ",";
    json += "\"" + key + "\":" + value;
  }
  return json + "}";
}

}  // namespace tarnwick::test
