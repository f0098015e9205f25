#pragma once

#include <string>

#include <QString>

namespace tarnwick {

// The most of a text from the service or another user that the views lay out: what the service lets
// anyone send. A peer that sends more (a hostile one) would otherwise cost layout time and scene
// memory in proportion to what it sent; within these limits a row costs what an ordinary one does.
// Counted in characters (code points), as the service counts them.
struct ShownTextLimits {
  static constexpr qsizetype content = 4000;
  // A user name, display name or nickname.
  static constexpr qsizetype name = 32;
  static constexpr qsizetype embedTitle = 256;
  static constexpr qsizetype embedDescription = 4096;
  static constexpr qsizetype embedFieldName = 256;
  static constexpr qsizetype embedFieldValue = 1024;
  static constexpr qsizetype embedFooter = 2048;
  static constexpr qsizetype embedAuthorName = 256;
  static constexpr qsizetype embedFields = 25;
  // All the texts of one embed together.
  static constexpr qsizetype embedTotal = 6000;
  // The one line of a reply's preview: more than the widest row shows before it is elided.
  static constexpr qsizetype previewLine = 512;
};

// The number of code points of `text`, the characters the limits count; a lone surrogate counts as one.
qsizetype codePointCount(const QString& text);

// `text` cut after its first `maxCharacters` characters, a pair of surrogates never split, with "…"
// after the cut; unchanged when it is not longer.
QString limitedText(QString text, qsizetype maxCharacters);

// `text` on one line: every line break (LF, CR, CR LF, VT, FF, NEL, U+2028, U+2029) is one space.
QString oneLine(QString text);

// A user name, display name or nickname as rows, previews and lists show it: on one line, at most
// ShownTextLimits::name characters.
QString shownName(const std::string& name);

}  // namespace tarnwick
