#include "AmbrellCore/util/CanonicalText.h"

#include <algorithm>

#include <QString>

namespace ambrell {

namespace {

bool isASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString composed(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).normalized(QString::NormalizationForm_C);
}

}  // namespace

bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // ASCII texts are their own normal form, so different ASCII texts are never equivalent.
  if (isASCII(a) && isASCII(b)) return false;
  return composed(a) == composed(b);
}

}  // namespace ambrell
