#pragma once

#include <string_view>

#include "AmbrellCore/coding/EnumCases.h"

namespace ambrell {

// The HTTP methods of the REST client. Its raw value is the method's wire text; building one from text
// (`json::enumFromRaw<RequestMethod>`) accepts exactly those five upper-case texts.
enum class RequestMethod { get, post, put, delete_, patch };

constexpr auto jsonEnumCases(RequestMethod) {
  return json::TextCases<RequestMethod, 5>{"RequestMethod",
                                           {{{RequestMethod::get, "GET"},
                                             {RequestMethod::post, "POST"},
                                             {RequestMethod::put, "PUT"},
                                             {RequestMethod::delete_, "DELETE"},
                                             {RequestMethod::patch, "PATCH"}}}};
}

// The case's own name ("get", "delete"), as request logs show it.
constexpr std::string_view caseName(RequestMethod method) {
  switch (method) {
    case RequestMethod::get: return "get";
    case RequestMethod::post: return "post";
    case RequestMethod::put: return "put";
    case RequestMethod::delete_: return "delete";
    case RequestMethod::patch: return "patch";
  }
  return "get";
}

}  // namespace ambrell
