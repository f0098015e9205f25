// Any bytes as what the user types or pastes into the join dialog. The code cut from it is the text
// after the last "/" that is not trailing, and the lookup it drives stays the one invite resource
// whatever the code holds: one path segment under "invites/", no query, no fragment, no climbing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <QByteArray>

#include "AmbrellCore/rest/APIPath.h"
#include "app/navigation/InviteCode.h"
#include "tests/fuzz/Require.h"

namespace {

using tarnwick::fuzz::require;

void checkCut(const std::string& typed, const std::optional<std::string>& code) {
  const std::size_t end = typed.find_last_not_of('/');
  require(code.has_value() == (end != std::string::npos), "only a text of slashes alone has no code");
  if (!code) return;
  require(!code->empty() && code->find('/') == std::string::npos, "a code is one piece without a slash");
  // typed = <text ending in "/" or nothing> + code + <slashes>
  const std::size_t start = end + 1 - code->size();
  require(end + 1 >= code->size() && typed.compare(start, code->size(), *code) == 0,
          "the code is the last piece before the trailing slashes");
  require(start == 0 || typed[start - 1] == '/', "the code starts after a slash or at the start");
}

void checkLookupPath(const std::string& code) {
  const ambrell::APIPath path = ambrell::APIPath::route("invites/{1}", {code});
  const QByteArray& encoded = path.encoded();
  require(encoded.startsWith("invites/"), "the lookup asks the invite resource");
  const QByteArray segment = encoded.mid(int(sizeof("invites/") - 1));
  require(!segment.contains('/') && !segment.contains('?') && !segment.contains('#'),
          "the code stays one path segment, with no query or fragment");
  require(QByteArray::fromPercentEncoding(segment) == QByteArray(code.data(), qsizetype(code.size())),
          "the segment holds the code");
  require(path.hasDotSegmentArgument() == (code == "." || code == ".."), "a dot segment is noticed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> code = tarnwick::inviteCode(typed);
  checkCut(typed, code);
  if (code) checkLookupPath(*code);
  return 0;
}
