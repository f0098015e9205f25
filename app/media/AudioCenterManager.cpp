/*
 * Keeps two lists in step, the queue model and the player's items, with entry 0 as the one in the
 * player. Commands change the lists or drive the player and set the properties; the player answers
 * with signals for its position, the end of an item and its failure. The handlers of an ended or
 * failed item first check that it is entry 0, so a late signal about an entry already removed
 * changes nothing.
 */
#include "app/media/AudioCenterManager.h"

#include <cmath>

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("AudioCenterManager");

}  // namespace

AudioCenterManager::AudioCenterManager(std::unique_ptr<AudioQueuePlayer> player, QObject* parent)
    : QObject(parent), player_(std::move(player)) {
  connect(player_.get(), &AudioQueuePlayer::periodicTime, this, &AudioCenterManager::reportPosition);
  connect(player_.get(), &AudioQueuePlayer::itemDidPlayToEnd, this, &AudioCenterManager::playerDidFinishPlaying);
  connect(player_.get(), &AudioQueuePlayer::itemFailed, this, &AudioCenterManager::playerDidFail);
}

AudioCenterManager::~AudioCenterManager() {
  // Whatever the player still says while it goes must not reach a manager half gone.
  player_->disconnect(this);
  player_.reset();
}

void AudioCenterManager::append(const QUrl& source, const QString& filename, const QString& from) {
  auto item = std::make_shared<AudioPlayerItem>(AudioPlayerItem{source});
  // The new item goes behind the last entry's, so this must come before the append to the model:
  // afterwards back() would be the new item itself. With an empty queue, null puts it at the end.
  player_->insert(item, queue().empty() ? nullptr : queue().back().playerItem);
  queue_.append({std::move(item), filename, from, QDateTime::currentSecsSinceEpoch()});
  Q_EMIT queueChanged();
}

void AudioCenterManager::remove(int at) {
  if (!isIndex(at)) {
    log.warning("No queue entry to remove there", {{"index", at}, {"entries", queueCount()}});
    return;
  }
  // A copy, since removeAt() destroys the entry that holds this reference.
  const AudioPlayerItemRef item = queue()[std::size_t(at)].playerItem;
  queue_.removeAt(at);
  player_->remove(item);
  Q_EMIT queueChanged();
}

void AudioCenterManager::play() {
  player_->setVolume(1.0f);
  player_->play();
  setIsPlaying(true);
  setIsStopped(false);
  setProgress(0);
  setDuration(0);
}

void AudioCenterManager::playQueued(int index) {
  if (!isIndex(index)) {
    log.warning("No queue entry to play there", {{"index", index}, {"entries", queueCount()}});
    return;
  }
  if (index != 0) {
    queue_.swapWithFirst(index);
    Q_EMIT queueChanged();
  }
  player_->pause();
  player_->seek(0, {});
  player_->removeAllItems();
  // With index 2, a queue A B C D is now C B A D; null appends each item, so the player gets the
  // same order.
  for (const AudioCenterItems& entry : queue()) player_->insert(entry.playerItem, nullptr);
  player_->seek(0, {});
  play();
}

void AudioCenterManager::resume() {
  player_->setVolume(1.0f);
  player_->play();
  setIsPlaying(true);
}

void AudioCenterManager::pause() {
  player_->pause();
  setIsPlaying(false);
}

void AudioCenterManager::stop() {
  setIsStopped(true);
  setDuration(0);
  setProgress(0);
  setIsPlaying(false);
}

void AudioCenterManager::cycleLoopMode() {
  setLoopMode(loopMode_ == AudioLoopMode::disabled ? AudioLoopMode::single : AudioLoopMode::disabled);
}

void AudioCenterManager::seekTo(double seconds) {
  // Set before the seek, so that position reports cannot pull the progress back meanwhile. The
  // completion may run after the manager is gone, hence the QPointer.
  setIsSeeking(true);
  player_->seek(seconds, [self = QPointer<AudioCenterManager>(this)] {
    if (!self) return;
    self->player_->setVolume(1.0f);
    self->setIsSeeking(false);
  });
}

void AudioCenterManager::reportPosition(double seconds) {
  if (isSeeking_) return;
  setProgress(std::isfinite(seconds) && seconds > 0 ? seconds : 0);
  if (player_->items().empty()) return;
  const std::optional<double> length = player_->currentItemDuration();
  // An unknown length leaves the duration as it is; the infinity of an endless item becomes 0.
  if (!length) return;
  setDuration(std::isfinite(*length) && *length > 0 ? *length : 0);
}

bool AudioCenterManager::isCurrent(const AudioPlayerItemRef& item) const {
  return !queue().empty() && queue().front().playerItem == item;
}

void AudioCenterManager::playerDidFinishPlaying(AudioPlayerItemRef item) {
  if (!isCurrent(item)) return;
  if (loopMode_ == AudioLoopMode::single) {
    // Emptying the player keeps it from going on to the next item. The queue keeps its entries,
    // and playQueued(0) fills the player from them again.
    player_->pause();
    player_->removeAllItems();
    // After the player has finished with the ended item.
    QTimer::singleShot(0, this, [this] {
      if (!queue().empty()) playQueued(0);
    });
    return;
  }
  // The ended item is still in the player's list here, so a size of 1 means that nothing follows.
  if (player_->items().size() <= 1) stop();
  setIsSeeking(false);
  // Only the model is cut, as the player drops an ended item by itself.
  queue_.removeAt(0);
  Q_EMIT queueChanged();
}

// An entry that cannot be played leaves the queue, whatever the loop mode (playing it again would
// only fail again), and the next one plays.
void AudioCenterManager::playerDidFail(AudioPlayerItemRef item) {
  if (!isCurrent(item)) return;
  log.warning("A queued file cannot be played; it leaves the queue", {{"entries", queueCount()}});
  if (queueCount() == 1) stop();
  queue_.removeAt(0);
  // Unlike an ended item, a failed one holds the player until it is taken out.
  player_->remove(item);
  Q_EMIT queueChanged();
}

void AudioCenterManager::setProgress(double value) {
  progress_ = value;
  Q_EMIT progressChanged();
}

void AudioCenterManager::setDuration(double value) {
  duration_ = value;
  Q_EMIT durationChanged();
}

void AudioCenterManager::setIsSeeking(bool value) {
  isSeeking_ = value;
  Q_EMIT isSeekingChanged();
}

void AudioCenterManager::setIsStopped(bool value) {
  isStopped_ = value;
  Q_EMIT isStoppedChanged();
}

void AudioCenterManager::setIsPlaying(bool value) {
  isPlaying_ = value;
  Q_EMIT isPlayingChanged();
}

void AudioCenterManager::setLoopMode(AudioLoopMode value) {
  loopMode_ = value;
  Q_EMIT loopModeChanged();
}

}  // namespace tarnwick
