/*
 * Flattens an embed into the plain values the views bind to. The parts are read in drawing order
 * because their texts share one EmbedTexts budget, so moving a part changes which text is cut.
 * Addresses pass through linkTarget or imageAddress, which turn unusable ones into empty URLs,
 * while rows, image size and strip colour come from the layout helpers.
 */
#include "app/message/EmbedDisplay.h"

#include <algorithm>

#include <QDateTime>
#include <QVariantMap>

#include "app/media/ImageLoader.h"
#include "app/message/EmbedLayout.h"
#include "app/message/OpenableLink.h"
#include "app/message/ShownText.h"

namespace tarnwick {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

QUrl linkTarget(const std::optional<std::string>& address) {
  if (!address) return {};
  return openableLink(text(*address)).value_or(QUrl());
}

QUrl imageAddress(const std::string& address) {
  // Strict parsing makes a malformed address an invalid URL instead of one Qt has repaired.
  const QUrl url(text(address), QUrl::StrictMode);
  return ImageLoader::isFetchable(url) ? url : QUrl();
}

// The texts of one embed, each within its own limit and all together within the embed's, taken in the
// order they are drawn: an embed over the whole limit loses the end of what comes last, and the
// fields it has no characters left for.
class EmbedTexts {
 public:
  QString take(const std::string& value, qsizetype limit) {
    if (left_ == 0) return {};
    QString shown = limitedText(text(value), std::min(limit, left_));
    // Counts code points of the shortened text, not the original. The min keeps left_ from going
    // below zero, which spent() and the test above rely on.
    left_ -= std::min(left_, codePointCount(shown));
    return shown;
  }
  bool spent() const { return left_ == 0; }

 private:
  qsizetype left_ = ShownTextLimits::embedTotal;
};

}  // namespace

EmbedDisplay EmbedDisplay::of(const ambrell::Embed& embed, const QLocale& locale, const QTimeZone& zone) {
  EmbedDisplay display;
  // A notice replaces the whole embed, so every other member keeps its default.
  if (embed.type && *embed.type == ambrell::EmbedType::gifVid) {
    display.gifvNotice = true;
    return display;
  }
  if (const auto color = embedStripColor(embed.color)) {
    display.hasStrip = true;
    display.stripColor = *color;
  }
  EmbedTexts texts;
  if (embed.author) {
    display.hasAuthor = true;
    display.authorName = oneLine(texts.take(embed.author->name, ShownTextLimits::embedAuthorName));
    display.authorLink = linkTarget(embed.author->url);
    // The flag records that an icon was given, even when its address is refused and authorIcon
    // stays empty.
    display.hasAuthorIcon = embed.author->icon_url.has_value();
    if (embed.author->icon_url) display.authorIcon = imageAddress(*embed.author->icon_url);
  }
  if (embed.title) {
    display.hasTitle = true;
    display.title = texts.take(*embed.title, ShownTextLimits::embedTitle);
    display.titleLink = linkTarget(embed.url);
  }
  if (embed.description) {
    display.hasDescription = true;
    display.description = texts.take(*embed.description, ShownTextLimits::embedDescription);
  }
  if (embed.fields) {
    const auto& fields = *embed.fields;
    // Cut before grouping, so the limit counts fields, not rows.
    const std::vector<ambrell::EmbedField> shown(
        fields.begin(), fields.begin() + std::ptrdiff_t(std::min<std::size_t>(fields.size(), ShownTextLimits::embedFields)));
    for (const auto& row : groupFields(shown)) {
      // Fields after the whole is spent have nothing left to show.
      if (texts.spent()) break;
      QVariantList cells;
      for (const ambrell::EmbedField& field : row) {
        // Taken in its own statement, before the value, so the name draws on the budget first.
        const QString name = texts.take(field.name, ShownTextLimits::embedFieldName);
        cells.append(QVariantMap{{QStringLiteral("name"), name},
                                 {QStringLiteral("value"), texts.take(field.value, ShownTextLimits::embedFieldValue)}});
      }
      // Wrapped in a QVariant because appending a bare list would join its cells to fieldRows
      // instead of adding one row.
      display.fieldRows.append(QVariant(cells));
    }
  }
  if (embed.image) {
    display.hasImage = true;
    display.imageUrl = imageAddress(embed.image->url);
    const QSizeF size = embedImageSize(embed.image->width, embed.image->height);
    display.imageWidth = size.width();
    display.imageHeight = size.height();
  }
  if (embed.footer) {
    display.hasFooter = true;
    display.footerText = texts.take(embed.footer->text, ShownTextLimits::embedFooter);
    display.hasFooterIcon = embed.footer->icon_url.has_value();
    if (embed.footer->icon_url) display.footerIcon = imageAddress(*embed.footer->icon_url);
    if (embed.timestamp) {
      const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(embed.timestamp->time_since_epoch());
      // The zone decides the day: 23:30 UTC is already the next date at UTC+1.
      const QDateTime when = QDateTime::fromMSecsSinceEpoch(milliseconds.count(), zone);
      display.footerDate = locale.toString(when.date(), QLocale::ShortFormat);
    }
  }
  return display;
}

}  // namespace tarnwick
