#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"
#include "app/media/AudioCenterItems.h"
#include "app/media/AudioLoopMode.h"
#include "app/media/AudioQueueModel.h"
#include "app/media/AudioQueuePlayer.h"

namespace tarnwick {

// The application's one play queue of audio attachments (made by main() for the main window's whole
// life): audio rows append to it, the media controller shows it and drives it. The manager keeps the
// player's items in the queue's order, entry 0 being the one in the player, and mirrors the player's
// state in its properties; every assignment announces a change, also of an equal value.
//
// Stopped (`isStopped`, the start and after the last entry ended), playing (`isPlaying`) or paused.
// When an entry ends in `disabled` mode it leaves the queue and the player goes on with the next
// one; in `single` mode it plays again from the start. Only the end of an item of the manager's own
// player, while that item is entry 0, counts: no other player's end (a video's, say) moves the queue.
// Position reports arrive every 0.5 s of playback and are ignored while a seek is under way.
class AudioCenterManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(tarnwick::AudioQueueModel* queue READ queueModel CONSTANT)
  Q_PROPERTY(int queueCount READ queueCount NOTIFY queueChanged)
  // Entry 0's file name and source ("" with an empty queue).
  Q_PROPERTY(QString currentFilename READ currentFilename NOTIFY queueChanged)
  Q_PROPERTY(QString currentFrom READ currentFrom NOTIFY queueChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
  Q_PROPERTY(bool isSeeking READ isSeeking NOTIFY isSeekingChanged)
  Q_PROPERTY(bool isStopped READ isStopped NOTIFY isStoppedChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
  Q_PROPERTY(tarnwick::AudioLoopMode loopMode READ loopMode NOTIFY loopModeChanged)

 public:
  explicit AudioCenterManager(std::unique_ptr<AudioQueuePlayer> player, QObject* parent = nullptr);
  ~AudioCenterManager() override;

  static AudioCenterManager* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<AudioCenterManager>(engine); }

  const std::vector<AudioCenterItems>& queue() const { return queue_.entries(); }
  AudioQueueModel* queueModel() { return &queue_; }
  int queueCount() const { return int(queue().size()); }
  QString currentFilename() const { return queue().empty() ? QString() : queue().front().filename; }
  QString currentFrom() const { return queue().empty() ? QString() : queue().front().from; }
  double progress() const { return progress_; }
  double duration() const { return duration_; }
  bool isSeeking() const { return isSeeking_; }
  bool isStopped() const { return isStopped_; }
  bool isPlaying() const { return isPlaying_; }
  AudioLoopMode loopMode() const { return loopMode_; }

  // Adds an entry for the file at `source` at the end of the queue and of the player's items; it
  // starts nothing.
  Q_INVOKABLE void append(const QUrl& source, const QString& filename, const QString& from);
  Q_INVOKABLE void remove(int at);
  Q_INVOKABLE void play();
  // Swaps the entry at `index` with entry 0 and plays the queue from the start of its new first entry.
  Q_INVOKABLE void playQueued(int index);
  Q_INVOKABLE void resume();
  Q_INVOKABLE void pause();
  // Marks the queue as stopped; the player is left alone (it has run out of items by itself).
  Q_INVOKABLE void stop();
  // disabled → single → disabled; anything else → disabled.
  Q_INVOKABLE void cycleLoopMode();
  Q_INVOKABLE void seekTo(double seconds);

 Q_SIGNALS:
  void queueChanged();
  void progressChanged();
  void durationChanged();
  void isSeekingChanged();
  void isStoppedChanged();
  void isPlayingChanged();
  void loopModeChanged();

 private:
  void reportPosition(double seconds);
  // By value: the item may be the one of the entry that these handlers remove.
  void playerDidFinishPlaying(AudioPlayerItemRef item);
  void playerDidFail(AudioPlayerItemRef item);
  bool isCurrent(const AudioPlayerItemRef& item) const;
  bool isIndex(int index) const { return index >= 0 && index < queueCount(); }

  void setProgress(double value);
  void setDuration(double value);
  void setIsSeeking(bool value);
  void setIsStopped(bool value);
  void setIsPlaying(bool value);
  void setLoopMode(AudioLoopMode value);

  std::unique_ptr<AudioQueuePlayer> player_;
  AudioQueueModel queue_;
  double progress_ = 0;
  double duration_ = 0;
  bool isSeeking_ = false;
  bool isStopped_ = true;
  bool isPlaying_ = false;
  AudioLoopMode loopMode_ = AudioLoopMode::disabled;
};

}  // namespace tarnwick
