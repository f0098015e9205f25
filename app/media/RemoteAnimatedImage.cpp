/*
 * Fetches an animation's bytes, checks the size they declare and plays them through a QMovie whose
 * current frame is the displayed image. A new address goes through load(), which discards the old
 * movie before asking for bytes; startMovie() then builds the next one by way of rewind(), and
 * followAnimating() brings it in line with the animating flag. The movie reads from a buffer laid
 * over the stored bytes, so the three depend on each other's lifetimes.
 */
#include "app/media/RemoteAnimatedImage.h"

#include <QImageReader>
#include <QQmlEngine>

#include "app/core/AppLog.h"
#include "app/media/ImageFormat.h"
#include "app/media/ImageLoader.h"

namespace tarnwick {

namespace {

const AppLogger log("RemoteAnimatedImage");

}  // namespace

RemoteAnimatedImage::~RemoteAnimatedImage() { dropMovie(); }

void RemoteAnimatedImage::setUrl(const QUrl& url) {
  if (url == url_) return;
  url_ = url;
  Q_EMIT urlChanged();
  load();
}

void RemoteAnimatedImage::setAnimating(bool animating) {
  if (animating == animating_) return;
  animating_ = animating;
  Q_EMIT animatingChanged();
  followAnimating(false);
}

void RemoteAnimatedImage::setResetWhenNotAnimating(bool reset) {
  if (reset == resetWhenNotAnimating_) return;
  resetWhenNotAnimating_ = reset;
  Q_EMIT resetWhenNotAnimatingChanged();
}

void RemoteAnimatedImage::componentComplete() {
  ImageItem::componentComplete();
  load();
}

// Disconnecting first keeps stop() from sending playingChanged out of an item that may be in its
// destructor. The movie goes before the buffer it reads from, and load() clears the bytes only
// after both.
void RemoteAnimatedImage::dropMovie() {
  if (movie_) {
    movie_->disconnect(this);
    movie_->stop();
  }
  movie_.reset();
  buffer_.reset();
}

void RemoteAnimatedImage::load() {
  if (!isComponentComplete()) return;
  // An answer that comes after the address has changed again carries an older number: with A as 1
  // and B as 2, A's late bytes are dropped.
  const int generation = ++generation_;
  dropMovie();
  bytes_.clear();
  Q_EMIT displayedImageChanged();
  update();
  if (!ImageLoader::isFetchable(url_)) {
    setPhase(Failure);
    return;
  }
  setPhase(Empty);
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return;
  ImageLoader::of(engine)->fetch(url_, this, [this, generation](const ImageLoader::BytesResult& result) {
    if (generation != generation_) return;
    if (!result.ok()) {
      setPhase(Failure);
      return;
    }
    startMovie(result.bytes);
  });
}

void RemoteAnimatedImage::startMovie(const QByteArray& bytes) {
  QByteArray headerBytes = bytes;
  QBuffer headerBuffer(&headerBytes);
  headerBuffer.open(QIODevice::ReadOnly);
  format_ = imageFormatOf(bytes);
  QImageReader header(&headerBuffer, format_);
  header.setAutoDetectImageFormat(false);
  // The size is taken from the header, so an oversized picture is refused before a movie is made
  // for it.
  const QSize source = header.size();
  if (const QString refused = ImageLoader::refusedSize(source); !refused.isEmpty()) {
    log.warning("Animated image refused", {{"reason", refused.toStdString()}});
    setPhase(Failure);
    return;
  }
  bytes_ = bytes;
  frameSize_ = ImageLoader::decodeSize(source, pixelSize());
  rewind();
  if (!movie_->isValid()) {
    log.warning("Animated image does not decode", {{"error", movie_->lastErrorString().toStdString()}});
    dropMovie();
    setPhase(Failure);
    return;
  }
  setPhase(Success);
  followAnimating(true);
}

void RemoteAnimatedImage::rewind() {
  // dropMovie() silences the old movie, so the end of its playing has to be announced by hand
  // below.
  const bool wasPlaying = playing();
  dropMovie();
  buffer_ = std::make_unique<QBuffer>(&bytes_);
  buffer_->open(QIODevice::ReadOnly);
  movie_ = std::make_unique<QMovie>(buffer_.get(), format_);
  movie_->setScaledSize(frameSize_);
  connect(movie_.get(), &QMovie::frameChanged, this, [this] {
    Q_EMIT displayedImageChanged();
    update();
  });
  connect(movie_.get(), &QMovie::stateChanged, this, &RemoteAnimatedImage::playingChanged);
  // Play without end, whatever loop count the file asks for.
  connect(movie_.get(), &QMovie::finished, this, [this] {
    if (animating_) movie_->start();
  });
  movie_->jumpToFrame(0);
  if (wasPlaying) Q_EMIT playingChanged();
}

void RemoteAnimatedImage::followAnimating(bool firstTime) {
  if (!movie_) return;
  if (animating_) {
    // A paused movie resumes at the frame it kept; one that was rewound or has just loaded has to
    // be started.
    if (movie_->state() == QMovie::Paused) movie_->setPaused(false);
    else if (movie_->state() == QMovie::NotRunning) movie_->start();
    return;
  }
  if (firstTime || resetWhenNotAnimating_) {
    rewind();
    return;
  }
  if (movie_->state() == QMovie::Running) movie_->setPaused(true);
}

}  // namespace tarnwick
