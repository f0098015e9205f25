#pragma once

#include <QObject>

namespace tarnwick {
namespace audioloop {
Q_NAMESPACE

// How the play queue repeats: `disabled` plays each entry once and moves on, `single` plays the first
// entry again each time it ends. `queue` exists but nothing selects it; it ends an entry like
// `disabled`.
enum class AudioLoopMode { disabled, single, queue };
Q_ENUM_NS(AudioLoopMode)

}  // namespace audioloop

using audioloop::AudioLoopMode;

}  // namespace tarnwick
