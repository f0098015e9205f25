/*
 * Turns inline markdown into escaped rich text in one pass over the source, followed by one over a
 * list of nodes. step() looks at the character at position_ and hands it to a handler, which adds
 * nodes and moves position_ on. Emphasis runs and opening brackets cannot be judged when met, so
 * they are put down as text and also recorded in delimiters_ and brackets_; when a partner turns
 * up, tags are added to the nodes already made. A link or image settles the emphasis inside it at
 * once, html() settles the rest, and render() joins the nodes.
 */
#include "app/message/InlineMarkdown.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QHash>

#include "app/message/HtmlEntities.h"
#include "app/message/OpenableLink.h"

namespace tarnwick {

namespace {

// A link destination may nest parentheses this deep; deeper, it is not a link. The bound also keeps
// the search for the end of a destination short on hostile input.
constexpr int maxDestinationParentheses = 32;

bool isAsciiPunctuation(char32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

bool isWhitespace(char32_t c) {
  return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ' || QChar::category(c) == QChar::Separator_Space;
}

// Punctuation and symbols, as emphasis flanking counts them.
bool isPunctuation(char32_t c) {
  if (isAsciiPunctuation(c)) return true;
  switch (QChar::category(c)) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
      return true;
    default:
      return false;
  }
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiAlphanumeric(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }

// The double quote is escaped too because the result also goes into the double-quoted href of
// anchorStart, where a bare one would end the attribute.
void appendEscaped(QString& out, QStringView text) {
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'&': out += QLatin1String("&amp;"); break;
      case u'<': out += QLatin1String("&lt;"); break;
      case u'>': out += QLatin1String("&gt;"); break;
      case u'"': out += QLatin1String("&quot;"); break;
      default: out += c;
    }
  }
}

QString escaped(QStringView text) {
  QString out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

QString anchorStart(const QUrl& target) {
  return QLatin1String("<a href=\"") + escaped(target.toString(QUrl::FullyEncoded)) + QLatin1String("\">");
}

// Serves one conversion, since html() uses up the position and the lists. The source is held as a
// view, so its characters must outlive the parser.
class InlineParser {
 public:
  InlineParser(QStringView source, MarkdownSyntax syntax)
      : source_(syntax == MarkdownSyntax::inlineOnly ? source.trimmed() : source),
        keepWhitespace_(syntax == MarkdownSyntax::inlineOnlyPreservingWhitespace) {}

  // The emphasis still open at the end is matched across the whole text, before render() reads the
  // tags. Unclosed brackets need no such step, as their nodes already hold "[" or "![".
  QString html() {
    while (position_ < source_.size()) step();
    processEmphasis(-1);
    return render();
  }

 private:
  // A piece of the output. Its text is escaped already; a delimiter run shows as its remaining
  // characters. Tags that close before it go in `before`, tags that open after it in `after`.
  struct Node {
    QString before;
    QString text;
    QString after;
    QChar delimiter;
    int delimiterCount = 0;
    bool mergeable = true;     // plain text that later text may join
    bool beginsPlain = false;  // an image: the tags of what follows are dropped…
    bool endsPlain = false;    // …up to here, so that only its description's text shows
    bool autolink = false;     // its before and after are the tags of an autolink
  };
  // A run of `*`, `_` or `~` that may open or close emphasis, in a list in source order.
  struct Delimiter {
    int node;
    QChar character;
    int length;  // the run's length in the source
    bool canOpen;
    bool canClose;
    int previous;
    int next;
  };
  // An opening bracket waiting for its "]". `sequence` grows with each bracket opened, and
  // `delimiterBottom` is the last delimiter listed before it, or -1, so that closing can limit
  // emphasis matching to what lies inside.
  struct Bracket {
    int node;
    bool image;
    int sequence;
    int delimiterBottom;
  };
  // `end` is the index just after the closing ")", where parsing goes on. A title has no place
  // here: linkTail checks its form and then drops it.
  struct LinkTail {
    QString destination;
    qsizetype end;
  };

  // Outside the source this gives a null QChar, which equals none of the syntax characters, so
  // loops over a run of one character stop at the end without a check of their own.
  QChar at(qsizetype i) const { return i >= 0 && i < source_.size() ? source_[i] : QChar(); }

  // The code point that ends just before `i`, or a line break at the start.
  char32_t codePointBefore(qsizetype i) const {
    if (i <= 0) return u'\n';
    const QChar low = source_[i - 1];
    if (low.isLowSurrogate() && i >= 2 && source_[i - 2].isHighSurrogate()) return QChar::surrogateToUcs4(source_[i - 2], low);
    return low.unicode();
  }
  // The code point that starts at `i`, or a line break at the end.
  char32_t codePointAt(qsizetype i) const {
    if (i >= source_.size()) return u'\n';
    const QChar high = source_[i];
    if (high.isHighSurrogate() && i + 1 < source_.size() && source_[i + 1].isLowSurrogate())
      return QChar::surrogateToUcs4(high, source_[i + 1]);
    return high.unicode();
  }

  // The reference holds only until the next node is added, as nodes_ may then reallocate. The node
  // is not mergeable, or later text would end up inside its tags.
  Node& pushNode() {
    nodes_.emplace_back();
    nodes_.back().mergeable = false;
    return nodes_.back();
  }

  void appendText(QStringView text) {
    if (nodes_.empty() || !nodes_.back().mergeable) nodes_.emplace_back();
    appendEscaped(nodes_.back().text, text);
  }

  // Each handler must move position_ on by at least one character, or html() would never end. The
  // "!" needs a look ahead, because it is syntax only in front of "[".
  void step() {
    const QChar c = source_[position_];
    switch (c.unicode()) {
      case u'\\': backslash(); return;
      case u'`': backticks(); return;
      case u'*':
      case u'_':
      case u'~': delimiterRun(c); return;
      case u'[': openBracket(false); return;
      case u'!':
        if (at(position_ + 1) == u'[') {
          openBracket(true);
        } else {
          appendText(u"!");
          ++position_;
        }
        return;
      case u']': closeBracket(); return;
      case u'<': angleBracket(); return;
      case u'&': entity(); return;
      case u'\n':
      case u'\r': lineEnd(); return;
      case u' ':
        if (!keepWhitespace_) {
          spaces();
          return;
        }
        break;
      default: break;
    }
    literalRun();
  }

  // Has to name the same characters as the cases in step(): one left out here would be swallowed
  // by literalRun whenever it follows ordinary text.
  static bool isSpecial(QChar c, bool keepWhitespace) {
    switch (c.unicode()) {
      case u'\\': case u'`': case u'*': case u'_': case u'~': case u'[': case u'!': case u']':
      case u'<': case u'&': case u'\n': case u'\r':
        return true;
      case u' ': return !keepWhitespace;
      default: return false;
    }
  }

  void literalRun() {
    const qsizetype start = position_++;
    while (position_ < source_.size() && !isSpecial(source_[position_], keepWhitespace_)) ++position_;
    appendText(source_.mid(start, position_ - start));
  }

  // Kept whitespace is drawn by the pre-wrap span, so a newline is enough there. The tag goes in
  // `before` and not in `text`, so that render() can drop it inside an image's description.
  void hardBreak() {
    if (keepWhitespace_) {
      appendText(u"\n");
      return;
    }
    pushNode().before = QStringLiteral("<br>");
  }

  // Past one line ending ("\r\n", "\n" or "\r"), if there is one at `position_`.
  void skipLineEnding() {
    // The order of the two tests makes "\r\n" one line ending, while "\n\r" counts as two.
    if (at(position_) == u'\r') ++position_;
    if (at(position_) == u'\n') ++position_;
  }

  void skipIndentation() {
    while (at(position_) == u' ' || at(position_) == u'\t') ++position_;
  }

  // An escaped character goes straight into a text node and never reaches step(), so "\*" opens no
  // emphasis and "\[" no link. A backslash before a letter, or at the end of the source, shows as
  // itself.
  void backslash() {
    const QChar next = at(position_ + 1);
    if (!next.isNull() && isAsciiPunctuation(next.unicode())) {
      appendText(source_.mid(position_ + 1, 1));
      position_ += 2;
      return;
    }
    if (next == u'\n' || next == u'\r') {
      ++position_;
      skipLineEnding();
      hardBreak();
      if (!keepWhitespace_) skipIndentation();
      return;
    }
    appendText(u"\\");
    ++position_;
  }

  void lineEnd() {
    skipLineEnding();
    appendText(u"\n");
    if (!keepWhitespace_) skipIndentation();
  }

  // Only where whitespace folds: spaces before a line ending are a hard break (two or more) or vanish.
  void spaces() {
    const qsizetype start = position_;
    while (at(position_) == u' ') ++position_;
    const QChar next = at(position_);
    if (next != u'\n' && next != u'\r') {
      appendText(source_.mid(start, position_ - start));
      return;
    }
    // A single space has been passed without output, and position_ rests on the line ending that
    // step() reads next: "a \nb" becomes "a\nb", while "a  \nb" becomes "a<br>b".
    if (position_ - start >= 2) {
      skipLineEnding();
      hardBreak();
      skipIndentation();
    }
  }

  // Code spans: a run of n backticks up to the next run of exactly n. The runs of the whole source
  // are listed once, by length, so finding a closer never scans the same text twice.
  qsizetype backtickCloser(qsizetype openerEnd, qsizetype length) {
    // Runs after a backslash are listed too, since escapes have no force inside a code span:
    // "`a\`" is a span that holds "a\".
    if (!backtickRunsListed_) {
      for (qsizetype i = 0; i < source_.size();) {
        if (source_[i] != u'`') {
          ++i;
          continue;
        }
        const qsizetype start = i;
        while (i < source_.size() && source_[i] == u'`') ++i;
        backtickRuns_[i - start].positions.push_back(start);
      }
      backtickRunsListed_ = true;
    }
    const auto found = backtickRuns_.find(length);
    if (found == backtickRuns_.end()) return -1;
    // The cursor never goes back. Parsing only moves forward, so openerEnd grows from call to
    // call, and a run passed over now cannot close a later opener.
    auto& runs = found->second;
    while (runs.cursor < runs.positions.size() && runs.positions[runs.cursor] < openerEnd) ++runs.cursor;
    return runs.cursor < runs.positions.size() ? runs.positions[runs.cursor] : -1;
  }

  void backticks() {
    const qsizetype start = position_;
    while (at(position_) == u'`') ++position_;
    const qsizetype length = position_ - start;
    const qsizetype closer = backtickCloser(position_, length);
    // The whole run is put down at once, so that its tail is not tried as a shorter opener: in
    // "``a`" the first two backticks stay text and the last one finds no partner.
    if (closer < 0) {
      appendText(source_.mid(start, length));
      return;
    }
    QString content;
    for (qsizetype i = position_; i < closer; ++i) {
      const QChar c = source_[i];
      if (c == u'\r' && at(i + 1) == u'\n') continue;
      if (c == u'\r' || c == u'\n') content += keepWhitespace_ ? u'\n' : u' ';
      else content += c;
    }
    // One space is taken off each end so that a span can start or end with a backtick: "`` `a` ``"
    // gives "`a`". A span of spaces alone is left whole, or "`  `" would come out empty.
    const bool onlySpaces = content.count(u' ') == content.size();
    if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' && !onlySpaces)
      content = content.mid(1, content.size() - 2);
    Node& node = pushNode();
    node.before = QStringLiteral("<code>");
    node.text = escaped(content);
    node.after = QStringLiteral("</code>");
    position_ = closer + length;
  }

  void delimiterRun(QChar character) {
    const qsizetype start = position_;
    while (at(position_) == character) ++position_;
    const int length = int(position_ - start);
    // Strike-through takes exactly two tildes; other tilde runs are text.
    if (character == u'~' && length != 2) {
      appendText(source_.mid(start, length));
      return;
    }
    const char32_t before = codePointBefore(start);
    const char32_t after = codePointAt(position_);
    // In "a *b* c" the first run has a space before it and a letter after it, so it is
    // left-flanking and can only open; the second has them the other way round and can only close.
    const bool leftFlanking = !isWhitespace(after) && (!isPunctuation(after) || isWhitespace(before) || isPunctuation(before));
    const bool rightFlanking = !isWhitespace(before) && (!isPunctuation(before) || isWhitespace(after) || isPunctuation(after));
    bool canOpen = leftFlanking;
    bool canClose = rightFlanking;
    // Underscores inside a word do nothing: in "snake_case" the run flanks both ways with a letter
    // on each side, so both flags come out false. An asterisk in that place could open and close.
    if (character == u'_') {
      canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
      canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
    }
    Node& node = pushNode();
    node.delimiter = character;
    node.delimiterCount = length;
    if (!canOpen && !canClose) return;
    const int index = int(delimiters_.size());
    delimiters_.push_back({int(nodes_.size() - 1), character, length, canOpen, canClose, lastDelimiter_, -1});
    if (lastDelimiter_ >= 0) delimiters_[lastDelimiter_].next = index;
    else firstDelimiter_ = index;
    lastDelimiter_ = index;
  }

  // Only unlinks. The entry itself stays in delimiters_, so the indices held by brackets_ and by
  // the other entries keep their meaning.
  void removeDelimiter(int index) {
    const Delimiter& d = delimiters_[index];
    if (d.previous >= 0) delimiters_[d.previous].next = d.next;
    else firstDelimiter_ = d.next;
    if (d.next >= 0) delimiters_[d.next].previous = d.previous;
    else lastDelimiter_ = d.previous;
  }

  static int kindOf(QChar character) { return character == u'*' ? 0 : character == u'_' ? 1 : 2; }

  // Matches the delimiters after `bottom` (a delimiter index, or -1 for all) into emphasis, then
  // drops them from the list. The lowest opener already searched for each kind of closer is
  // remembered, so no opener is passed over twice: the work is linear.
  void processEmphasis(int bottom) {
    // Indexed by the closer's character, its length modulo 3 and whether it can also open, which
    // is all that the match test takes from the closer. Closers that agree in these are turned
    // down by the same openers, so one failed search serves them all.
    int openersBottom[3][3][2];
    for (auto& byKind : openersBottom)
      for (auto& byLength : byKind) byLength[0] = byLength[1] = bottom;

    int closer = bottom < 0 ? firstDelimiter_ : delimiters_[bottom].next;
    while (closer >= 0) {
      Delimiter& close = delimiters_[closer];
      if (!close.canClose) {
        closer = close.next;
        continue;
      }
      int& lowest = openersBottom[kindOf(close.character)][close.length % 3][close.canOpen ? 1 : 0];
      int opener = close.previous;
      bool found = false;
      // Delimiter indices grow with the source position, so "above" is a comparison of indices.
      while (opener >= 0 && opener > bottom && opener > lowest) {
        const Delimiter& open = delimiters_[opener];
        if (open.character == close.character && open.canOpen) {
          // Counts the lengths the runs have in the source, not what is left of them. In "*a**b*"
          // the middle run can both open and close and 1 + 2 is 3, so it pairs with neither
          // neighbour; the outer two add up to 2 and match, giving "<i>a**b</i>".
          const bool ruleOfThree = close.character != u'~' && (open.canClose || close.canOpen) &&
                                   (open.length + close.length) % 3 == 0 && !(open.length % 3 == 0 && close.length % 3 == 0);
          if (!ruleOfThree) {
            found = true;
            break;
          }
        }
        opener = open.previous;
      }
      if (!found) {
        // The openers up to here have failed for this kind of closer. The run itself lies above
        // the mark, so if it can also open, later closers can still find it.
        lowest = close.previous;
        const int next = close.next;
        if (!close.canOpen) removeDelimiter(closer);
        closer = next;
        continue;
      }

      Delimiter& open = delimiters_[opener];
      Node& openNode = nodes_[open.node];
      Node& closeNode = nodes_[close.node];
      // Takes two characters when both runs have them, else one: "***a***" is matched first as b
      // and then as i, and "**a*" leaves one asterisk in front of "<i>a</i>".
      const int used = close.character == u'~' ? 2 : (openNode.delimiterCount >= 2 && closeNode.delimiterCount >= 2 ? 2 : 1);
      const QLatin1String tag = close.character == u'~' ? QLatin1String("s") : used == 2 ? QLatin1String("b") : QLatin1String("i");
      openNode.delimiterCount -= used;
      closeNode.delimiterCount -= used;
      // A later match of the same runs lies further out, so its opening tag goes in front of the
      // earlier ones and its closing tag behind them: "<i><b>" and "</b></i>".
      openNode.after.prepend(QLatin1String("<") + tag + QLatin1String(">"));
      closeNode.before.append(QLatin1String("</") + tag + QLatin1String(">"));
      // The delimiters between the two stay text.
      open.next = closer;
      close.previous = opener;
      if (openNode.delimiterCount == 0) removeDelimiter(opener);
      if (closeNode.delimiterCount == 0) {
        const int next = close.next;
        removeDelimiter(closer);
        closer = next;
      }
    }
    // Cuts the list back to `bottom`, so that runs read later cannot match into a finished link or
    // image.
    if (bottom < 0) {
      firstDelimiter_ = lastDelimiter_ = -1;
    } else {
      delimiters_[bottom].next = -1;
      lastDelimiter_ = bottom;
    }
  }

  void openBracket(bool image) {
    Node& node = pushNode();
    node.text = image ? QStringLiteral("![") : QStringLiteral("[");
    brackets_.push_back({int(nodes_.size() - 1), image, nextBracketSequence_++, lastDelimiter_});
    position_ += image ? 2 : 1;
  }

  void closeBracket() {
    ++position_;
    if (brackets_.empty()) {
      appendText(u"]");
      return;
    }
    const Bracket bracket = brackets_.back();
    brackets_.pop_back();
    // Links do not nest: once a link is made, the brackets open before it are text.
    const bool inactive = !bracket.image && bracket.sequence < firstActiveLinkBracket_;
    const std::optional<LinkTail> tail = inactive ? std::nullopt : linkTail(position_);
    if (!tail) {
      appendText(u"]");
      return;
    }
    // Added before the references below are taken, since a new node may move all the others in
    // memory.
    pushNode();
    const int closeIndex = int(nodes_.size() - 1);
    // Settling the inside on its own keeps tags from crossing the anchor: in "*[a*](x)" neither
    // asterisk can use the other, so both stay text.
    processEmphasis(bracket.delimiterBottom);
    Node& open = nodes_[bracket.node];
    Node& close = nodes_[closeIndex];
    open.text.clear();
    if (bracket.image) {
      open.beginsPlain = true;
      close.endsPlain = true;
    } else {
      // Without a target no tags are added and the link's text shows alone. Its source is used up
      // all the same, and the link brackets around it still become inactive.
      if (const auto target = openableLink(tail->destination)) {
        open.after = anchorStart(*target);
        close.before = QStringLiteral("</a>");
        // An anchor holds no anchor: an autolink in the link's text shows as its text.
        for (int inner = bracket.node + 1; inner < closeIndex; ++inner) {
          if (!nodes_[inner].autolink) continue;
          nodes_[inner].before.clear();
          nodes_[inner].after.clear();
        }
      }
      firstActiveLinkBracket_ = nextBracketSequence_;
    }
    position_ = tail->end;
  }

  void skipWhitespace(qsizetype& i) const {
    while (i < source_.size() && isWhitespace(source_[i].unicode())) ++i;
  }

  // Backslash escapes and entities of a destination or title, resolved.
  QString resolved(QStringView raw) const {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw[i] == u'\\' && i + 1 < raw.size() && isAsciiPunctuation(raw[i + 1].unicode())) {
        out += raw[++i];
        continue;
      }
      if (raw[i] == u'&') {
        if (const auto e = entityAt(raw, i)) {
          out += e->first;
          i = e->second - 1;
          continue;
        }
      }
      out += raw[i];
    }
    return out;
  }

  // "(destination "title")" after the closing bracket at `i`.
  std::optional<LinkTail> linkTail(qsizetype i) const {
    // Whenever this returns nothing, closeBracket writes "]" and goes on right after it, so the
    // "(" and what follows are read as ordinary text.
    if (at(i) != u'(') return std::nullopt;
    ++i;
    skipWhitespace(i);
    qsizetype destinationStart = i;
    qsizetype destinationEnd = i;
    // Between angle brackets the destination may hold spaces and unbalanced parentheses. The
    // brackets themselves are left out of the range passed to resolved().
    if (at(i) == u'<') {
      ++i;
      destinationStart = i;
      while (i < source_.size() && source_[i] != u'>') {
        const QChar c = source_[i];
        if (c == u'\n' || c == u'\r' || c == u'<') return std::nullopt;
        i += (c == u'\\' && i + 1 < source_.size()) ? 2 : 1;
      }
      if (at(i) != u'>') return std::nullopt;
      destinationEnd = i++;
    } else {
      int depth = 0;
      while (i < source_.size()) {
        const QChar c = source_[i];
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F) break;
        if (c == u'\\' && i + 1 < source_.size() && isAsciiPunctuation(source_[i + 1].unicode())) {
          i += 2;
          continue;
        }
        if (c == u'(') {
          if (++depth > maxDestinationParentheses) return std::nullopt;
        } else if (c == u')') {
          // At depth 0 the ")" closes the link itself: in "(a(b)c)" the depth goes to 1 and back
          // to 0, and the last ")" ends the destination "a(b)c".
          if (depth == 0) break;
          --depth;
        }
        ++i;
      }
      if (depth != 0) return std::nullopt;
      destinationEnd = i;
    }
    const qsizetype afterDestination = i;
    skipWhitespace(i);
    const QChar quote = at(i);
    // A title must be set off by whitespace. Without any, a quote after "<...>" is no title, and
    // the test for ")" below turns the link down.
    if (i > afterDestination && (quote == u'"' || quote == u'\'' || quote == u'(')) {
      const QChar closing = quote == u'(' ? QChar(u')') : quote;
      ++i;
      while (i < source_.size() && source_[i] != closing) {
        if (quote == u'(' && source_[i] == u'(') return std::nullopt;
        i += (source_[i] == u'\\' && i + 1 < source_.size()) ? 2 : 1;
      }
      if (at(i) != closing) return std::nullopt;
      ++i;
      skipWhitespace(i);
    }
    if (at(i) != u')') return std::nullopt;
    return LinkTail{resolved(source_.mid(destinationStart, destinationEnd - destinationStart)), i + 1};
  }

  // An entity at `i` of `text` ("&amp;", "&#35;", "&#x23;"): its text and the index after it.
  static std::optional<std::pair<QString, qsizetype>> entityAt(QStringView text, qsizetype i) {
    const auto charAt = [&](qsizetype k) { return k < text.size() ? text[k] : QChar(); };
    qsizetype k = i + 1;
    if (charAt(k) == u'#') {
      ++k;
      const bool hex = charAt(k) == u'x' || charAt(k) == u'X';
      if (hex) ++k;
      const qsizetype digitsStart = k;
      char32_t value = 0;
      // At most 6 hex or 7 decimal digits are read, so `value` cannot overflow. An eighth decimal
      // digit stands where ";" is required, and the whole reference stays text.
      while (k - digitsStart < (hex ? 6 : 7)) {
        const QChar c = charAt(k);
        int digit = -1;
        if (isAsciiDigit(c)) digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f') digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F') digit = c.unicode() - u'A' + 10;
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + char32_t(digit);
        ++k;
      }
      if (k == digitsStart || charAt(k) != u';') return std::nullopt;
      // Zero, surrogates and numbers past the last code point become U+FFFD: "&#1234567;" is
      // 0x12D687, which is above 0x10FFFF.
      if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
      return std::pair{QString::fromUcs4(&value, 1), k + 1};
    }
    const qsizetype nameStart = k;
    if (!isAsciiLetter(charAt(k))) return std::nullopt;
    while (k - nameStart < 32 && isAsciiAlphanumeric(charAt(k))) ++k;
    if (charAt(k) != u';') return std::nullopt;
    const auto value = htmlEntityText(text.mid(nameStart, k - nameStart));
    if (!value) return std::nullopt;
    return std::pair{value->toString(), k + 1};
  }

  void entity() {
    // The decoded text is plain text: "&#42;" shows an asterisk that starts no emphasis, and the
    // "<" from "&lt;" is escaped again by appendText.
    if (const auto e = entityAt(source_, position_)) {
      appendText(e->first);
      position_ = e->second;
      return;
    }
    appendText(u"&");
    ++position_;
  }

  // Raw HTML is taken in one piece, so markdown inside a tag has no effect: the asterisks in "<i
  // title="*x*">" stay as they are.
  void angleBracket() {
    if (autolink()) return;
    if (const qsizetype end = rawHtmlEnd(position_); end > 0) {
      appendText(source_.mid(position_, end - position_));
      position_ = end;
      return;
    }
    appendText(u"<");
    ++position_;
  }

  // "<scheme:address>" or "<name@host>": a link whose text is the address.
  bool autolink() {
    // position_ moves only on success, so when the scheme form fails, the mail form and then
    // rawHtmlEnd start from the same "<".
    qsizetype i = position_ + 1;
    if (isAsciiLetter(at(i))) {
      const qsizetype schemeStart = i;
      while (i - schemeStart < 32 && (isAsciiAlphanumeric(at(i)) || at(i) == u'+' || at(i) == u'.' || at(i) == u'-')) ++i;
      if (at(i) == u':' && i - schemeStart >= 2) {
        ++i;
        while (i < source_.size() && source_[i].unicode() > 0x20 && source_[i] != u'<' && source_[i] != u'>') ++i;
        if (at(i) == u'>') {
          const QStringView address = source_.mid(position_ + 1, i - position_ - 1);
          addAutolink(address, address.toString());
          position_ = i + 1;
          return true;
        }
      }
    }
    i = position_ + 1;
    static const QString localCharacters = QStringLiteral(".!#$%&'*+/=?^_`{|}~-");
    const qsizetype localStart = i;
    while (isAsciiAlphanumeric(at(i)) || (!at(i).isNull() && localCharacters.contains(at(i)))) ++i;
    if (i == localStart || at(i) != u'@') return false;
    ++i;
    // Labels of 1-63 letters, digits and inner hyphens, separated by dots.
    for (;;) {
      const qsizetype labelStart = i;
      while (i - labelStart < 63 && (isAsciiAlphanumeric(at(i)) || at(i) == u'-')) ++i;
      if (i == labelStart || at(labelStart) == u'-' || at(i - 1) == u'-') return false;
      if (at(i) == u'.') {
        ++i;
        continue;
      }
      break;
    }
    if (at(i) != u'>') return false;
    const QStringView address = source_.mid(position_ + 1, i - position_ - 1);
    addAutolink(address, QLatin1String("mailto:") + address.toString());
    position_ = i + 1;
    return true;
  }

  void addAutolink(QStringView text, const QString& destination) {
    const auto target = openableLink(destination);
    if (!target) {
      appendText(text);
      return;
    }
    Node& node = pushNode();
    node.before = anchorStart(*target);
    node.text = escaped(text);
    node.after = QStringLiteral("</a>");
    node.autolink = true;
  }

  // The first index of `needle` at or after `from`, or -1. A needle once missed after some index
  // is never searched for there again, so unclosed comments and the like stay linear.
  qsizetype find(QStringView needle, qsizetype from) {
    const QString key = needle.toString();
    const auto missed = missedFrom_.constFind(key);
    if (missed != missedFrom_.constEnd() && from >= *missed) return -1;
    const qsizetype found = source_.indexOf(needle, from);
    if (found < 0) missedFrom_.insert(key, missed == missedFrom_.constEnd() ? from : std::min(*missed, from));
    return found;
  }

  qsizetype tagNameEnd(qsizetype i) const {
    if (!isAsciiLetter(at(i))) return -1;
    while (isAsciiAlphanumeric(at(i)) || at(i) == u'-') ++i;
    return i;
  }

  // The end of raw HTML starting with the "<" at `start` (an open or closing tag, a comment, a
  // processing instruction, a declaration or a CDATA section), or -1.
  qsizetype rawHtmlEnd(qsizetype start) {
    qsizetype i = start + 1;
    const QStringView rest = source_.mid(i);
    if (at(i) == u'/') {
      i = tagNameEnd(i + 1);
      if (i < 0) return -1;
      skipWhitespace(i);
      return at(i) == u'>' ? i + 1 : -1;
    }
    if (rest.startsWith(u"!--")) {
      // These two short comments are complete as they stand. The search below begins after "!--"
      // and would run past their end.
      if (rest.startsWith(u"!-->")) return i + 4;
      if (rest.startsWith(u"!--->")) return i + 5;
      const qsizetype end = find(u"-->", i + 3);
      return end < 0 ? -1 : end + 3;
    }
    if (rest.startsWith(u"![CDATA[")) {
      const qsizetype end = find(u"]]>", i + 8);
      return end < 0 ? -1 : end + 3;
    }
    if (at(i) == u'!' && isAsciiLetter(at(i + 1))) {
      const qsizetype end = find(u">", i + 2);
      return end < 0 ? -1 : end + 1;
    }
    if (at(i) == u'?') {
      const qsizetype end = find(u"?>", i + 1);
      return end < 0 ? -1 : end + 2;
    }
    i = tagNameEnd(i);
    if (i < 0) return -1;
    for (;;) {
      const qsizetype beforeSpace = i;
      skipWhitespace(i);
      if (at(i) == u'>') return i + 1;
      if (at(i) == u'/' && at(i + 1) == u'>') return i + 2;
      // An attribute needs whitespace before it.
      const QChar c = at(i);
      if (i == beforeSpace || !(isAsciiLetter(c) || c == u'_' || c == u':')) return -1;
      while (isAsciiAlphanumeric(at(i)) || at(i) == u'_' || at(i) == u'.' || at(i) == u':' || at(i) == u'-') ++i;
      qsizetype afterName = i;
      skipWhitespace(i);
      if (at(i) != u'=') {
        // Goes back over the whitespace, because the next turn of the loop must find it in front
        // of another attribute; without this, "<a b c>" would be turned down.
        i = afterName;
        continue;
      }
      ++i;
      skipWhitespace(i);
      const QChar quote = at(i);
      if (quote == u'"' || quote == u'\'') {
        const qsizetype end = find(source_.mid(i, 1), i + 1);
        if (end < 0) return -1;
        i = end + 1;
      } else {
        const qsizetype valueStart = i;
        static const QString notUnquoted = QStringLiteral("\"'=<>`");
        while (i < source_.size() && !isWhitespace(source_[i].unicode()) && !notUnquoted.contains(source_[i])) ++i;
        if (i == valueStart) return -1;
      }
    }
  }

  QString render() const {
    QString out;
    if (keepWhitespace_) out += QLatin1String("<span style=\"white-space:pre-wrap\">");
    // A depth and not a flag, since images can nest. For "![a *b*](x)" it is 1 between the image's
    // two nodes, so the emphasis tags are dropped and "a b" is left; an inner image's end must not
    // switch tags back on.
    int plain = 0;
    for (const Node& node : nodes_) {
      if (node.endsPlain) --plain;
      if (plain == 0) out += node.before;
      out += node.text;
      if (node.delimiterCount > 0) out += QString(node.delimiterCount, node.delimiter);
      if (plain == 0) out += node.after;
      if (node.beginsPlain) ++plain;
    }
    if (keepWhitespace_) out += QLatin1String("</span>");
    return out;
  }

  struct BacktickRuns {
    std::vector<qsizetype> positions;
    std::size_t cursor = 0;
  };

  const QStringView source_;
  const bool keepWhitespace_;
  qsizetype position_ = 0;
  std::vector<Node> nodes_;
  std::vector<Delimiter> delimiters_;
  int firstDelimiter_ = -1;
  int lastDelimiter_ = -1;
  std::vector<Bracket> brackets_;
  int nextBracketSequence_ = 0;
  // A link bracket with a lower sequence was opened before the latest link was finished and cannot
  // become a link itself.
  int firstActiveLinkBracket_ = 0;
  bool backtickRunsListed_ = false;
  std::unordered_map<qsizetype, BacktickRuns> backtickRuns_;
  QHash<QString, qsizetype> missedFrom_;
};

}  // namespace

QString inlineMarkdownToHtml(QStringView source, MarkdownSyntax syntax) { return InlineParser(source, syntax).html(); }

}  // namespace tarnwick
