#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/media/AttachmentItem.h"
#include "app/media/AttachmentLayout.h"
#include "app/media/AudioLoopMode.h"
#include "app/media/MediaControllerFace.h"

namespace tarnwick {

class UIState;

// The media rules that QML binds to, one per engine; they read the application state provided to the
// engine and keep none of their own.
class MediaDisplay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit MediaDisplay(UIState& state, QObject* parent = nullptr) : QObject(parent), state_(state) {}

  static MediaDisplay* create(QQmlEngine* engine, QJSEngine*);

  // The symbol of a file of `mimeType` (fileSymbolForMimeType).
  Q_INVOKABLE QString fileSymbol(const QString& mimeType) const;
  Q_INVOKABLE bool isCdnId(const QString& id) const;

  Q_INVOKABLE tarnwick::AttachmentLayout attachmentLayout(const tarnwick::AttachmentItem& item) const;
  // The attachmentItems of a message as the history's rows hold it (a shared message); an empty
  // list for anything else.
  Q_INVOKABLE QVariantList attachmentItems(const QVariant& message) const;
  // humanReadableFileSize in the process's locale.
  Q_INVOKABLE QString humanReadableFileSize(qint64 bytes) const;
  Q_INVOKABLE QString humanReadableTime(double seconds) const;
  // The extension of a file name in upper case, as the rows show it after the size.
  Q_INVOKABLE QString extensionLabel(const QString& fileName) const;
  // audioSourceText of the guild and channel the pane shows now.
  Q_INVOKABLE QString audioSourceText() const;
  Q_INVOKABLE tarnwick::MediaControllerFace mediaControllerFace(bool isStopped, bool isPlaying, int queueCount,
                                                                tarnwick::AudioLoopMode loopMode, const QString& currentFilename,
                                                                const QString& currentFrom) const;

 private:
  UIState& state_;
};

}  // namespace tarnwick
