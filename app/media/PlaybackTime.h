#pragma once

#include <QString>

namespace tarnwick {

// A playback position or length in seconds as "mm:ss", or "hh:mm:ss" from one hour on (the hours
// grow beyond two digits when needed); parts of a second are dropped. A value that is negative or
// not a finite number reads as 0.
QString humanReadableTime(double seconds);

}  // namespace tarnwick
