#pragma once

// The endpoint operations that differ only in method, path, body and result are rows of tables, one
// table per API area (AmbrellCore/rest/routes/). A row reads
//
//   ROUTE(name, method, body, result, "path/{1}/with/{2}")
//
//   method  get, post, put, patch or delete_
//   body    none, or last: the operation's last argument is written as the JSON body
//   result  void (the answer is dropped), a record type, or CallersType (the caller names the type:
//           `rest.getInvite<MyInvite>("code")`)
//   path    relative to the REST base; "{n}" is the n-th argument, encoded as one path segment
//
// and becomes the member function template `name(arguments...)` of DiscordREST. The number of
// arguments is checked against the path when a call is compiled. Arguments are ids or codes as text,
// or a Secret for a token, which request logs show as "<redacted>".

#include <algorithm>
#include <cstddef>
#include <string_view>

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

}  // namespace ambrell::rest

#define AMBRELL_REST_ROUTE(name, method, body, result, path)                                                  \
  template <class Result = result, class... Arguments>                                                      \
  QCoro::Task<Result> name(Arguments... arguments) {                                                        \
    return callRoute<result, Result, RequestMethod::method, rest::RouteBody::body, path>(std::move(arguments)...); \
  }
