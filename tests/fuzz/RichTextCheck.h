/*
 * Scans the converter's rich text once from front to back, cutting it into tags and the text
 * between them. Text must be escaped; each tag must be one of a fixed set, with open ones kept on
 * a stack that closing tags pop. Link addresses are unescaped before they are judged. A failed
 * check aborts inside require, so later steps can rely on what earlier ones established.
 */
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "app/message/OpenableLink.h"
#include "tests/fuzz/Require.h"

namespace tarnwick::fuzz {

// Checks what the inline markdown converter made: well-formed rich text holding only the tags it may
// emit, properly nested and all closed; every other "<", ">", "&" and '"' escaped; and every link an
// address that may be opened. `keptWhitespace` is the syntax that wraps everything in one span.
inline void requireSafeRichText(QStringView html, bool keptWhitespace) {
  static const QString spanOpen = QStringLiteral("<span style=\"white-space:pre-wrap\">");
  static const QString spanClose = QStringLiteral("</span>");
  static const QString anchorOpen = QStringLiteral("a href=\"");
  if (keptWhitespace) {
    require(html.startsWith(spanOpen) && html.endsWith(spanClose), "kept whitespace wraps everything in one span");
    // The wrapper has to come off here, since the tag scan accepts no span, which also makes a
    // second one inside fail.
    html = html.mid(spanOpen.size(), html.size() - spanOpen.size() - spanClose.size());
  }

  const auto isEntityAt = [](QStringView text, qsizetype i) {
    // Only these four spellings pass; a numeric entity such as "&#39;" is refused.
    for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;"}) {
      if (text.mid(i).startsWith(QLatin1String(entity))) return true;
    }
    return false;
  };
  const auto requireEscaped = [&](QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      require(text[i] != u'<' && text[i] != u'>' && text[i] != u'"', "text holds no raw < > or \"");
      if (text[i] == u'&') require(isEntityAt(text, i), "every & in text starts an entity the converter writes");
    }
  };
  // "&amp;" is replaced last so that nothing is unescaped twice: "&amp;lt;" gives "&lt;", not "<".
  const auto unescaped = [](QStringView text) {
    QString plain = text.toString();
    plain.replace(QLatin1String("&lt;"), QLatin1String("<"));
    plain.replace(QLatin1String("&gt;"), QLatin1String(">"));
    plain.replace(QLatin1String("&quot;"), QLatin1String("\""));
    plain.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return plain;
  };

  std::vector<QString> open;
  qsizetype textStart = 0;
  for (qsizetype i = 0; i < html.size(); ++i) {
    if (html[i] != u'<') continue;
    requireEscaped(html.mid(textStart, i - textStart));
    // Without a ">" indexOf gives -1, which fails the check below.
    const qsizetype end = html.indexOf(u'>', i);
    require(end > i, "a tag is closed with >");
    const QStringView tag = html.mid(i + 1, end - i - 1);
    if (tag == u"br") {
      // A line break holds nothing.
    } else if (tag == u"b" || tag == u"i" || tag == u"s" || tag == u"code") {
      open.push_back(tag.toString());
    } else if (tag.startsWith(anchorOpen) && tag.endsWith(u'"')) {
      // The whole stack is searched, because the outer link may lie beneath other tags, as in a,
      // b, a.
      for (const QString& outer : open) require(outer != u"a", "a link holds no link");
      const QStringView href = tag.mid(anchorOpen.size(), tag.size() - anchorOpen.size() - 1);
      requireEscaped(href);
      const QString target = unescaped(href);
      require(openableLink(target).has_value(), "a link goes only to an address that may be opened");
      // The same promise checked without the code that keeps it.
      const bool webOrMail = target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                             target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                             target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
      require(webOrMail, "a link is an http, https or mailto address");
      // Stored without its attribute, so that "/a" matches it.
      open.push_back(QStringLiteral("a"));
    } else if (tag.startsWith(u'/')) {
      // With "<b><i></b>" the stack's top is "i", so "/b" fails.
      require(!open.empty() && open.back() == tag.mid(1), "a closing tag closes the innermost open one");
      open.pop_back();
    } else {
      require(false, "only b, i, s, code, br and a appear");
    }
    // An accepted tag holds no "<", so the loop passes over its remaining characters.
    textStart = end + 1;
  }
  // Checks the text after the last tag, or all of it when there is none.
  requireEscaped(html.mid(textStart));
  require(open.empty(), "every tag is closed");
}

}  // namespace tarnwick::fuzz
