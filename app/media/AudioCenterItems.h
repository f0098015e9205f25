#pragma once

#include <QString>

#include "app/media/AudioQueuePlayer.h"

namespace tarnwick {

// One entry of the play queue. Every entry has a player item of its own, which is its identity: one
// file queued twice makes two entries.
struct AudioCenterItems {
  AudioPlayerItemRef playerItem;
  // The attachment's file name as received.
  QString filename;
  // Where it comes from, as the caller wrote it ("Friends > #music").
  QString from;
  // When it was added, in whole seconds since the Unix epoch.
  qint64 addedAt = 0;
};

}  // namespace tarnwick
