/*
 * Plays a vector animation by stepping a frame number on a timer and painting that frame through a
 * cached image. Changing one of the three sources reloads the animation, resets the frame and lets
 * `applyPlayState` decide whether the timer runs. Each tick moves the frame and asks for a
 * repaint; `paint` renders anew only when the frame, the size or the inversion has changed.
 */
#include "app/shell/VectorAnimationView.h"

#include <cmath>

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QQuickWindow>

#include <rlottie.h>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("VectorAnimationView");

}  // namespace

VectorAnimationView::VectorAnimationView(QQuickItem* parent) : QQuickPaintedItem(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &VectorAnimationView::advance);
}

VectorAnimationView::~VectorAnimationView() = default;

void VectorAnimationView::setName(const QString& name) {
  if (name_ == name) return;
  name_ = name;
  load();
}

void VectorAnimationView::setSource(const QString& path) {
  if (source_ == path) return;
  source_ = path;
  load();
}

void VectorAnimationView::setAnimationData(const QByteArray& json) {
  if (data_ == json) return;
  data_ = json;
  load();
}

int VectorAnimationView::frameCount() const { return animation_ ? static_cast<int>(animation_->totalFrame()) : 0; }

// When several sources are set, the data wins over the file path and the path over the name.
// Setting a lower one then merely loads the higher one again, from its first frame.
void VectorAnimationView::load() {
  animation_.reset();
  // Every load goes through rlottie's model cache, keyed by where the animation came from.
  if (!data_.isEmpty()) {
    // The data has no path to serve as cache key, so its hash does: equal data shares one cached
    // model, different data gets another.
    const QByteArray key = QCryptographicHash::hash(data_, QCryptographicHash::Sha1).toHex();
    animation_ = rlottie::Animation::loadFromData(data_.toStdString(), "data:" + key.toStdString(), "", true);
    if (!animation_) log.warning("Animation data is not a vector animation", {{"bytes", data_.size()}});
  } else if (!source_.isEmpty()) {
    animation_ = rlottie::Animation::loadFromFile(QFile::encodeName(source_).toStdString(), true);
    if (!animation_) log.warning("Animation file cannot be read", {{"path", source_.toStdString()}});
  } else if (!name_.isEmpty()) {
    QFile file(QStringLiteral(":/animations/") + name_ + QStringLiteral(".json"));
    if (file.open(QIODevice::ReadOnly))
      animation_ = rlottie::Animation::loadFromData(file.readAll().toStdString(), file.fileName().toStdString(), "", true);
    if (!animation_) log.warning("No such animation", {{"name", name_.toStdString()}});
  }
  // An animation without frames is treated as not loaded, so the code below can count on at least
  // one frame.
  if (animation_ && animation_->totalFrame() == 0) animation_.reset();
  frame_ = 0;
  // No frame has the number -1, so the next paint must render even though the frame is 0 again.
  canvasFrame_ = -1;
  Q_EMIT animationChanged();
  Q_EMIT currentFrameChanged();
  applyPlayState();
  update();
}

void VectorAnimationView::setPlay(bool play) {
  if (play_ == play) return;
  play_ = play;
  Q_EMIT playChanged();
  applyPlayState();
}

void VectorAnimationView::setLoopMode(LoopMode mode) {
  if (loopMode_ == mode) return;
  loopMode_ = mode;
  Q_EMIT loopModeChanged();
}

void VectorAnimationView::setInverted(bool inverted) {
  if (inverted_ == inverted) return;
  inverted_ = inverted;
  // The cached image holds the colours as last painted, so it has to be rendered again although
  // the frame is the same.
  canvasFrame_ = -1;
  Q_EMIT invertedChanged();
  update();
}

void VectorAnimationView::applyPlayState() {
  if (!play_ || !animation_) {
    timer_.stop();
    return;
  }
  if (timer_.isActive()) return;
  // A played-once animation that stands at its end starts over.
  if (frame_ >= frameCount() - 1) {
    frame_ = 0;
    Q_EMIT currentFrameChanged();
    update();
  }
  const double rate = animation_->frameRate() > 0 ? animation_->frameRate() : 30;
  // The interval is in whole milliseconds: 60 frames per second give 16.67, rounded to 17. The
  // lower bound of 1 keeps a very high rate from giving an interval of 0.
  timer_.start(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
}

void VectorAnimationView::advance() {
  if (frame_ + 1 < frameCount()) {
    ++frame_;
  } else if (loopMode_ == LoopMode::Loop) {
    frame_ = 0;
  } else {
    // Of 60 frames the last is number 59; the tick after it ends here, so that frame has had its
    // full interval and stays on show. `setPlay` then tells the listeners that playing has ended.
    timer_.stop();
    setPlay(false);
    return;
  }
  Q_EMIT currentFrameChanged();
  update();
}

void VectorAnimationView::paint(QPainter* painter) {
  if (!animation_ || width() <= 0 || height() <= 0) return;
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // Rendered in device pixels to stay sharp on scaled screens: 100.5 units at a ratio of 2 need
  // 201 pixels. Rounding up avoids an image smaller than the item.
  const QSize pixels(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
  if (canvas_.size() != pixels) {
    canvas_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    canvasFrame_ = -1;
  }
  if (canvasFrame_ != frame_) {
    canvas_.fill(Qt::transparent);
    // The surface only borrows the image's memory, and `renderSync` has finished writing when it
    // returns.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(canvas_.bits()), static_cast<size_t>(canvas_.width()),
                             static_cast<size_t>(canvas_.height()), static_cast<size_t>(canvas_.bytesPerLine()));
    animation_->renderSync(static_cast<size_t>(frame_), surface, true);
    if (inverted_) canvas_.invertPixels(QImage::InvertRgb);
    canvasFrame_ = frame_;
  }
  painter->drawImage(QRectF(0, 0, width(), height()), canvas_);
}

}  // namespace tarnwick
