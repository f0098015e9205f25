#pragma once

#include <optional>
#include <string>

namespace ambrell {

// One query item of a request address; without a value it is written as the bare name. Inside a
// coroutine, build a list of them as a local: GCC 12 rejects a braced list that lives across a co_await.
struct QueryItem {
  std::string name;
  std::optional<std::string> value;

  bool operator==(const QueryItem&) const = default;
};

}  // namespace ambrell
