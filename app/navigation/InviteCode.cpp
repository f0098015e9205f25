/*
 * Cuts the last non-empty piece between slashes out of a text.
 */
#include "app/navigation/InviteCode.h"

namespace tarnwick {

std::optional<std::string> inviteCode(const std::string& input) {
  // Trailing slashes are skipped first: "a/bc//" has end 3 and slash 1, giving "bc".
  const std::size_t end = input.find_last_not_of('/');
  if (end == std::string::npos) return std::nullopt;
  const std::size_t slash = input.rfind('/', end);
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return input.substr(start, end + 1 - start);
}

}  // namespace tarnwick
