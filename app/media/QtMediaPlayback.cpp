#include "app/media/QtMediaPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace tarnwick {

namespace {

class QtMediaPlayback : public MediaPlayback {
 public:
  explicit QtMediaPlayback(Events events) : events_(std::move(events)) {
    player_.setAudioOutput(&output_);
    // The player is the context of its own connections, so the destructor can take them back first.
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus status) {
      if (status == QMediaPlayer::EndOfMedia) events_.endOfMedia();
    });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                     [this](QMediaPlayer::Error error, const QString&) { events_.failed(int(error)); });
    QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &player_, [this] { events_.playingChanged(); });
  }

  // Whatever the player says while it goes must not reach its owner, which is going too.
  ~QtMediaPlayback() override { player_.disconnect(&player_); }

  void setSource(const QUrl& file) override { player_.setSource(file); }
  void play() override { player_.play(); }
  void pause() override { player_.pause(); }
  void setVolume(float volume) override { output_.setVolume(volume); }
  void setPosition(qint64 milliseconds) override { player_.setPosition(milliseconds); }

  bool playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
  qint64 position() const override { return player_.position(); }
  qint64 duration() const override { return player_.duration(); }
  bool endless() const override { return player_.mediaStatus() == QMediaPlayer::BufferedMedia && !player_.isSeekable(); }

 private:
  Events events_;
  QAudioOutput output_;
  QMediaPlayer player_;
};

}  // namespace

std::unique_ptr<MediaPlayback> newQtMediaPlayback(MediaPlayback::Events events) {
  return std::make_unique<QtMediaPlayback>(std::move(events));
}

}  // namespace tarnwick
