/*
 * Turns a snapshot of the play queue into the texts, symbols and enabled flags of the media
 * controller, keeping nothing between calls.
 */
#include "app/media/MediaControllerFace.h"

#include "app/media/AttachmentFileNames.h"

namespace tarnwick {

MediaControllerFace MediaControllerFace::of(bool isStopped, bool isPlaying, int queueCount, AudioLoopMode loopMode,
                                            const QString& currentFilename, const QString& currentFrom) {
  MediaControllerFace face;
  face.title = isStopped ? QStringLiteral("Nothing's Playing") : spacedFileName(currentFilename);
  face.subtitle = isStopped ? QStringLiteral("Select an audio file in a channel to play it!") : currentFrom;
  face.controlsEnabled = !isStopped;
  face.skipEnabled = !isStopped && queueCount >= 2;
  // Symbol and tint together tell the modes apart: disabled gives an untinted "repeat", single a
  // tinted "repeat.1", and other modes a tinted "repeat".
  face.loopSymbol = loopMode == AudioLoopMode::single ? QStringLiteral("repeat.1") : QStringLiteral("repeat");
  face.loopTinted = loopMode != AudioLoopMode::disabled;
  face.playSymbol = isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
  return face;
}

}  // namespace tarnwick
