#pragma once

#include <optional>
#include <string>

namespace tarnwick {

// The invite code in what the user typed or pasted: the last piece between "/" characters, nothing
// trimmed (spaces and any query stay part of it), so a bare code is its own code and a full invite
// link gives the text after its last "/". None for a text of "/" only (or an empty one).
std::optional<std::string> inviteCode(const std::string& input);

}  // namespace tarnwick
