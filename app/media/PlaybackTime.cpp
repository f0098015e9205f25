#include "app/media/PlaybackTime.h"

#include <cmath>

namespace tarnwick {

QString humanReadableTime(double seconds) {
  // Players report lengths in milliseconds of a 64-bit count, far below this bound; it only keeps the
  // conversions below defined for any input.
  constexpr double longest = 1e15;
  const double value = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, longest) : 0.0;
  const auto hours = static_cast<qint64>(value / 60 / 60);
  const double rest = std::fmod(value, 3600);
  const auto minutes = static_cast<int>(rest / 60);
  const auto wholeSeconds = static_cast<int>(std::fmod(rest, 60));
  if (hours <= 0) return QString::asprintf("%02d:%02d", minutes, wholeSeconds);
  return QString::asprintf("%02lld:%02d:%02d", static_cast<long long>(hours), minutes, wholeSeconds);
}

}  // namespace tarnwick
