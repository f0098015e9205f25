#include "app/message/EmbedDisplay.h"

#include <QDateTime>
#include <QVariantMap>

#include "app/media/ImageLoader.h"
#include "app/message/EmbedLayout.h"
#include "app/message/OpenableLink.h"

namespace tarnwick {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

QUrl linkTarget(const std::optional<std::string>& address) {
  if (!address) return {};
  return openableLink(text(*address)).value_or(QUrl());
}

QUrl imageAddress(const std::string& address) {
  const QUrl url(text(address), QUrl::StrictMode);
  return ImageLoader::isFetchable(url) ? url : QUrl();
}

}  // namespace

EmbedDisplay EmbedDisplay::of(const ambrell::Embed& embed, const QLocale& locale, const QTimeZone& zone) {
  EmbedDisplay display;
  if (embed.type && *embed.type == ambrell::EmbedType::gifVid) {
    display.gifvNotice = true;
    return display;
  }
  if (const auto color = embedStripColor(embed.color)) {
    display.hasStrip = true;
    display.stripColor = *color;
  }
  if (embed.author) {
    display.hasAuthor = true;
    display.authorName = text(embed.author->name);
    display.authorLink = linkTarget(embed.author->url);
    display.hasAuthorIcon = embed.author->icon_url.has_value();
    if (embed.author->icon_url) display.authorIcon = imageAddress(*embed.author->icon_url);
  }
  if (embed.title) {
    display.hasTitle = true;
    display.title = text(*embed.title);
    display.titleLink = linkTarget(embed.url);
  }
  if (embed.description) {
    display.hasDescription = true;
    display.description = text(*embed.description);
  }
  if (embed.fields) {
    for (const auto& row : groupFields(*embed.fields)) {
      QVariantList cells;
      for (const ambrell::EmbedField& field : row)
        cells.append(QVariantMap{{QStringLiteral("name"), text(field.name)}, {QStringLiteral("value"), text(field.value)}});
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
    display.footerText = text(embed.footer->text);
    display.hasFooterIcon = embed.footer->icon_url.has_value();
    if (embed.footer->icon_url) display.footerIcon = imageAddress(*embed.footer->icon_url);
    if (embed.timestamp) {
      const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(embed.timestamp->time_since_epoch());
      const QDateTime when = QDateTime::fromMSecsSinceEpoch(milliseconds.count(), zone);
      display.footerDate = locale.toString(when.date(), QLocale::ShortFormat);
    }
  }
  return display;
}

}  // namespace tarnwick
