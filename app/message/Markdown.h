#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/core/Localizer.h"
#include "app/core/QmlServices.h"
#include "app/message/InlineMarkdown.h"

namespace tarnwick {

// The inline markdown converter for views (MarkdownText draws its result): markdown and localised
// sentences with values to rich text, and the one way a link in such text is opened.
class Markdown : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum Syntax {
    InlineOnlyPreservingWhitespace = int(MarkdownSyntax::inlineOnlyPreservingWhitespace),
    InlineOnly = int(MarkdownSyntax::inlineOnly),
  };
  Q_ENUM(Syntax)

  explicit Markdown(const Localizer& localizer, QObject* parent = nullptr) : QObject(parent), localizer_(localizer) {}

  static Markdown* create(QQmlEngine* engine, QJSEngine*) { return new Markdown(*providedInstance<Localizer>(engine)); }

  // With many emoji, they are pictures in `font`'s size (withEmojiAsImages).
  Q_INVOKABLE QString html(const QString& markdown, tarnwick::Markdown::Syntax syntax, const QFont& font) const;
  // The sentence of the text key `key` with `values` put in as plain text (markdownTemplateToHtml).
  Q_INVOKABLE QString templateHtml(const QString& key, const QVariantList& values, tarnwick::Markdown::Syntax syntax) const;
  // `text` as plain text in a run of its own, for text appended to converted markdown
  // (MarkdownText.appendedHtml): `pixelSize`, italic or not, in `color`.
  Q_INVOKABLE QString plainRun(const QString& text, int pixelSize, bool italic, const QColor& color) const;
  // Whether a text of this markdown is wrapped anywhere rather than at word boundaries first: when it
  // holds a run without white space longer than any row's line. Such a run is broken anywhere in
  // either mode, but Qt's fallback from word boundaries to anywhere can leave a line after one that
  // ends a fraction of a pixel past the width unbroken, the rest of the paragraph on one line.
  Q_INVOKABLE bool wrapsAnywhere(const QString& markdown) const;
  // Opens an http, https or mailto link with the desktop's handler; any other address is refused
  // (logged with its scheme only) and false is returned.
  Q_INVOKABLE bool openLink(const QString& address) const;

 private:
  const Localizer& localizer_;
};

}  // namespace tarnwick
