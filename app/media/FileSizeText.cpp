#include "app/media/FileSizeText.h"

#include <array>

namespace tarnwick {

namespace {

// `numerator / denominator` rounded half to even (both positive).
qint64 roundedHalfToEven(qint64 numerator, qint64 denominator) {
  const qint64 quotient = numerator / denominator;
  const qint64 rest = numerator % denominator;
  const qint64 otherPart = denominator - rest;
  if (rest > otherPart || (rest == otherPart && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

}  // namespace

QString humanReadableFileSize(qint64 bytes, const QLocale& locale) {
  static constexpr std::array<const char*, 9> units = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  if (bytes < 1) return QStringLiteral("0 bytes");
  std::size_t index = 0;
  qint64 unit = 1;
  // bytes / 1000 >= unit is bytes >= unit * 1000 without the product's overflow.
  while (index + 1 < units.size() && bytes / 1000 >= unit) {
    unit *= 1000;
    ++index;
  }
  const QString name = QString::fromLatin1(units[index]);
  if (index < 3) return locale.toString(roundedHalfToEven(bytes, unit)) + u' ' + name;
  // From gigabytes on the unit is a multiple of ten, so tenths of it are whole numbers of bytes.
  const qint64 tenths = roundedHalfToEven(bytes, unit / 10);
  if (tenths % 10 == 0) return locale.toString(tenths / 10) + u' ' + name;
  return locale.toString(tenths / 10) + locale.decimalPoint() + locale.toString(tenths % 10) + u' ' + name;
}

}  // namespace tarnwick
