#include "app/media/RemoteImage.h"

#include <QQmlEngine>

#include "app/media/ImageLoader.h"

namespace tarnwick {

void RemoteImage::setUrl(const QUrl& url) {
  if (url == url_) return;
  url_ = url;
  Q_EMIT urlChanged();
  load(true);
}

void RemoteImage::componentComplete() {
  ImageItem::componentComplete();
  load(true);
}

void RemoteImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  ImageItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) load(false);
}

void RemoteImage::itemChange(ItemChange change, const ItemChangeData& value) {
  ImageItem::itemChange(change, value);
  if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) load(false);
}

// `restart`: a new address, so the old picture goes. Otherwise only a size larger than the one
// already requested starts a new load.
void RemoteImage::load(bool restart) {
  // Completing the item changes its geometry before componentComplete gets to the first load.
  if (!isComponentComplete() || (!restart && generation_ == 0)) return;
  if (restart) {
    ++generation_;
    requestedPixels_ = QSize();
    if (!image_.isNull()) {
      image_ = QImage();
      Q_EMIT displayedImageChanged();
      update();
    }
    setPhase(ImageLoader::isFetchable(url_) ? Empty : Failure);
  }
  if (phase() == Failure && image_.isNull()) return;
  const QSize wanted = pixelSize();
  if (wanted.isEmpty()) return;
  if (requestedPixels_.isValid() && wanted.width() <= requestedPixels_.width() && wanted.height() <= requestedPixels_.height())
    return;
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return;
  requestedPixels_ = wanted;
  const int generation = ++generation_;
  ImageLoader::of(engine)->loadImage(url_, wanted, this, [this, generation](const ImageLoader::ImageResult& result) {
    if (generation != generation_) return;
    if (result.ok()) {
      image_ = result.image;
      setPhase(Success);
      Q_EMIT displayedImageChanged();
      update();
    } else if (image_.isNull()) {
      setPhase(Failure);
    }
  });
}

}  // namespace tarnwick
