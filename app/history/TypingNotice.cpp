/*
 * Decides whether an edit sends a typing notice, comparing lengths in grapheme clusters.
 */
#include "app/history/TypingNotice.h"

#include <QTextBoundaryFinder>

namespace tarnwick {

qsizetype characterCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  // Each boundary after the start ends one cluster: an empty text gives 0, a letter with a
  // combining accent 1.
  qsizetype count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

bool sendsTypingNotice(const QString& before, const QString& after, const QDateTime& lastSent, const QDateTime& now) {
  if (characterCount(after) <= characterCount(before)) return false;
  return lastSent.msecsTo(now) > typingNoticeInterval.count();
}

}  // namespace tarnwick
