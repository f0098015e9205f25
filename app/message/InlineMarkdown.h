#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

// What the converter does with line breaks and runs of spaces.
enum class MarkdownSyntax {
  // Messages, embeds and the bio: every space and line break shows as typed.
  inlineOnlyPreservingWhitespace,
  // Release notes and the onboarding sheet: the text is one paragraph, so line breaks and runs of
  // spaces show as one space; a hard break (two spaces or a backslash before a line break) stays.
  inlineOnly,
};

// Converts inline markdown to rich text for a read-only text view. Block syntax (headings, lists,
// quotes, fences) stays literal text. Understood: backslash escapes, entities, code spans, emphasis
// and strong emphasis with `*` and `_` (flanking rules and the rule of 3), ~~strike~~, inline links,
// autolinks, raw HTML (shown as the literal text it is) and images (shown as their description).
//
// Every character of the source is escaped; the result holds no tag but b, i, s, code, br, a (only
// for http, https and mailto addresses; other links show their text) and, when whitespace is kept,
// one span around everything. There is no input it refuses, and it takes time linear in the length
// of the source.
QString inlineMarkdownToHtml(QStringView source, MarkdownSyntax syntax);

}  // namespace tarnwick
