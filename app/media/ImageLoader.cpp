/*
 * Loads images in stages: the memory cache of decoded pictures, then a transfer that requests for
 * the same address share, then decoding on a worker thread, then a queued call back to the
 * loader's thread. Workers touch neither the table of running transfers nor the decoded cache, so
 * these need no lock. Each callback is tied to a context object and is dropped when that object is
 * gone.
 */
#include "app/media/ImageLoader.h"

#include <cmath>

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRunnable>

#include "app/core/AppLog.h"
#include "app/media/ImageFormat.h"

namespace tarnwick {

namespace {

const AppLogger log("ImageLoader");

}  // namespace

QSize ImageLoader::decodeSize(QSize source, QSize wanted) {
  QSize target = source;
  // Shrinks but never enlarges: 4000 x 3000 for 200 x 200 becomes 266 x 200, which still covers
  // the box, while 1000 x 100 would grow to 2000 x 200 and is held to its own size. An empty
  // wanted size asks for no reduction.
  if (wanted.width() > 0 && wanted.height() > 0 && (source.width() > wanted.width() || source.height() > wanted.height()))
    target = source.scaled(wanted, Qt::KeepAspectRatioByExpanding).boundedTo(source);
  if (target.width() > ImageLoader::maxDecodedSide || target.height() > ImageLoader::maxDecodedSide)
    target = target.scaled(ImageLoader::maxDecodedSide, ImageLoader::maxDecodedSide, Qt::KeepAspectRatio);
  // A very thin image can scale to a side of 0.
  return target.expandedTo(QSize(1, 1));
}

ImageLoader::ImageLoader(QAbstractNetworkCache* urlCache, QObject* parent) : QObject(parent), decoded_(memoryCacheKiB) {
  if (urlCache) network_.setCache(urlCache);
  // Redirects from https down to http are refused.
  network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  decoders_.setMaxThreadCount(2);
}

ImageLoader::~ImageLoader() {
  // Decoders post their results to this object; none may still run when it is gone.
  decoders_.waitForDone();
}

bool ImageLoader::isFetchable(const QUrl& url) {
  const QString scheme = url.scheme();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void ImageLoader::deliverLater(QObject* context, std::function<void()> call) {
  // Even a result known at once arrives after the caller has returned, and the context is looked
  // at only on delivery.
  QMetaObject::invokeMethod(
      this, [context = QPointer<QObject>(context), call = std::move(call)] {
        if (context) call();
      },
      Qt::QueuedConnection);
}

void ImageLoader::fetch(const QUrl& url, QObject* context, std::function<void(const BytesResult&)> done) {
  if (!isFetchable(url)) {
    log.warning("Refused an address that is not http or https", {{"scheme", url.scheme().left(32).toStdString()}});
    deliverLater(context, [done = std::move(done)] { done({{}, QStringLiteral("not an http or https address")}); });
    return;
  }
  auto running = transfers_.find(url);
  if (running != transfers_.end()) {
    running->push_back({context, std::move(done)});
    return;
  }
  transfers_[url].push_back({context, std::move(done)});

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  request.setMaximumRedirectsAllowed(5);
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    // The total is -1 while the length is unknown, so the bytes received are checked too.
    // finishTransfer() reads the cancellation as too large a body.
    if (received > maxBodyBytes || total > maxBodyBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finishTransfer(url, reply); });
}

void ImageLoader::finishTransfer(const QUrl& url, QNetworkReply* reply) {
  reply->deleteLater();
  BytesResult result;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() == QNetworkReply::OperationCanceledError) {
    result.error = QStringLiteral("the body is larger than %1 bytes").arg(maxBodyBytes);
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = reply->errorString();
  } else if (status < 200 || status > 299) {
    result.error = QStringLiteral("status %1").arg(status);
  } else {
    result.bytes = reply->readAll();
  }
  if (!result.ok()) {
    log.warning("Image transfer failed", {{"host", url.host().toStdString()}, {"status", status}, {"error", int(reply->error())}});
  }
  // Taken out before the calls: a callback may fetch the same address again, which then starts a
  // new transfer instead of joining the finished one.
  const std::vector<Waiter> waiters = transfers_.take(url);
  for (const Waiter& waiter : waiters) {
    if (waiter.context) waiter.done(result);
  }
}

QString ImageLoader::cacheKey(const QUrl& url, QSize size) {
  return url.toString(QUrl::FullyEncoded) + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
}

QString ImageLoader::refusedSize(QSize source) {
  if (!source.isValid() || source.isEmpty()) return QStringLiteral("not an image");
  // Multiplied in 64 bits, as 50000 x 50000 would overflow an int.
  if (qint64(source.width()) * source.height() > maxSourcePixels)
    return QStringLiteral("an image of %1 x %2 pixels is larger than allowed").arg(source.width()).arg(source.height());
  return {};
}

ImageLoader::ImageResult ImageLoader::decode(const QByteArray& bytes, QSize size) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, imageFormatOf(bytes));
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(true);
  // Asked before read(), so that an image too large is refused before its pixels are decoded.
  const QSize source = reader.size();
  if (const QString refused = refusedSize(source); !refused.isEmpty()) return {{}, refused};
  const QSize target = decodeSize(source, size);
  if (target != source) reader.setScaledSize(target);
  QImage image = reader.read();
  if (image.isNull()) return {{}, QStringLiteral("the image does not decode: %1").arg(reader.errorString())};
  return {std::move(image), {}};
}

void ImageLoader::loadImage(const QUrl& url, QSize size, QObject* context, std::function<void(const ImageResult&)> done) {
  const QString key = cacheKey(url, size);
  // Copied below, as the cache may drop its own image before the queued call runs; the copies
  // share their pixels.
  if (const QImage* cached = decoded_.object(key)) {
    deliverLater(context, [image = *cached, done = std::move(done)] { done({image, {}}); });
    return;
  }
  fetch(url, context, [this, key, size, context = QPointer<QObject>(context), done = std::move(done)](const BytesResult& bytes) mutable {
    if (!bytes.ok()) {
      done({{}, bytes.error});
      return;
    }
    QThreadPool& pool = decoders_;
    // The worker and its queued call use this loader, so the destructor waits for the pool.
    pool.start([this, key, size, data = bytes.bytes, context, done = std::move(done)]() mutable {
      ImageResult result = decode(data, size);
      QMetaObject::invokeMethod(
          this, [this, key, result = std::move(result), context, done = std::move(done)] {
            // Back on the loader's thread. The picture is cached even when its context is gone,
            // ready for a later request.
            if (result.ok()) {
              // The cost is in KiB and at least 1: 64 x 64 pixels of 4 bytes cost 16. The cache
              // owns the new image.
              decoded_.insert(key, new QImage(result.image), int(std::max<qsizetype>(1, result.image.sizeInBytes() / 1024)));
            } else {
              log.warning("Image does not decode", {{"error", result.error.toStdString()}});
            }
            if (context) done(result);
          },
          Qt::QueuedConnection);
    });
  });
}

}  // namespace tarnwick
