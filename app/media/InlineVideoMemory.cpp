#include "app/media/InlineVideoMemory.h"

#include <algorithm>

#include <QPointer>
#include <QUrl>
#include <QVariant>

namespace tarnwick {

namespace {

// QMediaPlayer::PlayingState, read through the player's properties: the application's library does
// not link the media framework.
constexpr int playingState = 1;

}  // namespace

void InlineVideoMemory::follow(const QString& key, QObject* view, QObject* player) {
  if (key.isEmpty() || !view || !player) return;
  connect(view, &QObject::destroyed, this, [this, key, player = QPointer<QObject>(player)] {
    // A player whose file had not come yet was never seen playing: its row shows the still again.
    if (!player || player->property("source").toUrl().isEmpty()) return;
    remember(key, {player->property("position").toLongLong(), player->property("playbackState").toInt() == playingState});
  });
}

void InlineVideoMemory::remember(const QString& key, Playback playback) {
  playback.positionMs = std::max<qint64>(0, playback.positionMs);
  videos_.insert(key, playback);
}

}  // namespace tarnwick
