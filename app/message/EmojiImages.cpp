#include "app/message/EmojiImages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QCache>
#include <QPainter>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <unicode/uchar.h>

namespace tarnwick {

namespace {

const QString kAddressStart = QStringLiteral("image://") + QLatin1String(EmojiImages::providerName) + u'/';

bool isEmoji(QStringView cluster) {
  const QList<uint> codePoints = cluster.toUcs4();
  if (codePoints.isEmpty()) return false;
  if (u_hasBinaryProperty(UChar32(codePoints.front()), UCHAR_EMOJI_PRESENTATION)) return true;
  if (!u_hasBinaryProperty(UChar32(codePoints.front()), UCHAR_EMOJI)) return false;
  return codePoints.contains(0xFE0F) || codePoints.contains(0x20E3);
}

// The grapheme clusters of a text, as (start, length).
QList<std::pair<qsizetype, qsizetype>> clusters(const QString& text) {
  QList<std::pair<qsizetype, qsizetype>> found;
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
    found.append({start, end - start});
    start = end;
  }
  return found;
}

// Calls `text` for every run of characters of `html` outside tags and entities, and `markup` for
// every tag and entity, in order.
template <class Text, class Markup>
void walk(const QString& html, Text text, Markup markup) {
  qsizetype at = 0;
  while (at < html.size()) {
    const QChar c = html[at];
    if (c == u'<' || c == u'&') {
      const qsizetype close = html.indexOf(c == u'<' ? u'>' : u';', at);
      const qsizetype end = close < 0 ? html.size() : close + 1;
      markup(QStringView(html).mid(at, end - at));
      at = end;
      continue;
    }
    qsizetype end = at;
    while (end < html.size() && html[end] != u'<' && html[end] != u'&') ++end;
    text(html.mid(at, end - at));
    at = end;
  }
}

QString hexCodePoints(QStringView text) {
  QStringList hex;
  for (const uint codePoint : text.toUcs4()) hex.append(QString::number(codePoint, 16));
  return hex.join(u'-');
}

// The font a picture is drawn in: the text's family at its pixel size.
QFont pictureFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

// What each emoji looks like in a font, measured and drawn once: both decode its picture. Bounded, so
// that a stream of ever new emoji cannot grow it without end.
class EmojiPictures {
 public:
  struct Entry {
    qreal advance = 0;
    QImage picture;  // at `scale`, its width the advance
  };

  Entry of(const QFont& font, const QString& character, qreal scale) {
    const QString key =
        font.family() + u'/' + QString::number(font.pixelSize()) + u'/' + QString::number(scale) + u'/' + character;
    const std::lock_guard lock(mutex_);
    if (const Entry* found = entries_.object(key)) return *found;
    const QFontMetricsF metrics(font);
    auto entry = std::make_unique<Entry>();
    entry->advance = metrics.horizontalAdvance(character);
    entry->picture = QImage(QSize(int(std::ceil(entry->advance * scale)), int(std::ceil(metrics.height() * scale))),
                            QImage::Format_ARGB32_Premultiplied);
    if (!entry->picture.isNull()) {
      entry->picture.fill(Qt::transparent);
      QPainter painter(&entry->picture);
      painter.scale(scale, scale);
      painter.setFont(font);
      painter.drawText(QPointF(0, metrics.ascent()), character);
    }
    const Entry result = *entry;
    entries_.insert(key, entry.release(), std::max<qsizetype>(1, result.picture.sizeInBytes()));
    return result;
  }

 private:
  std::mutex mutex_;
  QCache<QString, Entry> entries_{16 * 1024 * 1024};
};

EmojiPictures& emojiPictures() {
  static EmojiPictures shared;
  return shared;
}

// The density pictures are drawn at, so that they are as sharp as the characters would be.
qreal screenScale() { return qGuiApp ? std::max(1.0, qGuiApp->devicePixelRatio()) : 1.0; }

// The pieces of a run of characters: each either text to keep or emoji (and the spaces between them)
// to draw as one picture.
struct Piece {
  QString text;
  bool picture;
};

QList<Piece> pieces(const QString& text, int emojiPerPicture) {
  QList<Piece> result;
  const auto found = clusters(text);
  QString kept;
  QString picture;
  QString spaces;  // after the picture's last emoji, not yet its own
  int emojiInPicture = 0;
  const auto endPicture = [&] {
    if (picture.isEmpty()) return;
    if (!kept.isEmpty()) result.append({std::exchange(kept, {}), false});
    result.append({std::exchange(picture, {}), true});
    emojiInPicture = 0;
  };
  for (const auto& [start, length] : found) {
    const QStringView cluster = QStringView(text).mid(start, length);
    if (isEmoji(cluster)) {
      if (emojiInPicture == emojiPerPicture) {
        endPicture();
        kept += std::exchange(spaces, {});
      }
      picture += std::exchange(spaces, {});
      picture += cluster;
      ++emojiInPicture;
    } else if (cluster == u" " && !picture.isEmpty()) {
      spaces += cluster;
    } else {
      endPicture();
      kept += std::exchange(spaces, {});
      kept += cluster;
    }
  }
  endPicture();
  kept += spaces;
  if (!kept.isEmpty()) result.append({kept, false});
  return result;
}

int emojiCount(const QString& html) {
  int count = 0;
  walk(
      html,
      [&](const QString& text) {
        for (const auto& [start, length] : clusters(text)) count += isEmoji(QStringView(text).mid(start, length)) ? 1 : 0;
      },
      [](QStringView) {});
  return count;
}

QString pictureTag(const QString& emoji, const QFont& font) {
  const QFont drawn = pictureFont(font.family(), font.pixelSize());
  qreal width = 0;
  for (const auto& [start, length] : clusters(emoji))
    width += emojiPictures().of(drawn, emoji.mid(start, length), screenScale()).advance;
  const QFontMetricsF metrics(drawn);
  return QStringLiteral("<img src=\"%1%2/%3/%4\" width=\"%5\" height=\"%6\" style=\"vertical-align: bottom\">")
      .arg(kAddressStart, QString::number(font.pixelSize()),
           QString::fromLatin1(QUrl::toPercentEncoding(font.family())), hexCodePoints(emoji),
           QString::number(std::ceil(width)), QString::number(std::ceil(metrics.height())));
}

struct PictureId {
  int pixelSize = 0;
  QString family;
  QString text;
};

std::optional<PictureId> parseId(QStringView id) {
  const QList<QStringView> parts = id.split(u'/');
  if (parts.size() != 3) return std::nullopt;
  bool sized = false;
  const int pixelSize = parts[0].toInt(&sized);
  if (!sized || pixelSize <= 0 || pixelSize > 512) return std::nullopt;
  QString text;
  for (const QStringView hex : parts[2].split(u'-')) {
    bool read = false;
    const uint codePoint = hex.toUInt(&read, 16);
    if (!read || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return std::nullopt;
    const char32_t character = codePoint;
    text += QString::fromUcs4(&character, 1);
  }
  return PictureId{pixelSize, QUrl::fromPercentEncoding(parts[1].toLatin1()), text};
}


// How many emoji a picture holds in `font`: up to EmojiImages::emojiPerImage, fewer where they are
// large, so that a line does not end in a wide gap where the next picture did not fit.
int emojiPerPicture(const QFont& font) {
  const qreal advance =
      emojiPictures().of(pictureFont(font.family(), font.pixelSize()), QString::fromUtf8("\xF0\x9F\x98\x80"), screenScale()).advance;
  if (advance <= 0) return EmojiImages::emojiPerImage;
  return std::clamp(int(EmojiImages::pictureWidth / advance), 1, EmojiImages::emojiPerImage);
}

}  // namespace

QString withEmojiAsImages(const QString& html, const QFont& font) {
  if (font.pixelSize() <= 0 || emojiCount(html) <= EmojiImages::emojiThreshold) return html;
  const int perPicture = emojiPerPicture(font);
  QString result;
  result.reserve(html.size());
  walk(
      html,
      [&](const QString& text) {
        for (const Piece& piece : pieces(text, perPicture)) result += piece.picture ? pictureTag(piece.text, font) : piece.text;
      },
      [&](QStringView markup) { result += markup; });
  return result;
}

EmojiImageProvider::EmojiImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

// Loaded on the main thread: a text edit draws no picture that arrives later. Each emoji is drawn once
// (EmojiPictures), so a picture is only put together here.
QImage EmojiImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
  const auto picture = parseId(id);
  if (!picture) return {};
  const QFont font = pictureFont(picture->family, picture->pixelSize);
  const qreal scale = screenScale();
  QList<std::pair<EmojiPictures::Entry, qreal>> placed;
  qreal width = 0;
  for (const auto& [start, length] : clusters(picture->text)) {
    const EmojiPictures::Entry entry = emojiPictures().of(font, picture->text.mid(start, length), scale);
    placed.append({entry, width});
    width += entry.advance;
  }
  QImage image(QSize(int(std::ceil(width * scale)), int(std::ceil(QFontMetricsF(font).height() * scale))),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    for (const auto& [entry, x] : placed) painter.drawImage(QPointF(x * scale, 0), entry.picture);
  }
  *size = image.size();
  return image;
}

}  // namespace tarnwick
