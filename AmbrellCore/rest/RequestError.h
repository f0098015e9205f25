#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "AmbrellCore/coding/DecodingError.h"

namespace ambrell {

// The one error type of the REST client, thrown by every request operation.
class RequestError : public std::exception {
 public:
  enum class Kind {
    unexpectedResponseCode,  // the status lay outside 200-299; statusCode() holds it
    jsonDecodingError,       // the result did not decode; decodingError() holds why
    genericError,            // an operation's own failure; reason() says which
    invalidResponse,         // the transfer failed, or the answer was not an HTTP response
    superEncodeFailure,      // the super-properties could not be written
  };

  static RequestError unexpectedResponseCode(int status) { return RequestError(Kind::unexpectedResponseCode, status); }
  static RequestError jsonDecodingError(DecodingError error) {
    return RequestError(Kind::jsonDecodingError, std::move(error));
  }
  static RequestError genericError(std::string reason) { return RequestError(Kind::genericError, std::move(reason)); }
  static RequestError invalidResponse() { return RequestError(Kind::invalidResponse, std::monostate{}); }
  static RequestError superEncodeFailure() { return RequestError(Kind::superEncodeFailure, std::monostate{}); }

  Kind kind() const { return kind_; }
  std::optional<int> statusCode() const;
  const DecodingError* decodingError() const { return std::get_if<DecodingError>(&payload_); }
  const std::string* reason() const { return std::get_if<std::string>(&payload_); }

  // The case name ("unexpectedResponseCode"); callers show words of their own.
  const char* what() const noexcept override;
  static std::string_view kindName(Kind kind);

 private:
  using Payload = std::variant<std::monostate, int, DecodingError, std::string>;
  RequestError(Kind kind, Payload payload) : kind_(kind), payload_(std::move(payload)) {}

  Kind kind_;
  Payload payload_;
};

}  // namespace ambrell
