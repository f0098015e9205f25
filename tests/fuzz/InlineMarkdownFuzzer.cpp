// Any bytes, read as UTF-8, as message markdown (whitespace kept) and as release notes (whitespace
// folded). Whatever the text, the rich text made of it must be well formed, hold only the converter's
// own tags and escape everything else; a text with nothing markdown could act on must come out as it
// went in.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "app/message/InlineMarkdown.h"
#include "tests/fuzz/Require.h"
#include "tests/fuzz/RichTextCheck.h"

namespace {

using tarnwick::MarkdownSyntax;
using tarnwick::fuzz::require;

// No ASCII punctuation (every markdown marker, escape and entity starts with one), no carriage return
// (kept whitespace turns it into a line break) and no NUL.
bool leavesNothingToConvert(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == 0 || u == u'\r' || (u < 0x80 && QChar(u).isPunct()) || (u < 0x80 && QChar(u).isSymbol())) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

  const QString message = tarnwick::inlineMarkdownToHtml(source, MarkdownSyntax::inlineOnlyPreservingWhitespace);
  tarnwick::fuzz::requireSafeRichText(message, true);
  if (leavesNothingToConvert(source)) {
    require(message == QLatin1String("<span style=\"white-space:pre-wrap\">") + source + QLatin1String("</span>"),
            "a message with nothing to convert shows exactly as typed");
  }

  tarnwick::fuzz::requireSafeRichText(tarnwick::inlineMarkdownToHtml(source, MarkdownSyntax::inlineOnly), false);
  return 0;
}
