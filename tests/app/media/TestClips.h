#pragma once

#include <cmath>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace tarnwick::test {

// A WAV file of a 440 Hz tone: 8 kHz, mono, 16 bits.
inline QByteArray wavBytes(double seconds) {
  constexpr int rate = 8000;
  const auto samples = quint32(rate * seconds);
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples * 2);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples * 2);
  for (quint32 i = 0; i < samples; ++i) out << qint16(6000 * std::sin(2 * M_PI * 440 * i / rate));
  return bytes;
}

}  // namespace tarnwick::test
