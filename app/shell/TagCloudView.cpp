#include "app/shell/TagCloudView.h"

#include <cmath>

namespace tarnwick {

TagCloudView::Layout TagCloudView::layout(const QList<QSizeF>& paddedSizes, qreal width) {
  // Running offsets of the next tag, zero or negative: minus the distance from the left edge and
  // from the top, reset to zero after the last tag.
  qreal x = 0;
  qreal y = 0;
  Layout result;
  for (const QSizeF& size : paddedSizes) {
    if (std::abs(x - size.width()) > width) {
      x = 0;
      y -= size.height();
    }
    result.positions.append(QPointF(-x, -y));
    result.height = std::max(result.height, -y + size.height());
    x -= size.width();
  }
  return result;
}

TagCloudView::TagCloudView(QQuickItem* parent) : QQuickItem(parent) {}

QList<QQuickItem*> TagCloudView::tags() const {
  QList<QQuickItem*> items;
  for (QQuickItem* child : childItems()) {
    // A Repeater is an item of its own that only makes the tags.
    if (child->isVisible() && !child->inherits("QQuickRepeater")) items.append(child);
  }
  return items;
}

void TagCloudView::itemChange(ItemChange change, const ItemChangeData& value) {
  if (change == ItemChildAddedChange) {
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged})
      connect(value.item, signal, this, &QQuickItem::polish);
    polish();
  } else if (change == ItemChildRemovedChange) {
    disconnect(value.item, nullptr, this, nullptr);
    polish();
  }
  QQuickItem::itemChange(change, value);
}

void TagCloudView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.width() != oldGeometry.width()) polish();
}

void TagCloudView::updatePolish() {
  const QList<QQuickItem*> items = tags();
  QList<QSizeF> sizes;
  for (const QQuickItem* item : items) sizes.append(item->size() + QSizeF(2 * padding, 2 * padding));
  const Layout placed = layout(sizes, width());
  for (qsizetype i = 0; i < items.size(); ++i) items[i]->setPosition(placed.positions[i] + QPointF(padding, padding));
  setImplicitHeight(placed.height);
}

}  // namespace tarnwick
