/*
 * Draws a named SVG symbol in one colour, at the requested size or else the symbol's own. A symbol
 * that cannot be loaded gives a transparent image.
 */
#include "app/shell/SymbolImageProvider.h"

#include <QColor>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include "app/shell/IconMap.h"

namespace tarnwick {

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  const qsizetype slash = id.indexOf(u'/');
  const QString name = slash < 0 ? id : id.left(slash);
  // The colour is percent-encoded after the first slash: "gear/%23ff0000" gives the name "gear"
  // and the colour #ff0000.
  const QColor color(slash < 0 ? QStringLiteral("#000000") : QUrl::fromPercentEncoding(id.mid(slash + 1).toLatin1()));
  const QString path = IconMap::resourcePath(name);

  QSvgRenderer renderer(path);
  QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : renderer.defaultSize();
  if (target.isEmpty()) target = QSize(16, 16);
  // Symbols are small; a request for a huge one is a mistake of the caller, not a reason to allocate.
  target = target.boundedTo(QSize(1024, 1024));
  QImage image(target, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&image);
    // A 24x12 symbol in a 48x48 image is drawn at 48x24, 12 pixels from the top.
    QSizeF drawn = renderer.defaultSize().scaled(target, Qt::KeepAspectRatio);
    const QRectF bounds((target.width() - drawn.width()) / 2, (target.height() - drawn.height()) / 2, drawn.width(),
                        drawn.height());
    renderer.render(&painter, bounds);
    // SourceIn keeps the alpha already drawn and replaces the colour, so soft edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color.isValid() ? color : QColor(Qt::black));
  }
  if (size) *size = image.size();
  return image;
}

}  // namespace tarnwick
