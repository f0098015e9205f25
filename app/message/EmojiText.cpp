/*
 * Steps through the text one grapheme cluster at a time and stops at the first that countsAsEmoji
 * turns down, so a single letter or space makes the answer false.
 */
#include "app/message/EmojiText.h"

#include <QList>
#include <QString>
#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace tarnwick {

namespace {

bool countsAsEmoji(QStringView character) {
  const QList<uint> codePoints = character.toUcs4();
  if (codePoints.isEmpty()) return false;
  const UChar32 first = UChar32(codePoints.front());
  if (!u_hasBinaryProperty(first, UCHAR_EMOJI)) return false;
  // A lone "1" has the Emoji property but lies below the bound, so it is text.
  return first > 0x238C || codePoints.size() >= 2;
}

}  // namespace

bool containsOnlyEmoji(QStringView text) {
  if (text.isEmpty()) return false;
  const QString copy = text.toString();
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, copy);
  qsizetype start = 0;
  // toNextBoundary gives -1 past the end, which ends the loop.
  for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
    if (!countsAsEmoji(QStringView(copy).mid(start, end - start))) return false;
    start = end;
  }
  return true;
}

}  // namespace tarnwick
