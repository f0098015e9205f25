#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "AmbrellCore/coding/CodingPath.h"

namespace ambrell {

// Why a value could not be read, and where in the document it failed.
class DecodingError : public std::runtime_error {
 public:
  enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

  DecodingError(Kind kind, CodingPath path, std::string description);

  Kind kind() const { return kind_; }
  const CodingPath& path() const { return path_; }
  const std::string& description() const { return description_; }
  std::string pathText() const { return codingPathText(path_); }

  static std::string_view kindName(Kind kind);

 private:
  Kind kind_;
  CodingPath path_;
  std::string description_;
};

class EncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ambrell
