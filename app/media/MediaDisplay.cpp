/*
 * Gives QML one object through which to call the media module's plain C++ rules. Calls pass their
 * arguments straight on to free functions or to MediaControllerFace, so a result depends on the
 * arguments alone, except for the audio source text, which reads the application state.
 */
#include "app/media/MediaDisplay.h"

#include <memory>

#include "app/core/ServerContext.h"
#include "app/core/UIState.h"
#include "app/media/AttachmentFileNames.h"
#include "app/media/AudioSourceText.h"
#include "app/media/CdnId.h"
#include "app/media/FileSizeText.h"
#include "app/media/MimeFileSymbols.h"
#include "app/media/PlaybackTime.h"

namespace tarnwick {

// The state is dereferenced here and kept as a reference, so it must be provided to the engine
// before QML first uses this singleton, and must outlive it.
MediaDisplay* MediaDisplay::create(QQmlEngine* engine, QJSEngine*) { return new MediaDisplay(*providedInstance<UIState>(engine)); }

QString MediaDisplay::fileSymbol(const QString& mimeType) const { return fileSymbolForMimeType(mimeType); }

// The qualification matters: a bare isCdnId would find this method again and recurse.
bool MediaDisplay::isCdnId(const QString& id) const { return tarnwick::isCdnId(id); }

AttachmentLayout MediaDisplay::attachmentLayout(const AttachmentItem& item) const { return tarnwick::attachmentLayout(item.attachment); }

QVariantList MediaDisplay::attachmentItems(const QVariant& message) const {
  // A variant of another type converts to a null pointer, which gives the empty list below.
  const auto shared = message.value<std::shared_ptr<const ambrell::Message>>();
  return shared ? tarnwick::attachmentItems(*shared) : QVariantList();
}

QString MediaDisplay::humanReadableFileSize(qint64 bytes) const { return tarnwick::humanReadableFileSize(bytes); }

QString MediaDisplay::humanReadableTime(double seconds) const { return tarnwick::humanReadableTime(seconds); }

QString MediaDisplay::extensionLabel(const QString& fileName) const { return pathExtension(fileName).toUpper(); }

QString MediaDisplay::audioSourceText() const {
  const ServerContext& context = *state_.serverCtx();
  return tarnwick::audioSourceText(context.guild(), context.channel());
}

MediaControllerFace MediaDisplay::mediaControllerFace(bool isStopped, bool isPlaying, int queueCount, AudioLoopMode loopMode,
                                                      const QString& currentFilename, const QString& currentFrom) const {
  return MediaControllerFace::of(isStopped, isPlaying, queueCount, loopMode, currentFilename, currentFrom);
}

}  // namespace tarnwick
