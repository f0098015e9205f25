#include "app/message/ShownText.h"

namespace tarnwick {

namespace {

bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The index in `text` after its first `characters` characters; the size when it has no more.
qsizetype indexAfter(const QString& text, qsizetype characters) {
  qsizetype index = 0;
  for (qsizetype counted = 0; counted < characters && index < text.size(); ++counted) {
    index += text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate() ? 2 : 1;
  }
  return index;
}

}  // namespace

qsizetype codePointCount(const QString& text) {
  qsizetype pairs = 0;
  for (qsizetype index = 0; index + 1 < text.size(); ++index) {
    if (text[index].isHighSurrogate() && text[index + 1].isLowSurrogate()) {
      ++pairs;
      ++index;
    }
  }
  return text.size() - pairs;
}

QString limitedText(QString text, qsizetype maxCharacters) {
  // A text of no more units than characters allowed is within the limit, whatever its pairs.
  if (text.size() <= maxCharacters) return text;
  const qsizetype cut = indexAfter(text, maxCharacters);
  if (cut == text.size()) return text;
  text.truncate(cut);
  text.append(QChar(0x2026));
  return text;
}

QString oneLine(QString text) {
  for (qsizetype index = 0; index < text.size(); ++index) {
    if (!isLineBreak(text[index].unicode())) continue;
    if (text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n') text.remove(index + 1, 1);
    text[index] = u' ';
  }
  return text;
}

QString shownName(const std::string& name) {
  return oneLine(limitedText(QString::fromStdString(name), ShownTextLimits::name));
}

}  // namespace tarnwick
