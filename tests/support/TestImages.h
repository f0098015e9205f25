#pragma once

#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace tarnwick::test {

// An image as PNG.
inline QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A PNG of one colour.
inline QByteArray pngBytes(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return pngBytes(image);
}

// An animated GIF that loops without end, one frame per colour (at most 4), each filled with its
// colour and shown for `delayCentiseconds`. Qt reads GIF but does not write it, so it is written
// here: LZW codes of 3 bits, a clear code after every two pixels, so the code size never grows.
inline QByteArray animatedGifBytes(QSize size, const std::vector<QColor>& frames, int delayCentiseconds = 10) {
  QByteArray gif("GIF89a");
  const auto word = [&gif](int value) {
    gif.append(char(value & 0xFF));
    gif.append(char((value >> 8) & 0xFF));
  };
  word(size.width());
  word(size.height());
  gif.append(char(0xF1));  // a global table of 4 colours
  gif.append(char(0));
  gif.append(char(0));
  for (int i = 0; i < 4; ++i) {
    const QColor color = i < int(frames.size()) ? frames[i] : QColor(Qt::black);
    gif.append(char(color.red()));
    gif.append(char(color.green()));
    gif.append(char(color.blue()));
  }
  gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
  for (int frame = 0; frame < int(frames.size()); ++frame) {
    gif.append(QByteArray("\x21\xF9\x04\x04", 4));
    word(delayCentiseconds);
    gif.append(QByteArray("\x00\x00", 2));
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(size.width());
    word(size.height());
    gif.append(char(0));
    gif.append(char(2));  // LZW minimum code size
    std::vector<int> codes;
    const int pixels = size.width() * size.height();
    for (int p = 0; p < pixels; ++p) {
      if (p % 2 == 0) codes.push_back(4);  // clear
      codes.push_back(frame);
    }
    codes.push_back(5);  // end of information
    QByteArray data;
    int bits = 0, filled = 0;
    for (const int code : codes) {
      bits |= code << filled;
      filled += 3;
      while (filled >= 8) {
        data.append(char(bits & 0xFF));
        bits >>= 8;
        filled -= 8;
      }
    }
    if (filled > 0) data.append(char(bits & 0xFF));
    for (qsizetype start = 0; start < data.size(); start += 255) {
      const QByteArray block = data.mid(start, 255);
      gif.append(char(block.size()));
      gif.append(block);
    }
    gif.append(char(0));
  }
  gif.append(char(0x3B));
  return gif;
}

}  // namespace tarnwick::test
