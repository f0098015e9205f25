/*
 * Picks the symbol shown for a file from its MIME type, by one lookup in a fixed table with a
 * generic document as the fallback.
 */
#include "app/media/MimeFileSymbols.h"

namespace tarnwick {

const QHash<QString, QString>& mimeFileMapping() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static const QHash<QString, QString> table = {
      {QStringLiteral("application/pdf"), QStringLiteral("doc.text.image")},
      {QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"), QStringLiteral("doc.richtext")},
      {QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation"), QStringLiteral("doc.text.image")},
      {QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"), QStringLiteral("chart.bar.doc.horizontal")},
      {QStringLiteral("text/plain"), QStringLiteral("doc.plaintext")},
      {QStringLiteral("text/html"), QStringLiteral("doc.richtext.fill")},
      {QStringLiteral("application/json"), QStringLiteral("doc.text")},
      {QStringLiteral("application/gzip"), QStringLiteral("doc.zipper")},
      {QStringLiteral("application/zip"), QStringLiteral("doc.zipper")},
      {QStringLiteral("video/mp4"), QStringLiteral("film")},
      {QStringLiteral("video/quicktime"), QStringLiteral("film")},
  };
  return table;
}

QString fileSymbolForMimeType(const QString& mimeType) {
  // The match is exact, including case and parameters: "text/plain" gives "doc.plaintext", but
  // "text/plain; charset=utf-8" and an empty type both give "doc".
  return mimeFileMapping().value(mimeType, QStringLiteral("doc"));
}

}  // namespace tarnwick
