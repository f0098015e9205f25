#include "app/media/ImageFormat.h"

#include <QBuffer>
#include <QImageReader>

namespace tarnwick {

namespace {

// The other formats that the system reads (built in, or in its image plugins), asked one by one by
// name. Not QImageReader::supportedImageFormats(): making that list loads every plugin. Documents
// (the PDF plugin) are left out.
const char* const otherFormats[] = {"bmp", "ico", "cur", "tiff", "svg", "svgz", "icns", "mng", "tga", "wbmp",
                                    "ppm", "pgm", "pbm", "xbm", "xpm"};

}  // namespace

QByteArray imageFormatOf(const QByteArray& bytes) {
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("png");
  if (bytes.startsWith("\xff\xd8\xff")) return QByteArrayLiteral("jpeg");
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return QByteArrayLiteral("gif");
  if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QByteArrayLiteral("webp");
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // Asked by name, a format's reader loads its own plugin alone.
  for (const char* format : otherFormats) {
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (reader.canRead()) return format;
  }
  return {};
}

}  // namespace tarnwick
