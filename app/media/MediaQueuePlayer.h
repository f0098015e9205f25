#pragma once

#include <memory>
#include <vector>

#include <QTimer>

#include "app/media/AudioQueuePlayer.h"
#include "app/media/MediaPlayback.h"

namespace tarnwick {

class AttachmentFiles;
class MediaModule;

// The play queue's player over Qt Multimedia: one media player plays the first item. Each file is
// played from a local copy (AttachmentFiles, so it comes through the media loader's network manager
// like every attachment), fetched when its item becomes the current one. The media player is made
// (and the media module loaded) on first use, so a process that never plays anything never starts
// the media framework; without the module every item fails.
class MediaQueuePlayer : public AudioQueuePlayer {
  Q_OBJECT

 public:
  static constexpr int reportIntervalMs = 500;

  MediaQueuePlayer(AttachmentFiles& files, MediaModule& module, QObject* parent = nullptr);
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
  // The media player, made on the first call; null without the media module.
  MediaPlayback* player();
  // Loads the first item (its copy first) after the current one changed.
  void loadCurrent();
  void followPlayState();
  void endOfMedia();
  // Reports `item` as failed while it is the current one.
  void fail(AudioPlayerItemRef item);

  AttachmentFiles& files_;
  MediaModule& module_;
  std::vector<AudioPlayerItemRef> items_;
  std::unique_ptr<MediaPlayback> player_;
  // The item whose file the media player holds.
  AudioPlayerItemRef loaded_;
  bool playing_ = false;
  float volume_ = 1.0f;
  int generation_ = 0;
  QTimer reports_;
};

}  // namespace tarnwick
