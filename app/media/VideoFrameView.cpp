/*
 * Keeps the latest video picture and draws it as one centred texture node. The sink's callback
 * stores a picture through show() and asks for a repaint; updatePaintNode() uploads whichever is
 * newest by then, so several pictures between two paints cost one texture.
 */
#include "app/media/VideoFrameView.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>

#include "app/media/VideoPictures.h"
#include "app/core/QmlServices.h"

namespace tarnwick {

VideoFrameView::VideoFrameView(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

QObject* VideoFrameView::videoSink() {
  // A null sink is remembered too and not asked for again; without an engine nothing is
  // remembered, so the next read tries anew.
  if (sinkMade_) return sink_;
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return nullptr;
  sinkMade_ = true;
  // The sink is this item's child: a frame it hands over after the item is gone never arrives.
  sink_ = providedInstance<VideoPictures>(engine)->newSink(this, [this](const QImage& picture) { show(picture); });
  return sink_;
}

void VideoFrameView::show(const QImage& picture) {
  const bool resized = picture.size() != picture_.size();
  picture_ = picture;
  pictureChanged_ = true;
  update();
  if (resized) Q_EMIT frameSizeChanged();
}

QSGNode* VideoFrameView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGImageNode*>(old);
  if (picture_.isNull() || width() <= 0 || height() <= 0) {
    delete node;
    return nullptr;
  }
  if (!node) {
    node = window()->createImageNode();
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
  }
  // A repaint after a mere resize reuses the texture, while a newly made node has none yet.
  if (pictureChanged_ || !node->texture()) {
    node->setTexture(window()->createTextureFromImage(picture_));
    pictureChanged_ = false;
  }
  // A 1920 × 1080 picture in a 400 × 400 item becomes 400 × 225, placed 87.5 from the top.
  const QSizeF fitted = QSizeF(picture_.size()).scaled(size(), Qt::KeepAspectRatio);
  node->setRect(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
  return node;
}

}  // namespace tarnwick
