#pragma once

#include <cstddef>
#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include "app/core/Cache.h"

namespace tarnwick {

class ImageLoader;

// The vector sticker documents of the process: fetched through the image loader (http and https
// only, no header of the chat service), refused above maxStickerDocumentBytes before they are
// parsed, checked to be a vector animation, and kept by address so that every later sticker view of
// the same sticker gets it at once, up to `maxKeptBytes` in all (the least recently used go first
// and are fetched again when next shown). Main thread only.
class StickerDocuments {
 public:
  static constexpr std::size_t maxKeptBytes = 64 * 1024 * 1024;

  explicit StickerDocuments(ImageLoader& loader) : loader_(loader) {}

  // Calls `done` once, later on the main thread and only while `context` lives, with the document,
  // or with nothing when it cannot be fetched, is too large or is not a vector animation.
  void load(const QUrl& url, QObject* context, std::function<void(const QByteArray& document)> done);

  // Whether `bytes` may be handed to the vector-animation view: within the size limit, and parsed by
  // the player as an animation with frames.
  static bool isPlayableDocument(const QByteArray& bytes);

 private:
  ImageLoader& loader_;
  Cache<QString, QByteArray> documents_{maxKeptBytes, [](const QByteArray& document) { return std::size_t(document.size()); }};
};

}  // namespace tarnwick
