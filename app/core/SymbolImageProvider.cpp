#include "app/core/SymbolImageProvider.h"

#include <algorithm>

#include <QColor>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include "app/core/IconMap.h"

namespace tarnwick {

namespace {

// Our symbols are drawn in black, and white painted over black cuts a hole (the cross of a filled
// circle): what is left of the black is the ink, drawn in `color`.
void tint(QImage& image, const QColor& color) {
  const QRgb premultipliedTint = qPremultiply(color.rgba());
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      // Premultiplied, so the grey level of a pixel is the share of it that is white.
      const int ink = std::max(0, alpha - qGray(line[x]));
      line[x] = qRgba(qRed(premultipliedTint) * ink / 255, qGreen(premultipliedTint) * ink / 255,
                      qBlue(premultipliedTint) * ink / 255, qAlpha(premultipliedTint) * ink / 255);
    }
  }
}

}  // namespace

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  const qsizetype slash = id.indexOf(u'/');
  const QString name = slash < 0 ? id : id.left(slash);
  const QColor color(slash < 0 ? QStringLiteral("#000000") : QUrl::fromPercentEncoding(id.mid(slash + 1).toLatin1()));
  const QString path = IconMap::resourcePath(name);

  QSvgRenderer renderer;
  if (!path.isEmpty()) renderer.load(path);
  QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : renderer.defaultSize();
  if (target.isEmpty()) target = QSize(16, 16);
  // Symbols are small; a request for a huge one is a mistake of the caller, not a reason to allocate.
  target = target.boundedTo(QSize(1024, 1024));
  QImage image(target, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&image);
    QSizeF drawn = renderer.defaultSize().scaled(target, Qt::KeepAspectRatio);
    const QRectF bounds((target.width() - drawn.width()) / 2, (target.height() - drawn.height()) / 2, drawn.width(),
                        drawn.height());
    renderer.render(&painter, bounds);
    painter.end();
    tint(image, color.isValid() ? color : QColor(Qt::black));
  }
  if (size) *size = image.size();
  return image;
}

}  // namespace tarnwick
