#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

namespace fakeservice {

// The user-settings message (settings type 1) written by hand from a small JSON description:
//   {"versions": {"client_version": 1, "server_version": 2, "data_version": 3},
//    "status": "dnd", "custom_status": {"text": "brb", "emoji_name": "…", "emoji_id": "…",
//    "expires_at_ms": 0}, "show_current_game": true,
//    "guild_folders": [{"id": -5, "name": "Work", "color": 16711680, "guild_ids": ["1", "2"]}]}
// Every key is optional; a present key is written even when it holds the default, as explicit
// presence asks. Throws std::invalid_argument for an unknown key or a value of the wrong kind.
std::string encodeUserSettings(const boost::json::object& settings);

// The service's answer to a settings update: every top-level field that `patch` carries replaces
// all of that field in `stored`; the rest of `stored` stays. Nothing when either is malformed.
std::optional<std::string> applySettingsPatch(std::string_view stored, std::string_view patch);

}  // namespace fakeservice
