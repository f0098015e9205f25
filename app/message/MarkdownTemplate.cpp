#include "app/message/MarkdownTemplate.h"

#include <QRegularExpression>

#include "app/core/Localizer.h"

namespace tarnwick {

namespace {

// Localizer::fill places a marker for each value: a number of 19 digits, written the same way by
// "%@" and "%lld", that reads as a word in the markdown (digits neither open nor break emphasis) and
// that no sentence of ours contains. The last four digits are the value's index.
constexpr qlonglong markerBase = 8'646'911'284'551'350'000;
constexpr qsizetype maxValues = 10'000;

QString valueText(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return QString::number(value.toLongLong());
    default:
      return value.toString();
  }
}

QString escapedText(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

QString markdownTemplateToHtml(const QString& format, const QVariantList& values, MarkdownSyntax syntax) {
  const qsizetype count = std::min(values.size(), maxValues);
  QVariantList markers;
  for (qsizetype i = 0; i < count; ++i) markers.append(QVariant::fromValue(markerBase + i));
  const QString html = inlineMarkdownToHtml(Localizer::fill(format, markers), syntax);

  static const QRegularExpression marker(QString::number(markerBase).left(15) + QStringLiteral("(\\d{4})"));
  QString result;
  qsizetype copied = 0;
  for (auto it = marker.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const qsizetype index = match.captured(1).toLongLong();
    if (index >= count) continue;
    result += QStringView(html).mid(copied, match.capturedStart() - copied);
    result += escapedText(valueText(values[index]));
    copied = match.capturedEnd();
  }
  result += QStringView(html).mid(copied);
  return result;
}

}  // namespace tarnwick
