/*
 * Gives the app's views their rich text and opens the links in it. Markdown is converted and
 * escaped first, and emoji become images in the finished HTML; a clicked address is judged by
 * openableLink again before the desktop gets it.
 */
#include "app/message/Markdown.h"

#include <QDesktopServices>

#include "app/core/AppLog.h"
#include "app/message/EmojiImages.h"
#include "app/message/MarkdownTemplate.h"
#include "app/message/OpenableLink.h"

namespace tarnwick {

namespace {

const AppLogger log("Markdown");

}  // namespace

QString Markdown::html(const QString& markdown, Syntax syntax, const QFont& font) const {
  // The cast goes by number, so Syntax must keep the same values as MarkdownSyntax.
  return withEmojiAsImages(inlineMarkdownToHtml(markdown, MarkdownSyntax(syntax)), font);
}

QString Markdown::templateHtml(const QString& key, const QVariantList& values, Syntax syntax) const {
  return markdownTemplateToHtml(localizer_.text(key), values, MarkdownSyntax(syntax));
}

QString Markdown::plainRun(const QString& text, int pixelSize, bool italic, const QColor& color) const {
  // The colour and the text are filled in by one call, so a "%1" typed in the text is not taken
  // for a placeholder.
  return QStringLiteral("<span style=\"font-size:%1px;%2color:%3\">%4</span>")
      .arg(pixelSize)
      .arg(italic ? QStringLiteral("font-style:italic;") : QString())
      .arg(color.name(QColor::HexArgb), text.toHtmlEscaped());
}

bool Markdown::wrapsAnywhere(const QString& markdown) const {
  // More characters than the widest row holds on one line at the text's size.
  constexpr qsizetype longerThanAnyLine = 256;
  qsizetype run = 0;
  for (const QChar c : markdown) {
    run = c.isSpace() ? 0 : run + 1;
    // A run of 256 characters is still false, the 257th makes it true.
    if (run > longerThanAnyLine) return true;
  }
  return false;
}

bool Markdown::openLink(const QString& address) const {
  const auto target = openableLink(address);
  if (!target) {
    log.warning("Refused to open a link", {{"scheme", QUrl(address).scheme().left(32).toStdString()}});
    return false;
  }
  if (!QDesktopServices::openUrl(*target)) {
    log.warning("The desktop could not open a link", {{"scheme", target->scheme().toStdString()}});
    return false;
  }
  return true;
}

}  // namespace tarnwick
