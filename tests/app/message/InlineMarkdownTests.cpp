/*
 * Checks the conversion of inline Markdown to HTML with tables of source and expected output. A
 * row passes through converted(), which checks and removes the whitespace span of the default
 * syntax, so the tables hold only the text inside it. The tables cover emphasis, code, escapes,
 * links, images, raw HTML and whitespace, and the last test feeds in long runs of markers.
 */
#include <QString>

#include <gtest/gtest.h>

#include "app/message/InlineMarkdown.h"

namespace tarnwick {
namespace {

// The two syntaxes differ in whitespace: `kept` leaves it and wraps the result in a span, while
// `folded` trims and joins it and adds no span.
constexpr auto kept = MarkdownSyntax::inlineOnlyPreservingWhitespace;
constexpr auto folded = MarkdownSyntax::inlineOnly;

const QString keptOpen = QStringLiteral("<span style=\"white-space:pre-wrap\">");
const QString keptClose = QStringLiteral("</span>");

// The converted text without the span that keeps whitespace.
QString converted(const QString& markdown, MarkdownSyntax syntax = kept) {
  QString html = inlineMarkdownToHtml(markdown, syntax);
  if (syntax == kept) {
    // A missing wrapper is reported here with the whole HTML; otherwise the cut below would remove
    // real text and the difference would be hard to read.
    EXPECT_TRUE(html.startsWith(keptOpen) && html.endsWith(keptClose)) << html.toStdString();
    html = html.mid(keptOpen.size(), html.size() - keptOpen.size() - keptClose.size());
  }
  return html;
}

struct Case {
  const char* markdown;
  const char* html;
};

// Both sides are compared as UTF-8, and the source is added to the message so that a failing row
// can be found in a long table.
void expectTable(const std::vector<Case>& cases, MarkdownSyntax syntax = kept) {
  for (const Case& c : cases) {
    EXPECT_EQ(converted(QString::fromUtf8(c.markdown), syntax).toStdString(), c.html) << "markdown: " << c.markdown;
  }
}

// A run of markers opens or closes by what stands beside it. In "*foo**bar*" the double star could
// do both, and as 1 + 2 is a multiple of 3 it may not pair with the single star, so it stays text.
// In "foo***bar***baz" both runs are of length 3 and do pair.
TEST(InlineMarkdown, EmphasisFollowsTheFlankingRulesAndTheRuleOfThree) {
  expectTable({
      {"*a*", "<i>a</i>"},
      {"_a_", "<i>a</i>"},
      {"**a**", "<b>a</b>"},
      {"__a__", "<b>a</b>"},
      {"***a***", "<i><b>a</b></i>"},
      {"*a **b** c*", "<i>a <b>b</b> c</i>"},
      {"**a *b* c**", "<b>a <i>b</i> c</b>"},
      {"*a _b_ c*", "<i>a <i>b</i> c</i>"},
      {"foo*bar*", "foo<i>bar</i>"},
      // Underscores inside a word are text.
      {"foo_bar_", "foo_bar_"},
      {"snake_case_name", "snake_case_name"},
      {"_foo_bar", "_foo_bar"},
      // Not flanking: a space on the inner side.
      {"* a *", "* a *"},
      {"a * b * c", "a * b * c"},
      // Punctuation rules: "a*"b"*" does not open, "*(a)*" does.
      {"a*\"b\"*", "a*&quot;b&quot;*"},
      {"*(a)*", "<i>(a)</i>"},
      // The rule of 3.
      {"*foo**bar*", "<i>foo**bar</i>"},
      {"*foo**bar**baz*", "<i>foo<b>bar</b>baz</i>"},
      {"**foo*bar*baz**", "<b>foo<i>bar</i>baz</b>"},
      {"foo***bar***baz", "foo<i><b>bar</b></i>baz"},
  });
}

// Pairs are made from the inside, so surplus markers stay on the outer side: "**a*" keeps its
// first star as text. Where two pairs would overlap, the one that closes first wins and the other
// stays text, as in "*_a*_".
TEST(InlineMarkdown, UnclosedAndUnevenMarkersStayText) {
  expectTable({
      {"*a", "*a"},
      {"**a", "**a"},
      {"a**", "a**"},
      {"**a*", "*<i>a</i>"},
      {"*a**", "<i>a</i>*"},
      {"***", "***"},
      {"*_a*_", "<i>_a</i>_"},
      {"~~a", "~~a"},
      {"**a ~~b**c~~", "<b>a ~~b</b>c~~"},
  });
}

// One or three tildes are text, so that "~5 min" stays as written. Like emphasis, the marker must
// touch the text it encloses.
TEST(InlineMarkdown, StrikeTakesExactlyTwoTildes) {
  expectTable({
      {"~~a~~", "<s>a</s>"},
      {"**~~a~~**", "<b><s>a</s></b>"},
      {"~a~", "~a~"},
      {"~~~a~~~", "~~~a~~~"},
      {"~~ a ~~", "~~ a ~~"},
      {"about ~5 min", "about ~5 min"},
  });
}

// A span ends at a run of backticks as long as the one that opened it, so "`a``b`" is one span.
// One space is removed at each end unless the content is nothing but spaces. A backslash inside is
// plain, so "`a\`b`" closes at the second backtick, but one before the opening backtick prevents
// the span.
TEST(InlineMarkdown, CodeSpansTakeTheirContentLiterally) {
  expectTable({
      {"`a`", "<code>a</code>"},
      {"`` a ` b ``", "<code>a ` b</code>"},
      {"` `` `", "<code>``</code>"},
      {"`  `", "<code>  </code>"},
      {"`*a* [b](http://c.test)`", "<code>*a* [b](http://c.test)</code>"},
      {"`<b>&amp;`", "<code>&lt;b&gt;&amp;amp;</code>"},
      {"`a\\`b`", "<code>a\\</code>b`"},
      {"\\`a`", "`a`"},
      {"`a", "`a"},
      {"``a`", "``a`"},
      {"`a``b`", "<code>a``b</code>"},
      {"*a `*` b*", "<i>a <code>*</code> b</i>"},
      {"`a\nb`", "<code>a\nb</code>"},
  });
  // Only the folded syntax turns the line break inside a code span into a space.
  expectTable({{"`a\nb`", "<code>a b</code>"}}, folded);
}

// A backslash escapes punctuation only, so "\a" keeps it. The numbers 0 and D800 are not valid
// characters and become U+FFFD, while a number of eight digits is too long for an entity and stays
// text, with its ampersand escaped.
TEST(InlineMarkdown, EscapesAndEntities) {
  expectTable({
      {"\\*a\\*", "*a*"},
      {"\\\\", "\\"},
      {"\\a", "\\a"},
      {"a\\", "a\\"},
      {"\\[a](http://b.test)", "[a](http://b.test)"},
      {"&amp; &copy; &#35; &#x1F600; &#X41;", "&amp; © # \xF0\x9F\x98\x80 A"},
      {"&#0; &#xD800; &#99999999;", "\xEF\xBF\xBD \xEF\xBF\xBD &amp;#99999999;"},
      {"&nosuch; & &amp", "&amp;nosuch; &amp; &amp;amp"},
      {"&lt;b&gt;", "&lt;b&gt;"},
      // A decoded character is text, never a delimiter.
      {"*&#42;*", "<i>*</i>"},
      {"&#42;a&#42;", "*a*"},
  });
}

// The address is normalised before it is written: scheme and host in lower case, spaces and quotes
// percent-encoded, ampersands escaped for HTML. A title is read and dropped. For a refused target
// only the link's text remains, while a source that is no link at all keeps its brackets.
TEST(InlineMarkdown, LinksOpenOnlyHttpHttpsAndMailto) {
  expectTable({
      {"[a](http://x.test)", "<a href=\"http://x.test\">a</a>"},
      {"[a](https://x.test/p?q=1&r=2)", "<a href=\"https://x.test/p?q=1&amp;r=2\">a</a>"},
      {"[mail](mailto:a@b.test)", "<a href=\"mailto:a@b.test\">mail</a>"},
      {"[a](HTTP://X.TEST)", "<a href=\"http://x.test\">a</a>"},
      {"[a](<http://x.test/a b>)", "<a href=\"http://x.test/a%20b\">a</a>"},
      {"[a](http://x.test/\"q)", "<a href=\"http://x.test/%22q\">a</a>"},
      {"[a](http://x.test \"title\")", "<a href=\"http://x.test\">a</a>"},
      {"[a *b*](http://x.test)", "<a href=\"http://x.test\">a <i>b</i></a>"},
      {"[a](http://x.test/(b))", "<a href=\"http://x.test/(b)\">a</a>"},
      // Unsafe or relative targets show the link's text, unlinked.
      {"[a](javascript:alert(1))", "a"},
      {"[a](JavaScript:alert(1))", "a"},
      {"[a](file:///etc/passwd)", "a"},
      {"[a](data:text/html,x)", "a"},
      {"[a](/relative)", "a"},
      {"[a](http:nohost)", "a"},
      {"[a](vbscript:x)", "a"},
      // Emphasis does not cross the link's brackets.
      {"*[a*](http://x.test)", "*<a href=\"http://x.test\">a*</a>"},
      {"*[a](http://x.test)*", "<i><a href=\"http://x.test\">a</a></i>"},
      // Links do not nest.
      {"[[a](http://x.test)](http://y.test)", "[<a href=\"http://x.test\">a</a>](http://y.test)"},
      // Not links.
      {"[a]", "[a]"},
      {"[a](", "[a]("},
      {"[a](http://x.test", "[a](http://x.test"},
      {"[a] (http://x.test)", "[a] (http://x.test)"},
      {"]a[", "]a["},
      {"see http://x.test", "see http://x.test"},
  });
}

// The description is reduced to plain text, so emphasis, code and links in it lose their markup. A
// link around an image stays a link, with the description as its text.
TEST(InlineMarkdown, ImagesShowTheirDescriptionAndAreNeverFetched) {
  expectTable({
      {"![alt *b*](http://x.test/i.png)", "alt b"},
      {"![a](javascript:x)", "a"},
      {"[![img `c`](http://i.test/a.png)](http://x.test)", "<a href=\"http://x.test\">img c</a>"},
      {"![a [b](http://x.test)](http://i.test/i.png)", "a b"},
      {"![a]", "![a]"},
      {"!a", "!a"},
  });
}

// There are two ways to fail. A well-formed autolink with a refused scheme shows its address
// without the angle brackets; text that is no autolink, such as the one-letter scheme in "<x:y>",
// keeps them, escaped. In the last row the outer target is refused, so the inner autolink becomes
// the anchor.
TEST(InlineMarkdown, AutolinksAreCheckedLikeLinks) {
  expectTable({
      {"<http://x.test/a>", "<a href=\"http://x.test/a\">http://x.test/a</a>"},
      {"<https://x.test/a?b=*c*>", "<a href=\"https://x.test/a?b=*c*\">https://x.test/a?b=*c*</a>"},
      {"<a.b@c.test>", "<a href=\"mailto:a.b@c.test\">a.b@c.test</a>"},
      {"<mailto:a@b.test>", "<a href=\"mailto:a@b.test\">mailto:a@b.test</a>"},
      {"<javascript:alert(1)>", "javascript:alert(1)"},
      {"<file:///etc/passwd>", "file:///etc/passwd"},
      {"<http://x.test/a b>", "&lt;http://x.test/a b&gt;"},
      {"<x:y>", "&lt;x:y&gt;"},
      {"<a@-b.test>", "&lt;a@-b.test&gt;"},
      // Inside a link's text an autolink is text: anchors do not nest.
      {"[<http://x.test/a>](http://y.test)", "<a href=\"http://y.test\">http://x.test/a</a>"},
      {"[see <a@b.test> *now*](http://y.test)", "<a href=\"http://y.test\">see a@b.test <i>now</i></a>"},
      {"[<http://x.test/a>](javascript:x)", "<a href=\"http://x.test/a\">http://x.test/a</a>"},
  });
}

// A complete tag, comment or declaration is taken as one piece, so stars inside it make no
// emphasis. One that is not finished, as in "<!-- *a*", is ordinary text, and the stars work
// again.
TEST(InlineMarkdown, RawHtmlIsLiteralText) {
  expectTable({
      {"<img src=\"http://x.test/a.png\">", "&lt;img src=&quot;http://x.test/a.png&quot;&gt;"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"<b>*a*</b>", "&lt;b&gt;<i>a</i>&lt;/b&gt;"},
      {"<span title=\"*a*\">b</span>", "&lt;span title=&quot;*a*&quot;&gt;b&lt;/span&gt;"},
      {"<!-- *a* -->", "&lt;!-- *a* --&gt;"},
      {"<![CDATA[*a*]]>", "&lt;![CDATA[*a*]]&gt;"},
      {"<?php *a* ?>", "&lt;?php *a* ?&gt;"},
      {"<!DOCTYPE *a*>", "&lt;!DOCTYPE *a*&gt;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a < b > c", "a &lt; b &gt; c"},
      {"<!-- *a*", "&lt;!-- <i>a</i>"},
      {"<a title=\"*b*", "&lt;a title=&quot;<i>b</i>"},
  });
}

// In the kept syntax line endings become a single "\n", and a backslash before one is dropped. The
// folded syntax trims the ends and the start of each line and writes a break only after two spaces
// or a backslash. Markers of headings, lists and quotes are text in both.
TEST(InlineMarkdown, WhitespaceIsKeptOrFoldedBySyntax) {
  expectTable({
      {"a  b\n  c", "a  b\n  c"},
      {"a\r\nb\rc", "a\nb\nc"},
      {"a  \nb", "a  \nb"},
      {"a\\\nb", "a\nb"},
      {"  a  ", "  a  "},
      {"# heading\n- item\n> quote\n1. one", "# heading\n- item\n&gt; quote\n1. one"},
  });
  expectTable({
                  {"a  b\n  c", "a  b\nc"},
                  {"a  \nb", "a<br>b"},
                  {"a \nb", "a\nb"},
                  {"a\\\n  b", "a<br>b"},
                  {"  a  ", "a"},
                  {"# heading\n- item", "# heading\n- item"},
              },
              folded);
  // converted() checks the span only for the kept syntax, so its absence from the folded one is
  // checked here.
  EXPECT_FALSE(inlineMarkdownToHtml(u"a", folded).contains(QLatin1String("<span")));
}

// Apostrophes stay as they are, unlike double quotes. Emoji and the ideographic space pass through
// unchanged, and emphasis beside them still works.
TEST(InlineMarkdown, TextIsEscapedAndUnicodeKept) {
  expectTable({
      {"\"quotes\" & 'apostrophes'", "&quot;quotes&quot; &amp; 'apostrophes'"},
      {"\xF0\x9F\x98\x80 *\xF0\x9F\x98\x80*", "\xF0\x9F\x98\x80 <i>\xF0\x9F\x98\x80</i>"},
      {"\xE3\x80\x80*a*", "\xE3\x80\x80<i>a</i>"},
      {"", ""},
  });
}

// Hostile inputs that make naive parsers quadratic still give the text back (timings are in bench/).
TEST(InlineMarkdown, LongRunsOfMarkersComeBackAsText) {
  // Each unit repeats a marker that could open something but finds no valid end, so the parser has
  // to give up on thousands of openings.
  for (const char* unit : {"*", "_", "[", "`", "![", "<!--", "[](", "<a b=\"", "&#"}) {
    QString source;
    while (source.size() < 20000) source += QString::fromLatin1(unit);
    // No markup may come of these runs, so the expected result is simply the source escaped for
    // HTML.
    QString expected = source.toHtmlEscaped();
    EXPECT_EQ(converted(source), expected) << "unit " << unit;
  }
}

}  // namespace
}  // namespace tarnwick
