#pragma once

#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"

namespace ambrell {

// One uploaded file of a new message: `id` is the file's position among the request's files, in
// decimal, so that it names the form part "files[id]".
struct NewAttachment {
  std::string id;
  std::string filename;

  AMBRELL_JSON_CODABLE(NewAttachment);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &NewAttachment::id), json::field("filename", &NewAttachment::filename)};
  }
  bool operator==(const NewAttachment&) const = default;
};

}  // namespace ambrell
