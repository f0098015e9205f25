#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ambrell {

// One step from the root of a JSON document to a value: an object key or an array index.
struct CodingKey {
  std::string key;
  std::optional<std::size_t> index;

  static CodingKey member(std::string name) { return {std::move(name), std::nullopt}; }
  static CodingKey element(std::size_t position) { return {{}, position}; }

  std::string text() const { return index ? std::to_string(*index) : key; }
  bool operator==(const CodingKey&) const = default;
};

using CodingPath = std::vector<CodingKey>;

// "d/embeds/0/type"; the root itself is "".
std::string codingPathText(const CodingPath& path);

}  // namespace ambrell
