/*
 * Pins down three small rules on text that comes from the service: the symbol for a file's type,
 * the kind of preview for a type, and which strings count as ids. Each test walks a table of
 * inputs and expected results, with the near misses beside the valid values. The first two treat
 * types differently: symbols need an exact match, while previews ignore letter case and
 * parameters.
 */
#include <gtest/gtest.h>

#include "app/media/CdnId.h"
#include "app/media/MimeFileSymbols.h"
#include "app/media/PreviewDocument.h"

namespace tarnwick {
namespace {

TEST(MimeFileSymbols, ElevenExactTypesAndDocOtherwise) {
  // The first eleven rows are the whole mapping; the rest fall back to "doc".
  const std::pair<const char*, const char*> table[] = {
      {"application/pdf", "doc.text.image"},
      {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "doc.richtext"},
      {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "doc.text.image"},
      {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "chart.bar.doc.horizontal"},
      {"text/plain", "doc.plaintext"},
      {"text/html", "doc.richtext.fill"},
      {"application/json", "doc.text"},
      {"application/gzip", "doc.zipper"},
      {"application/zip", "doc.zipper"},
      {"video/mp4", "film"},
      {"video/quicktime", "film"},
      // Compared exactly.
      {"APPLICATION/PDF", "doc"},
      {"text/plain; charset=utf-8", "doc"},
      {"image/png", "doc"},
      {"", "doc"},
  };
  for (const auto& [type, symbol] : table) EXPECT_EQ(fileSymbolForMimeType(QString::fromLatin1(type)).toStdString(), symbol) << type;
  // The size check catches an entry added to the mapping without a row in the table.
  EXPECT_EQ(mimeFileMapping().size(), 11);
}

// The service sends text types with their character set ("text/plain; charset=utf-8"): such a file
// previewed as "no preview for this kind of file".
TEST(PreviewDocument, TheKindOfPreviewGoesByTheTypesNameWithoutItsParameters) {
  using Kind = PreviewDocument::Kind;
  // "Text/Markdown ; charset=UTF-8" has capitals and a space before the semicolon, and both must
  // be ignored. An empty type has no preview.
  const std::pair<const char*, Kind> table[] = {
      {"image/png", Kind::Image},
      {"video/mp4", Kind::Video},
      {"audio/ogg", Kind::Audio},
      {"text/plain", Kind::Text},
      {"text/plain; charset=utf-8", Kind::Text},
      {"Text/Markdown ; charset=UTF-8", Kind::Text},
      {"application/json", Kind::Text},
      {"application/pdf", Kind::Pdf},
      {"application/x-pdf", Kind::Pdf},
      {"application/zip", Kind::Unsupported},
      {"application/octet-stream", Kind::Unsupported},
      {"", Kind::Unsupported},
  };
  for (const auto& [type, kind] : table) EXPECT_EQ(PreviewDocument::kindOf(QString::fromLatin1(type)), kind) << type;
}

TEST(CdnId, OneToTwentyDigits) {
  // Twenty digits is the length of the largest unsigned 64-bit number. Signs, spaces, slashes and
  // percent escapes fail, so an accepted id is a plain path component that cannot lead elsewhere.
  const std::pair<const char*, bool> table[] = {
      {"1", true},
      {"12345678901234567890", true},
      {"123456789012345678901", false},
      {"", false},
      {"12a", false},
      {"../1", false},
      {"1/2", false},
      {"1%2F", false},
      {" 1", false},
      {"-1", false},
      {"\u0661", false},
  };
  for (const auto& [id, valid] : table) EXPECT_EQ(isCdnId(QString::fromUtf8(id)), valid) << id;
  EXPECT_FALSE(isCdnId(u"١٢"));  // Arabic-Indic digits are not decimal digits here
}

}  // namespace
}  // namespace tarnwick
