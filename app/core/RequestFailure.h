#pragma once

#include <exception>
#include <string_view>

#include "AmbrellCore/rest/RequestError.h"

namespace tarnwick {

// How a service operation failed, for the log: the request error's kind, else "exception".
inline std::string_view requestFailureKind(const std::exception& error) {
  if (const auto* request = dynamic_cast<const ambrell::RequestError*>(&error)) {
    return ambrell::RequestError::kindName(request->kind());
  }
  return "exception";
}

}  // namespace tarnwick
