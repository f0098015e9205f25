#pragma once

#include "AmbrellCore/logging/Logger.h"

namespace tarnwick::fuzz {

// Decoding errors are the expected outcome of most inputs; their log lines would only slow the run.
inline void quietLogging() { ambrell::Logger::setLevel(ambrell::Logger::Level::critical); }

}  // namespace tarnwick::fuzz
