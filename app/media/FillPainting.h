#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace tarnwick {

// Draws `image` so that it fills `target` keeping its proportions (what sticks out is cut off),
// clipped to a rounded rectangle of `radius` (half the smaller side makes a circle).
void paintFilling(QPainter& painter, const QImage& image, const QRectF& target, qreal radius);

// The part of an image of `imageSize` that fills a box of `boxSize` keeping its proportions, centred.
QRectF fillingSourceRect(QSizeF imageSize, QSizeF boxSize);

}  // namespace tarnwick
