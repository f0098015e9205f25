#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "AmbrellCore/gateway/TypingStart.h"

namespace tarnwick {

// Who is typing, as the line under the composer says it: the names in bold, then the verb that goes
// into the line's text key.
struct TypingLine {
  QString who;
  QString verb;

  bool operator==(const TypingLine&) const = default;
};

// Each notice's member nickname, else its member's user name, else the empty text (a direct
// message's notices carry no member).
std::vector<QString> typingNames(const std::vector<ambrell::TypingStart>& notices);

// One or two names joined with " and ", three or more as "Several people"; "is" for one name, "are"
// for more. Nothing for no names.
std::optional<TypingLine> typingLine(const std::vector<QString>& names);

}  // namespace tarnwick
