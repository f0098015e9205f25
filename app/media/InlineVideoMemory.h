#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// Where each inline video that the user started stands, by attachment, for the run: its position
// and whether it played. Rows are made and destroyed as they come into view and leave it; a video
// made again for a row continues from here instead of showing its still and starting over.
// One per engine (the application has one); main thread only.
class InlineVideoMemory : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  struct Playback {
    qint64 positionMs = 0;
    bool playing = false;
  };

  using QObject::QObject;

  // When `view` goes, remembers where its media player (a MediaPlayer) stood under `key`: `view` is
  // destroyed before the objects it holds, so the player is still as the user left it.
  Q_INVOKABLE void follow(const QString& key, QObject* view, QObject* player);
  void remember(const QString& key, Playback playback);

  // Whether the video under `key` was started and left, and where it stood then.
  Q_INVOKABLE bool started(const QString& key) const { return videos_.contains(key); }
  Q_INVOKABLE qint64 position(const QString& key) const { return videos_.value(key).positionMs; }
  Q_INVOKABLE bool playing(const QString& key) const { return videos_.value(key).playing; }

 private:
  QHash<QString, Playback> videos_;
};

}  // namespace tarnwick
