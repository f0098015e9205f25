/*
 * Reads the service's base addresses from the default configuration on each call.
 */
#include "app/message/MessageContentServices.h"

#include "AmbrellCore/config/AmbrellConfig.h"

namespace tarnwick {

QString MessageContentServices::webBase() {
  QString base = ambrell::AmbrellConfig::default_().baseURL.toString();
  // A base without a closing slash gets one, since messageLink appends "channels/" directly.
  if (!base.endsWith(u'/')) base += u'/';
  return base;
}

std::string MessageContentServices::cdnBase() { return ambrell::AmbrellConfig::default_().cdnURL; }

}  // namespace tarnwick
