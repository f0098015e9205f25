/*
 * Checks the HTML that markdownTemplateToHtml makes of a sentence with Markdown emphasis and
 * placeholders plus a list of values. The emphasis of the sentence becomes tags, while each value
 * must come out as typed, with HTML characters escaped and its own Markdown left alone. The table
 * runs through folded() in inline-only mode; the last test covers the mode that preserves
 * whitespace.
 */
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include "app/message/MarkdownTemplate.h"

namespace tarnwick {
namespace {

// Converts in inline-only mode, whose result has no wrapping span, so the table can compare whole
// strings. Formats are read as UTF-8.
std::string folded(const char* format, const QVariantList& values) {
  return markdownTemplateToHtml(QString::fromUtf8(format), values, MarkdownSyntax::inlineOnly).toStdString();
}

TEST(MarkdownTemplate, ValuesAreEscapedAndNeverParsed) {
  struct Case {
    const char* format;
    QVariantList values;
    const char* html;
  };
  // Traced for the second row: the sentence's own ** pair becomes <b>, and the value **x** is put
  // inside it unchanged, giving <b>**x**</b>. Numbered placeholders count from 1, a placeholder
  // without a value stays as %@, and %% becomes a single percent sign.
  const Case cases[] = {
      {"**%@** started a call", {QStringLiteral("Ann")}, "<b>Ann</b> started a call"},
      {"**%@** started a call", {QStringLiteral("**x**")}, "<b>**x**</b> started a call"},
      {"Replying to **%@**", {QStringLiteral("[a](http://b.test)")}, "Replying to <b>[a](http://b.test)</b>"},
      {"Replying to **%@**", {QStringLiteral("<img src=http://b.test/x.png>")}, "Replying to <b>&lt;img src=http://b.test/x.png&gt;</b>"},
      {"Replying to **%@**", {QStringLiteral("&amp; `c` \\*")}, "Replying to <b>&amp;amp; `c` \\*</b>"},
      {"Replying to **%@**", {QStringLiteral("<http://b.test>")}, "Replying to <b>&lt;http://b.test&gt;</b>"},
      // A value cannot break the sentence's own emphasis.
      {"**%@** left", {QStringLiteral("x ")}, "<b>x </b> left"},
      {"**%@** left", {QStringLiteral("*")}, "<b>*</b> left"},
      {"**%@** left", {QStringLiteral("** ")}, "<b>** </b> left"},
      // Placeholders as Localizer places them.
      {"%lld new messages", {qlonglong(5)}, "5 new messages"},
      {"**%2$@** and **%1$@**", {QStringLiteral("a"), QStringLiteral("b")}, "<b>b</b> and <b>a</b>"},
      {"%@%@", {QStringLiteral("a"), QStringLiteral("b")}, "ab"},
      {"**%@** and %@", {QStringLiteral("x")}, "<b>x</b> and %@"},
      {"100%% **sure**", {}, "100% <b>sure</b>"},
      // A value that looks like the markers used inside shows as itself.
      {"**%@**", {QStringLiteral("8646911284551350001")}, "<b>8646911284551350001</b>"},
  };
  for (const Case& c : cases) EXPECT_EQ(folded(c.format, c.values), c.html) << c.format;
}

TEST(MarkdownTemplate, WhitespaceOfValuesIsKeptWhenTheSyntaxKeepsIt) {
  // The line break and both spaces must reach the HTML; the pre-wrap span is what makes a renderer
  // show them.
  EXPECT_EQ(markdownTemplateToHtml(QStringLiteral("**%@**"), {QStringLiteral("a\n  b")},
                                   MarkdownSyntax::inlineOnlyPreservingWhitespace)
                .toStdString(),
            "<span style=\"white-space:pre-wrap\"><b>a\n  b</b></span>");
}

}  // namespace
}  // namespace tarnwick
