/*
 * Builds small media files in memory, so that tests need no sample files on disk. Both builders
 * write RIFF containers through a little-endian QDataStream. The WAV header has a fixed shape and
 * is written front to back, with its sizes worked out beforehand. The AVI is assembled from the
 * inside out: parts become byte arrays first, and each enclosing chunk then takes its size from
 * the finished content.
 */
#pragma once

#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QSize>

namespace tarnwick::test {

// A WAV file of a 440 Hz tone: 8 kHz, mono, 16 bits.
inline QByteArray wavBytes(double seconds) {
  // The byte rate, the sample count and the sine step all derive from this rate, so the header and
  // the samples stay in agreement.
  constexpr int rate = 8000;
  // The conversion drops a fraction of a sample: 0.5 seconds give 4000 samples, and zero seconds
  // give a header with no samples.
  const auto samples = quint32(rate * seconds);
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  // A RIFF size leaves out its own first 8 bytes. The header is 44 bytes, hence 36 plus the
  // samples: 4000 samples give 8036 in a file of 8044 bytes.
  out << quint32(36 + samples * 2);
  out.writeRawData("WAVEfmt ", 8);
  // The 16-byte format block: PCM, one channel, the sample rate, 16000 bytes a second, 2 bytes per
  // sample frame, 16 bits per sample.
  out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples * 2);
  // The peak of 6000 stays well inside the range of qint16, so no sample can overflow.
  for (quint32 i = 0; i < samples; ++i) out << qint16(6000 * std::sin(2 * M_PI * 440 * i / rate));
  return bytes;
}

namespace clips_detail {

// Takes its byte order from the stream, which the caller must have set to little-endian. The id
// must have at least four characters, because exactly four are read.
inline void writeChunk(QDataStream& out, const char* id, const QByteArray& data) {
  out.writeRawData(id, 4);
  out << quint32(data.size());
  out.writeRawData(data.constData(), int(data.size()));
  // RIFF chunks start at even positions. The padding byte is not counted in the size: 5 bytes of
  // data are stored with size 5 but take 8 + 5 + 1 = 14 bytes.
  if (data.size() % 2) out << quint8(0);
}

// The type word belongs to the data of a LIST or RIFF chunk, so it is joined to the content before
// chunk() measures it.
inline QByteArray list(const char* type, const QByteArray& content) {
  return QByteArray(type, 4) + content;
}

inline QByteArray chunk(const char* id, const QByteArray& data) {
  // Returning bytes instead of writing to a shared stream lets chunks be nested as plain
  // expressions.
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  writeChunk(out, id, data);
  return bytes;
}

}  // namespace clips_detail

// A video file: Motion JPEG in AVI, each frame one plain colour of `frames`, `fps` frames a second.
inline QByteArray mjpegAviBytes(QSize size, const QList<QColor>& frames, int fps) {
  using namespace clips_detail;
  QList<QByteArray> pictures;
  for (const QColor& colour : frames) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray jpeg;
    // The buffer writes straight into jpeg, so the array holds the encoded picture when it is
    // appended below.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    pictures.append(jpeg);
  }
  // Runs the given writer on a fresh little-endian stream and returns what it wrote. The three
  // header blocks share it because QDataStream is big-endian by default.
  const auto header = [&](auto&& write) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    write(out);
    return bytes;
  };
  const quint32 count = quint32(frames.size());
  const QByteArray mainHeader = header([&](QDataStream& out) {
    // Microseconds per frame come from an integer division, so fps must not be zero; 30 gives
    // 33333. The flag 0x10 announces the index written at the end of the file.
    out << quint32(1'000'000 / fps) << quint32(0) << quint32(0) << quint32(0x10) << count << quint32(0) << quint32(1)
        << quint32(0) << quint32(size.width()) << quint32(size.height()) << quint32(0) << quint32(0) << quint32(0) << quint32(0);
  });
  const QByteArray streamHeader = header([&](QDataStream& out) {
    out.writeRawData("vidsMJPG", 8);
    // The frame rate is the quotient of two fields, scale 1 and rate fps; the length that follows
    // is counted in frames.
    out << quint32(0) << quint16(0) << quint16(0) << quint32(0) << quint32(1) << quint32(fps) << quint32(0) << count
        << quint32(0) << quint32(0xffffffff) << quint32(0) << qint16(0) << qint16(0) << qint16(size.width())
        << qint16(size.height());
  });
  const QByteArray format = header([&](QDataStream& out) {
    // A bitmap header that gives its own size, 40 bytes, first. The picture size further on is
    // that of the unpacked 24-bit frame.
    out << quint32(40) << qint32(size.width()) << qint32(size.height()) << quint16(1) << quint16(24);
    out.writeRawData("MJPG", 4);
    out << quint32(size.width() * size.height() * 3) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
  });
  QByteArray movie;
  QByteArray index;
  QDataStream indexOut(&index, QIODevice::WriteOnly);
  indexOut.setByteOrder(QDataStream::LittleEndian);
  for (const QByteArray& picture : pictures) {
    // Offsets count from the "movi" word.
    const quint32 offset = quint32(4 + movie.size());
    movie += chunk("00dc", picture);
    indexOut.writeRawData("00dc", 4);
    // Each JPEG decodes on its own, so each entry is flagged as a key frame. The size is that of
    // the picture, without chunk header or padding.
    indexOut << quint32(0x10) << offset << quint32(picture.size());
  }
  const QByteArray headers =
      chunk("LIST", list("hdrl", chunk("avih", mainHeader) +
                                     chunk("LIST", list("strl", chunk("strh", streamHeader) + chunk("strf", format)))));
  return chunk("RIFF", list("AVI ", headers + chunk("LIST", list("movi", movie)) + chunk("idx1", index)));
}

}  // namespace tarnwick::test
