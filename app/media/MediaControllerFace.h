#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/media/AudioLoopMode.h"

namespace tarnwick {

// What the media controller shows for the play queue's state.
class MediaControllerFace {
  Q_GADGET
  QML_VALUE_TYPE(mediaControllerFace)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  // The slider, the loop and the play/pause buttons.
  Q_PROPERTY(bool controlsEnabled MEMBER controlsEnabled CONSTANT)
  Q_PROPERTY(bool skipEnabled MEMBER skipEnabled CONSTANT)
  Q_PROPERTY(QString loopSymbol MEMBER loopSymbol CONSTANT)
  // The loop button in the accent colour (else white).
  Q_PROPERTY(bool loopTinted MEMBER loopTinted CONSTANT)
  Q_PROPERTY(QString playSymbol MEMBER playSymbol CONSTANT)

 public:
  QString title;
  QString subtitle;
  bool controlsEnabled = false;
  bool skipEnabled = false;
  QString loopSymbol;
  bool loopTinted = false;
  QString playSymbol;

  // Stopped: "Nothing's Playing" with a hint, and nothing enabled. Otherwise entry 0's name (an "_"
  // read as a space) and source; skipping needs a second entry.
  static MediaControllerFace of(bool isStopped, bool isPlaying, int queueCount, AudioLoopMode loopMode,
                                const QString& currentFilename, const QString& currentFrom);
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::MediaControllerFace)
