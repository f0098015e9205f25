#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <spdlog/sinks/ostream_sink.h>

#include "AmbrellCore/logging/Logger.h"

namespace tarnwick::test {

// Every log line written while it lives, at the level a test sets; the level before is put back.
struct CapturedLog {
  std::ostringstream stream;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
  ambrell::Logger::Level previous = ambrell::Logger::level();

  CapturedLog() { ambrell::Logger::addSink(sink); }
  explicit CapturedLog(ambrell::Logger::Level level) : CapturedLog() { ambrell::Logger::setLevel(level); }
  ~CapturedLog() {
    ambrell::Logger::removeSink(sink);
    ambrell::Logger::setLevel(previous);
  }

  std::string text() const { return stream.str(); }
  bool contains(std::string_view part) const { return stream.str().find(part) != std::string::npos; }
};

}  // namespace tarnwick::test
