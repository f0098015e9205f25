/*
 * Paints pictures and writes a PDF in code, and reads the size of an encoded image. drawnPicture
 * checks the size and hands a QPainter to one of two scene functions, which place their shapes as
 * shares of the width and height so that a scene fits any allowed size. documentWithText assembles
 * the PDF's objects as strings and notes their byte offsets on the way. Nothing is kept between
 * calls.
 */
#include "tests/fakeservice/model/DrawnFiles.h"

#include <stdexcept>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "tests/support/TestImages.h"

namespace fakeservice {

namespace {

// The exception text in drawnPicture spells these bounds out, so a change here needs one there.
constexpr int kSmallest = 16;
constexpr int kLargest = 4096;

// A range of peaks across the picture: ridge points at the given share of the width and height.
QPolygonF ridge(double width, double height, std::initializer_list<std::pair<double, double>> points) {
  // The outline starts and ends in the bottom corners, so the fill reaches the lower edge. Shares
  // of the height count from the top: {0.38, 0.36} on 1000 × 500 becomes (380, 180), and a smaller
  // second number is a higher peak.
  QPolygonF polygon;
  polygon << QPointF(0, height);
  for (const auto& [x, y] : points) polygon << QPointF(x * width, y * height);
  polygon << QPointF(width, height);
  return polygon;
}

// Painted from back to front, each range covering the foot of the one behind it, so the order of
// the blocks is part of the picture.
void drawMountains(QPainter& painter, double w, double h) {
  QLinearGradient sky(0, 0, 0, h * 0.75);
  sky.setColorAt(0, QColor(0x2b, 0x3a, 0x6b));
  sky.setColorAt(0.55, QColor(0xe0, 0x8a, 0x6b));
  sky.setColorAt(1, QColor(0xf6, 0xc9, 0x8e));
  painter.fillRect(QRectF(0, 0, w, h), sky);

  QRadialGradient sun(QPointF(w * 0.7, h * 0.52), h * 0.14);
  sun.setColorAt(0, QColor(255, 244, 214));
  sun.setColorAt(0.6, QColor(255, 226, 170, 200));
  // The rim is fully transparent, so the sun fades into the sky instead of ending in a hard edge.
  sun.setColorAt(1, QColor(255, 210, 150, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sun);
  painter.drawEllipse(QPointF(w * 0.7, h * 0.52), h * 0.14, h * 0.14);

  painter.setBrush(QColor(0x6d, 0x5a, 0x7e));
  painter.drawPolygon(ridge(w, h, {{0, 0.62}, {0.12, 0.48}, {0.24, 0.58}, {0.38, 0.36}, {0.52, 0.55}, {0.66, 0.44},
                                   {0.8, 0.57}, {0.92, 0.46}, {1, 0.52}}));
  // The summit of the nearer range, with its snow.
  const QPolygonF nearRange = ridge(w, h, {{0, 0.78}, {0.18, 0.6}, {0.3, 0.68}, {0.46, 0.42}, {0.6, 0.64},
                                           {0.74, 0.56}, {0.88, 0.7}, {1, 0.66}});
  painter.setBrush(QColor(0x3e, 0x4a, 0x5e));
  painter.drawPolygon(nearRange);
  QPolygonF snow;
  // The first point is the peak {0.46, 0.42} of nearRange; move both together or the snow leaves
  // the summit.
  snow << QPointF(w * 0.46, h * 0.42) << QPointF(w * 0.505, h * 0.49) << QPointF(w * 0.48, h * 0.485)
       << QPointF(w * 0.465, h * 0.51) << QPointF(w * 0.44, h * 0.48) << QPointF(w * 0.415, h * 0.49);
  painter.setBrush(QColor(0xf1, 0xf3, 0xf7));
  painter.drawPolygon(snow);

  QLinearGradient valley(0, h * 0.75, 0, h);
  valley.setColorAt(0, QColor(0x2e, 0x4a, 0x3a));
  valley.setColorAt(1, QColor(0x1b, 0x2c, 0x22));
  painter.setBrush(valley);
  painter.drawPolygon(ridge(w, h, {{0, 0.86}, {0.2, 0.8}, {0.42, 0.88}, {0.64, 0.82}, {0.84, 0.9}, {1, 0.84}}));
}

void drawMockup(QPainter& painter, double w, double h) {
  painter.setPen(Qt::NoPen);
  painter.fillRect(QRectF(0, 0, w, h), QColor(0x31, 0x33, 0x38));
  // The rail of servers, the channel list and the message column.
  const double rail = w * 0.09, sidebar = w * 0.26;
  painter.fillRect(QRectF(0, 0, rail, h), QColor(0x1e, 0x1f, 0x22));
  painter.fillRect(QRectF(rail, 0, sidebar, h), QColor(0x2b, 0x2d, 0x31));
  // With w = 1000 the rail is 90 wide and a tile 55.8, which leaves 17.1 on either side.
  const double tile = rail * 0.62;
  const QColor serverColours[] = {QColor(0x58, 0x65, 0xf2), QColor(0x3b, 0xa5, 0x5d), QColor(0xe6, 0x7e, 0x22),
                                  QColor(0x99, 0x5c, 0xb5)};
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(serverColours[i]);
    painter.drawRoundedRect(QRectF((rail - tile) / 2, h * 0.04 + i * tile * 1.3, tile, tile), tile * 0.3, tile * 0.3);
  }
  painter.setBrush(QColor(0x4e, 0x50, 0x58));
  for (int i = 0; i < 9; ++i) {
    const double y = h * 0.08 + i * h * 0.075;
    const double length = sidebar * (i % 3 == 0 ? 0.45 : 0.7);
    painter.drawRoundedRect(QRectF(rail + sidebar * 0.1, y, length, h * 0.03), 4, 4);
  }
  painter.setBrush(QColor(0x40, 0x44, 0x4b));
  painter.drawRoundedRect(QRectF(rail + sidebar * 0.06, h * 0.08 + 3 * h * 0.075 - h * 0.015, sidebar * 0.88, h * 0.06), 6, 6);

  const double left = rail + sidebar + w * 0.03;
  for (int i = 0; i < 4; ++i) {
    const double y = h * 0.1 + i * h * 0.19;
    painter.setBrush(serverColours[(i + 1) % 4]);
    painter.drawEllipse(QRectF(left, y, h * 0.08, h * 0.08));
    painter.setBrush(QColor(0xdb, 0xde, 0xe1));
    painter.drawRoundedRect(QRectF(left + h * 0.11, y + h * 0.005, w * 0.12, h * 0.025), 4, 4);
    painter.setBrush(QColor(0x80, 0x84, 0x8e));
    painter.drawRoundedRect(QRectF(left + h * 0.11, y + h * 0.045, w * (0.28 + 0.07 * (i % 3)), h * 0.022), 4, 4);
  }
  painter.setBrush(QColor(0x38, 0x3a, 0x40));
  // The width takes off the same 3 % on the right that `left` adds after the sidebar.
  painter.drawRoundedRect(QRectF(left, h * 0.88, w - left - w * 0.03, h * 0.08), 8, 8);
}

// Text inside a PDF string: printable ASCII with its three special characters escaped.
std::string pdfText(const std::string& text) {
  std::string escaped;
  // Works byte by byte, so a UTF-8 character of two bytes becomes two question marks. Bytes from
  // 0x80 up fail the range test whether char is signed or not.
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += (c >= 0x20 && c < 0x7f) ? c : '?';
  }
  return escaped;
}

}  // namespace

QByteArray drawnPicture(std::string_view subject, int width, int height) {
  if (width < kSmallest || height < kSmallest || width > kLargest || height > kLargest)
    throw std::invalid_argument("a picture is 16 to 4096 pixels on each side");
  // QImage leaves its pixels uninitialised, so a scene has to cover the whole canvas first, as
  // both do with fillRect.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (subject == "mountains") drawMountains(painter, width, height);
  else if (subject == "mockup") drawMockup(painter, width, height);
  else throw std::invalid_argument("no picture of \"" + std::string(subject) + "\" can be drawn");
  // The painter must be finished with the image before its pixels are encoded.
  painter.end();
  return tarnwick::test::pngBytes(image);
}

QByteArray documentWithText(const std::vector<std::string>& lines) {
  std::string content = "BT\n/F1 20 Tf\n56 770 Td\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Td moves relative to the start of the current line, upwards being positive. The heading sits
    // at 770, then 26 and another 14 down put the second line at 730, and the following ones are
    // 18 apart: 712, 694.
    if (i == 1) content += "/F1 12 Tf\n0 -14 Td\n";
    content += "(" + pdfText(lines[i]) + ") Tj\n0 -" + std::string(i == 0 ? "26" : "18") + " Td\n";
  }
  content += "ET\n";
  // An object's number is its place here plus one, and references such as "4 0 R" are written out
  // by hand, so reordering means renumbering them. /Length is the size of the content after its
  // last append.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is written, because the xref table points at its first byte. The
    // header is 9 bytes long, so object 1 starts at 9.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    // An xref entry is exactly 20 bytes, hence the zero padding to ten digits and the space before
    // the line break: offset 9 becomes "0000000009 00000 n ".
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return QByteArray::fromStdString(pdf);
}

std::optional<PixelSize> imageSize(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  return PixelSize{size.width(), size.height()};
}

}  // namespace fakeservice
