// Any bytes as the source-hosting service's answer to the application's two requests: a release (the
// what's-new notes and the update check) and a page of the repository's contributors (the credits).
// Reading ends in the record or a DecodingError, never anything else; what was read writes back to
// JSON that reads again to the same JSON; and a release's notes, when it has any, shown as markdown,
// come out as safe rich text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "app/message/InlineMarkdown.h"
#include "app/onboarding/GHRelease.h"
#include "app/onboarding/GHRepoContributor.h"
#include "tests/fuzz/QuietLogging.h"
#include "tests/fuzz/Require.h"
#include "tests/fuzz/RichTextCheck.h"

namespace {

using tarnwick::fuzz::require;

template <class T>
bool readAndWriteBack(std::string_view answer, T& record) {
  try {
    record = ambrell::JSONDecoder().decode<T>(answer);
  } catch (const ambrell::DecodingError&) {
    return false;
  }
  const std::string written = ambrell::JSONEncoder().encode(record);
  T again;
  try {
    again = ambrell::JSONDecoder().decode<T>(written);
  } catch (const ambrell::DecodingError&) {
    require(false, "what was read writes back to JSON that reads");
  }
  require(ambrell::JSONEncoder().encode(again) == written, "what was read writes back stably");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarnwick::fuzz::quietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);

  tarnwick::GHRelease release;
  if (readAndWriteBack(answer, release) && release.body) {
    const QString notes = QString::fromStdString(*release.body);
    tarnwick::fuzz::requireSafeRichText(tarnwick::inlineMarkdownToHtml(notes, tarnwick::MarkdownSyntax::inlineOnly),
                                        false);
  }
  std::vector<tarnwick::GHRepoContributor> contributors;
  readAndWriteBack(answer, contributors);
  return 0;
}
