#pragma once

#include <variant>
#include <vector>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/DecodingError.h"

namespace ambrell {

// One element whose reading never fails: it holds the element, or the error that reading it gave, so a
// list of them reads from any JSON array and one bad element does not sink the others.
template <class T>
class DecodableThrowable {
 public:
  DecodableThrowable(T value) : result_(std::move(value)) {}
  DecodableThrowable(DecodingError error) : result_(std::move(error)) {}

  const T* value() const { return std::get_if<T>(&result_); }
  const DecodingError* error() const { return std::get_if<DecodingError>(&result_); }

  static DecodableThrowable fromJSON(const JSONValue& value);  // defined in Coding.h

 private:
  std::variant<T, DecodingError> result_;
};

// The elements that read, in order.
template <class T>
std::vector<T> decodedElements(const std::vector<DecodableThrowable<T>>& elements) {
  std::vector<T> values;
  values.reserve(elements.size());
  for (const auto& element : elements) {
    if (const T* value = element.value()) values.push_back(*value);
  }
  return values;
}

}  // namespace ambrell
