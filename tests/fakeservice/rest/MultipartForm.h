#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

namespace fakeservice {

// A multipart/form-data body taken apart, as the service reads an upload.
struct MultipartForm {
  struct Part {
    QByteArray name;
    std::optional<QByteArray> filename;  // as written in the disposition line
    QByteArray contentType;
    QByteArray data;
  };
  std::vector<Part> parts;

  const Part* part(const QByteArray& name) const;

  // Nothing when the content type names no boundary or the body does not follow it.
  static std::optional<MultipartForm> parse(const QByteArray& contentType, const QByteArray& body);
};

}  // namespace fakeservice
