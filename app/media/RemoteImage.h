#pragma once

#include <QImage>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/media/ImageItem.h"

namespace tarnwick {

// A remote still image. It loads through the application's ImageLoader at the item's size in
// device pixels, and loads again, keeping the old picture meanwhile, when the item grows beyond
// it. An address that is absent, not http or https, or fails to load leaves the phase at Failure;
// nothing is requested for the first two.
class RemoteImage : public ImageItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
  // The decoded image's size in pixels (empty until it is shown).
  Q_PROPERTY(QSize imageSize READ imageSize NOTIFY displayedImageChanged)

 public:
  explicit RemoteImage(QQuickItem* parent = nullptr) : ImageItem(parent) {}

  QUrl url() const { return url_; }
  void setUrl(const QUrl& url);
  QSize imageSize() const { return image_.size(); }
  QImage displayedImage() const override { return image_; }

 Q_SIGNALS:
  void urlChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void load(bool restart);

  QUrl url_;
  QImage image_;
  QSize requestedPixels_;
  int generation_ = 0;
};

}  // namespace tarnwick
