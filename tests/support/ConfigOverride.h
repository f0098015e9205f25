#pragma once

#include <functional>

#include "AmbrellCore/config/AmbrellConfig.h"

namespace tarnwick::test {

// Changes the process-wide library configuration for one test and puts the previous one back.
class ConfigOverride {
 public:
  explicit ConfigOverride(const std::function<void(ambrell::AmbrellConfig&)>& change)
      : previous_(ambrell::AmbrellConfig::default_()) {
    ambrell::AmbrellConfig config = previous_;
    change(config);
    ambrell::AmbrellConfig::setDefault(config);
  }
  ~ConfigOverride() { ambrell::AmbrellConfig::setDefault(previous_); }
  ConfigOverride(const ConfigOverride&) = delete;
  ConfigOverride& operator=(const ConfigOverride&) = delete;

 private:
  ambrell::AmbrellConfig previous_;
};

}  // namespace tarnwick::test
