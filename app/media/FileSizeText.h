#pragma once

#include <QLocale>
#include <QString>

namespace tarnwick {

// A byte count as the attachment rows show it, in units of 1000: "0 bytes" below 1, then the
// largest unit the count reaches ("999 bytes", "1,000 KB", "2 MB", "2.5 GB"), with no fraction up to
// megabytes and at most one from gigabytes up, rounded half to even, in `locale`'s digits and
// separators. The unit and the rounding are worked out on the integer itself, so no logarithm or
// floating division can put a count in the wrong unit.
QString humanReadableFileSize(qint64 bytes, const QLocale& locale = QLocale());

}  // namespace tarnwick
