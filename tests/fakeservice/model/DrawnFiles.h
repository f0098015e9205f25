#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

namespace fakeservice {

// Files the demo world makes when it is built, so that its attachments look like what people share:
// pictures of a real size and a document with text, of our own making.

// A PNG of `width` × `height` pixels showing `subject`: "mountains" (a range under an evening sky) or
// "mockup" (a sketch of a chat window). Throws std::invalid_argument for any other subject or a size
// outside 16…4096.
QByteArray drawnPicture(std::string_view subject, int width, int height);

// A one-page PDF document with the lines, the first one as its heading. Characters outside printable
// ASCII show as "?".
QByteArray documentWithText(const std::vector<std::string>& lines);

// The pixel size of an image file, as the service reports it for an uploaded picture; nothing when
// the bytes are no image it can read.
struct PixelSize {
  int width = 0;
  int height = 0;
};
std::optional<PixelSize> imageSize(const QByteArray& bytes);

}  // namespace fakeservice
