#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include <boost/json/value.hpp>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

// One interactive component of a message to be sent: any value that writes itself as JSON. It is
// written when the message is, so a value that cannot be written fails the request before it is sent.
class Component {
 public:
  template <class T>
    requires(json::Encodable<T> && !std::same_as<std::remove_cvref_t<T>, Component>)
  Component(T value)
      : write_([shared = std::make_shared<const T>(std::move(value))] { return json::encode(*shared); }) {}

  boost::json::value toJSON() const { return write_(); }

 private:
  std::function<boost::json::value()> write_;
};

}  // namespace ambrell
