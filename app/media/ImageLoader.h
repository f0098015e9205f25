#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

class QAbstractNetworkCache;
class QNetworkReply;

namespace tarnwick {

// The one loader of remote images and media of the process, on the main thread. Its network manager
// is the only one with the URL cache (a disk cache serves one manager), so every image, avatar,
// sticker, attachment and download goes through it and repeats come from the disk; it sends no
// header of the chat service and never its token. Decoded images are kept in memory (about 32 MiB)
// by address and size; decoding runs on worker threads, at the size asked for.
//
// Only http and https addresses are fetched; anything else fails at once without a request. Sizes
// are capped before decoding: the body at `maxBodyBytes`, the declared image at `maxSourcePixels`,
// the decoded image at `maxDecodedSide` on each side. Results are always delivered later on the
// main thread, to callbacks whose context object still exists.
class ImageLoader : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The image loader is made once by the application")

 public:
  static constexpr qint64 maxBodyBytes = 32 * 1024 * 1024;
  static constexpr qint64 maxSourcePixels = 64 * 1024 * 1024;
  static constexpr int maxDecodedSide = 4096;
  static constexpr int memoryCacheKiB = 32 * 1024;

  struct BytesResult {
    QByteArray bytes;
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
  };
  struct ImageResult {
    QImage image;
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
  };

  // `urlCache` is the process's URL cache (or null for none); the loader's manager owns it.
  explicit ImageLoader(QAbstractNetworkCache* urlCache, QObject* parent = nullptr);
  ~ImageLoader() override;

  // For the views' items: the loader provided to their engine.
  static ImageLoader* of(QQmlEngine* engine) { return providedInstance<ImageLoader>(engine); }

  // The manager for other transfers of media (downloads, previews), sharing the URL cache.
  QNetworkAccessManager& network() { return network_; }

  // Whether `url` may be fetched at all: an http or https address with a host.
  static bool isFetchable(const QUrl& url);

  // The body of `url`, from the URL cache when it holds a fresh copy. Several requests for one
  // address share one transfer.
  void fetch(const QUrl& url, QObject* context, std::function<void(const BytesResult&)> done);

  // The image at `url` decoded to cover `size` (device pixels; an empty size keeps the image's
  // own), never larger than the image itself.
  void loadImage(const QUrl& url, QSize size, QObject* context, std::function<void(const ImageResult&)> done);

  // Decodes `bytes` as loadImage does, on the calling thread.
  static ImageResult decode(const QByteArray& bytes, QSize size);
  // The size to decode an image of `source` pixels to for `wanted`: the smallest that covers it
  // with the image's proportions, never larger than the image, within `maxDecodedSide`.
  static QSize decodeSize(QSize source, QSize wanted);
  // Why an image declaring `source` pixels is not decoded ("" when it may be).
  static QString refusedSize(QSize source);

 private:
  struct Waiter {
    QPointer<QObject> context;
    std::function<void(const BytesResult&)> done;
  };

  void finishTransfer(const QUrl& url, QNetworkReply* reply);
  void deliverLater(QObject* context, std::function<void()> call);
  static QString cacheKey(const QUrl& url, QSize size);

  QNetworkAccessManager network_;
  QHash<QUrl, std::vector<Waiter>> transfers_;
  QCache<QString, QImage> decoded_;
  QThreadPool decoders_;
};

}  // namespace tarnwick
