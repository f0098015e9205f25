#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QUrl>

namespace tarnwick {

// One item of a queue player: the file to play.
struct AudioPlayerItem {
  QUrl source;
};

using AudioPlayerItemRef = std::shared_ptr<AudioPlayerItem>;

// What the play queue needs of its player: a list of items played one after the other, the first
// being the current one; when it ends the player drops it and goes on with the next by itself,
// playing or not as before. MediaQueuePlayer plays through Qt Multimedia; tests drive a fake.
class AudioQueuePlayer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual const std::vector<AudioPlayerItemRef>& items() const = 0;
  // Puts `item` behind `after`, or at the end when `after` is null or not in the list.
  virtual void insert(AudioPlayerItemRef item, const AudioPlayerItemRef& after) = 0;
  // Takes `item` out; when it was the current one, the next one becomes current.
  virtual void remove(const AudioPlayerItemRef& item) = 0;
  virtual void removeAllItems() = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void setVolume(float volume) = 0;
  // Moves the current item to `seconds`; `completion` runs afterwards on the main thread, also when a
  // later seek cut this one short.
  virtual void seek(double seconds, std::function<void()> completion) = 0;

  virtual double currentTime() const = 0;
  // The current item's length in seconds: none while it is not known (or there is no item), infinity
  // for an item without an end.
  virtual std::optional<double> currentItemDuration() const = 0;

 Q_SIGNALS:
  // Every 0.5 s of playback, with the current time in seconds.
  void periodicTime(double seconds);
  // The current item played to its end; sent while it is still the first item, before the player
  // goes on.
  void itemDidPlayToEnd(const tarnwick::AudioPlayerItemRef& item);
  // The current item cannot be played (or fetched). The player stays on it until it is removed.
  void itemFailed(const tarnwick::AudioPlayerItemRef& item);
};

}  // namespace tarnwick
