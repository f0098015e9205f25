#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// Lays its child items (tags: role tags, profile badges) out in rows from left to right, like words
// in a paragraph, wrapping when the next tag would end beyond the cloud's width; each tag is padded
// by 2 px on every side. Its implicit height is that of the rows. A Repeater's tags take part in
// the order they are made.
//
//     TagCloudView { width: 240; Repeater { model: roles; delegate: RoleTag {} } }
class TagCloudView : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  struct Layout {
    // The top-left corner of each padded tag, in the cloud's coordinates.
    QList<QPointF> positions;
    qreal height = 0;
  };

  // The rule: tags keep their order; a tag that would end beyond `width` opens a new row, which
  // steps down by the height of the tag that opens it; a tag wider than `width` stands in a row of
  // its own (the first tag too, below an empty first row). `paddedSizes` include the padding.
  static Layout layout(const QList<QSizeF>& paddedSizes, qreal width);

  static constexpr qreal padding = 2;

  explicit TagCloudView(QQuickItem* parent = nullptr);

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void updatePolish() override;

 private:
  QList<QQuickItem*> tags() const;
};

}  // namespace tarnwick
