#pragma once

#include <QString>
#include <QVariantList>

#include "app/message/InlineMarkdown.h"

namespace tarnwick {

// A localised sentence with values ("**%@** started a call") as rich text. Only the sentence's own
// text is read as markdown; each value is put in, escaped and exactly as it is, where its
// placeholder stands ("%@", "%lld", "%1$@", as Localizer::format places them), so a value such as
// "**x**" or "[a](http://b)" shows those characters and never a format or a link.
QString markdownTemplateToHtml(const QString& format, const QVariantList& values, MarkdownSyntax syntax);

}  // namespace tarnwick
