#pragma once

// The endpoint operations that differ only in method, path, body and result are rows of tables, one
// table per API area (AmbrellCore/rest/routes/). A row reads
//
//   ROUTE(name, method, body, result, "path/{1}/with/{2}")
//
//   method  get, post, put, patch or delete_
//   body    none, or last: the operation's last argument is written as the JSON body
//   result  void (the answer is dropped), a record type, QByteArray (the answer's bytes as they came),
//           or CallersType (the caller names the type: `rest.getInvite<MyInvite>("code")`)
//   path    relative to the REST base; "{n}" is the n-th argument, encoded as one path segment;
//           "{n:token}" marks an argument that is a token, which request logs show as "<redacted>"
//
// and becomes the member function template `name(arguments...)` of DiscordREST, taking exactly as many
// arguments as the path has places, plus the body. Two rows may share a name when their argument counts
// differ. Arguments are ids or codes as text, or a Secret, which logs never show either.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "AmbrellCore/rest/APIPath.h"

namespace ambrell::rest {

// A row's path as a compile-time value.
template <std::size_t N>
struct PathTemplate {
  char text[N]{};
  constexpr PathTemplate(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

enum class RouteBody { none, last };

// The result of a row that leaves its type to the caller.
struct CallersType {};

// How many arguments a row takes: one per path place, and the body.
constexpr std::size_t argumentCount(std::string_view pathTemplate, RouteBody body) {
  return APIPath::placeholderCount(pathTemplate) + (body == RouteBody::last ? 1 : 0);
}

}  // namespace ambrell::rest

#define AMBRELL_REST_ROUTE(name, method, body, result, path)                                                  \
  template <class Result = result, class... Arguments>                                                      \
    requires(sizeof...(Arguments) == rest::argumentCount(path, rest::RouteBody::body))                      \
  QCoro::Task<Result> name(Arguments... arguments) {                                                        \
    return callRoute<result, Result, RequestMethod::method, rest::RouteBody::body, path>(std::move(arguments)...); \
  }
