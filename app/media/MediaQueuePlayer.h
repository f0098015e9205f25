#pragma once

#include <memory>
#include <vector>

#include <QTimer>

#include "app/media/AudioQueuePlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace tarnwick {

class AttachmentFiles;

// The play queue's player over Qt Multimedia: one media player plays the first item. Each file is
// played from a local copy (AttachmentFiles, so it comes through the media loader's network manager
// like every attachment), fetched when its item becomes the current one. The media player is made
// on first use, so a process that never plays anything never starts the media framework.
class MediaQueuePlayer : public AudioQueuePlayer {
  Q_OBJECT

 public:
  static constexpr int reportIntervalMs = 500;

  explicit MediaQueuePlayer(AttachmentFiles& files, QObject* parent = nullptr);
  ~MediaQueuePlayer() override;

  const std::vector<AudioPlayerItemRef>& items() const override { return items_; }
  void insert(AudioPlayerItemRef item, const AudioPlayerItemRef& after) override;
  void remove(const AudioPlayerItemRef& item) override;
  void removeAllItems() override;
  void play() override;
  void pause() override;
  void setVolume(float volume) override;
  void seek(double seconds, std::function<void()> completion) override;
  double currentTime() const override;
  std::optional<double> currentItemDuration() const override;

 private:
  QMediaPlayer& player();
  // Loads the first item (its copy first) after the current one changed.
  void loadCurrent();
  void followPlayState();
  void endOfMedia();
  // Reports `item` as failed while it is the current one.
  void fail(AudioPlayerItemRef item);

  AttachmentFiles& files_;
  std::vector<AudioPlayerItemRef> items_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  // The item whose file the media player holds.
  AudioPlayerItemRef loaded_;
  bool playing_ = false;
  float volume_ = 1.0f;
  int generation_ = 0;
  QTimer reports_;
};

}  // namespace tarnwick
