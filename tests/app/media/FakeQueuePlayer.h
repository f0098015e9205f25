#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "app/media/AudioQueuePlayer.h"

namespace tarnwick::test {

// A queue player that plays nothing: it keeps its items and play state as the real one does, and
// the test says when time passes (`report`), when the current item ends (`finishCurrent`) and when
// seeks complete (`completeSeeks`).
class FakeQueuePlayer : public AudioQueuePlayer {
 public:
  const std::vector<AudioPlayerItemRef>& items() const override { return items_; }
  void insert(AudioPlayerItemRef item, const AudioPlayerItemRef& after) override {
    auto position = std::find(items_.begin(), items_.end(), after);
    items_.insert(position == items_.end() ? items_.end() : position + 1, std::move(item));
  }
  void remove(const AudioPlayerItemRef& item) override { std::erase(items_, item); }
  void removeAllItems() override { items_.clear(); }
  void play() override { playing = true; }
  void pause() override { playing = false; }
  void setVolume(float value) override { volume = value; }
  void seek(double seconds, std::function<void()> completion) override {
    time = seconds;
    seeks.push_back(seconds);
    if (completion) pendingSeeks.push_back(std::move(completion));
  }
  double currentTime() const override { return time; }
  std::optional<double> currentItemDuration() const override { return items_.empty() ? std::nullopt : duration; }

  // Time passes on the current item.
  void report(double seconds) {
    time = seconds;
    Q_EMIT periodicTime(seconds);
  }
  // The current item ends; the player goes on with the next one by itself.
  void finishCurrent() {
    const AudioPlayerItemRef ended = items_.front();
    Q_EMIT itemDidPlayToEnd(ended);
    if (!items_.empty() && items_.front() == ended) items_.erase(items_.begin());
    time = 0;
  }
  void completeSeeks() {
    auto pending = std::move(pendingSeeks);
    pendingSeeks.clear();
    for (auto& completion : pending) completion();
  }
  QUrl currentSource() const { return items_.empty() ? QUrl() : items_.front()->source; }

  bool playing = false;
  float volume = 0;
  double time = 0;
  std::optional<double> duration;
  std::vector<double> seeks;
  std::vector<std::function<void()>> pendingSeeks;

 private:
  std::vector<AudioPlayerItemRef> items_;
};

}  // namespace tarnwick::test
