/*
 * Serves vector sticker documents by address: a kept one from the cache, another through the
 * loader, the size limit and a trial parse before it is kept and handed on. A failure gives the
 * caller an empty document and is not kept, so a later load fetches again.
 */
#include "app/message/StickerDocuments.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QTimer>

#include <rlottie.h>

#include "app/core/AppLog.h"
#include "app/media/ImageLoader.h"
#include "app/message/StickerRules.h"

namespace tarnwick {

namespace {

const AppLogger log("StickerDocuments");

}  // namespace

bool StickerDocuments::isPlayableDocument(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.size() > maxStickerDocumentBytes) return false;
  // Parsed under the key the vector-animation view uses for data it is given, so that the view's
  // own parse of the same document comes from the player's model cache.
  const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
  const auto animation = rlottie::Animation::loadFromData(bytes.toStdString(), "data:" + key.toStdString(), "", true);
  return animation && animation->totalFrame() > 0;
}

void StickerDocuments::load(const QUrl& url, QObject* context, std::function<void(const QByteArray& document)> done) {
  if (const auto cached = documents_.value(url.toString())) {
    // The zero timer keeps `done` from running inside load(), and the closure holds its own
    // document, so an eviction before it fires does no harm.
    QTimer::singleShot(0, context, [done = std::move(done), document = *cached] { done(document); });
    return;
  }
  loader_.fetch(url, context, [this, url, done = std::move(done)](const ImageLoader::BytesResult& result) {
    if (!result.ok()) {
      done({});
      return;
    }
    // isPlayableDocument tests the size too; doing it here first gives an oversized document its
    // own warning.
    if (result.bytes.size() > maxStickerDocumentBytes) {
      log.warning("Sticker document too large", {{"bytes", result.bytes.size()}, {"limit", maxStickerDocumentBytes}});
      done({});
      return;
    }
    if (!isPlayableDocument(result.bytes)) {
      log.warning("Sticker document is not a vector animation", {{"bytes", result.bytes.size()}});
      done({});
      return;
    }
    documents_.set(url.toString(), result.bytes);
    done(result.bytes);
  });
}

}  // namespace tarnwick
