/*
 * Plays the first item of a list and moves on as items end or are removed. A change of the first
 * item goes through loadCurrent, which empties the media player, asks for a local copy of the file
 * and, once it arrives, hands it over. The wish to play and the volume are kept here, so both may
 * be set before a media player or file exists.
 */
#include "app/media/MediaQueuePlayer.h"

#include <algorithm>
#include <limits>

#include "app/core/AppLog.h"
#include "app/media/AttachmentFiles.h"
#include "app/media/MediaModule.h"

namespace tarnwick {

namespace {

const AppLogger log("MediaQueuePlayer");

}  // namespace

MediaQueuePlayer::MediaQueuePlayer(AttachmentFiles& files, MediaModule& module, QObject* parent)
    : AudioQueuePlayer(parent), files_(files), module_(module) {
  reports_.setInterval(reportIntervalMs);
  connect(&reports_, &QTimer::timeout, this, [this] { Q_EMIT periodicTime(currentTime()); });
}

MediaQueuePlayer::~MediaQueuePlayer() = default;

MediaPlayback* MediaQueuePlayer::player() {
  if (player_) return player_.get();
  MediaEngines* engines = module_.engines();
  if (!engines) return nullptr;
  // These callbacks capture this object, which owns the player, and the player reports nothing
  // once it is gone.
  player_ = engines->newPlayer({
      .endOfMedia = [this] { endOfMedia(); },
      .failed =
          [this](int error) {
            log.warning("A queued file cannot be played", {{"error", error}});
            if (loaded_) fail(loaded_);
          },
      .playingChanged = [this] { followPlayState(); },
  });
  player_->setVolume(volume_);
  return player_.get();
}

void MediaQueuePlayer::insert(AudioPlayerItemRef item, const AudioPlayerItemRef& after) {
  // An `after` that is not in the list appends. The first item is never displaced, so only an
  // insert into an empty list has to load.
  auto position = std::find(items_.begin(), items_.end(), after);
  items_.insert(position == items_.end() ? items_.end() : position + 1, std::move(item));
  if (items_.size() == 1) loadCurrent();
}

void MediaQueuePlayer::remove(const AudioPlayerItemRef& item) {
  auto position = std::find(items_.begin(), items_.end(), item);
  if (position == items_.end()) return;
  const bool wasCurrent = position == items_.begin();
  items_.erase(position);
  if (wasCurrent) loadCurrent();
}

void MediaQueuePlayer::removeAllItems() {
  items_.clear();
  loadCurrent();
}

void MediaQueuePlayer::play() {
  playing_ = true;
  // Without a loaded file only the wish is noted, and loadCurrent's callback starts playback. A
  // set loaded_ implies that player_ exists.
  if (loaded_) player_->play();
}

void MediaQueuePlayer::pause() {
  playing_ = false;
  if (player_) player_->pause();
}

void MediaQueuePlayer::setVolume(float volume) {
  volume_ = volume;
  if (player_) player_->setVolume(volume);
}

void MediaQueuePlayer::seek(double seconds, std::function<void()> completion) {
  // Seconds become whole milliseconds: 1.5 gives 1500, and -2 is raised to 0. The completion runs
  // even when nothing is loaded, but never inside this call.
  if (player_ && loaded_) player_->setPosition(qint64(std::max(0.0, seconds) * 1000));
  // The media player takes the new position at once and reports from there.
  if (completion) QMetaObject::invokeMethod(this, std::move(completion), Qt::QueuedConnection);
}

double MediaQueuePlayer::currentTime() const { return player_ && loaded_ ? double(player_->position()) / 1000 : 0; }

std::optional<double> MediaQueuePlayer::currentItemDuration() const {
  if (!player_ || !loaded_ || items_.empty() || loaded_ != items_.front()) return std::nullopt;
  if (player_->duration() > 0) return double(player_->duration()) / 1000;
  // A length of 0 is not known yet, or the stream has none.
  if (player_->endless()) return std::numeric_limits<double>::infinity();
  return std::nullopt;
}

void MediaQueuePlayer::loadCurrent() {
  // Each load takes a new number, so a copy that arrives after the first item changed again is
  // dropped, even if the same item is first once more.
  const int generation = ++generation_;
  // Cleared before the source, so that whatever the player reports while letting go is not taken
  // for the end or failure of an item.
  loaded_.reset();
  if (player_) player_->setSource({});
  followPlayState();
  if (items_.empty()) {
    // An emptied list forgets the wish to play, so the next insert waits for play(). Moving on to
    // another item keeps it.
    playing_ = false;
    return;
  }
  const AudioPlayerItemRef item = items_.front();
  files_.localCopy(AttachmentFiles::playbackKey(item->source), item->source, this,
                   [this, generation, item](const AttachmentFiles::CopyResult& copy) {
                     if (generation != generation_) return;
                     if (!copy.ok()) {
                       fail(item);
                       return;
                     }
                     MediaPlayback* playback = player();
                     if (!playback) {
                       fail(item);
                       return;
                     }
                     // Set before the source, so that a failure reported from within setSource
                     // finds its item.
                     loaded_ = item;
                     playback->setSource(QUrl::fromLocalFile(copy.path));
                     if (playing_) playback->play();
                   });
}

void MediaQueuePlayer::followPlayState() {
  const bool running = player_ && player_->playing();
  // Starting an active timer would restart its interval and delay the next report.
  if (running && !reports_.isActive()) reports_.start();
  if (!running) reports_.stop();
}

void MediaQueuePlayer::endOfMedia() {
  if (items_.empty() || loaded_ != items_.front()) return;
  // A copy, as the handler may drop the list's own reference.
  const AudioPlayerItemRef ended = items_.front();
  Q_EMIT itemDidPlayToEnd(ended);
  // The handler may have emptied the list already.
  if (!items_.empty() && items_.front() == ended) {
    items_.erase(items_.begin());
    loadCurrent();
  }
}

void MediaQueuePlayer::fail(AudioPlayerItemRef item) {
  // The item stays in the list; moving past it is left to whoever handles the signal.
  if (!items_.empty() && items_.front() == item) Q_EMIT itemFailed(item);
}

}  // namespace tarnwick
