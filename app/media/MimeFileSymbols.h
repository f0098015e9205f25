#pragma once

#include <QHash>
#include <QString>

namespace tarnwick {

// The symbol that stands for a file of a MIME type on a file row or a composer tile: the 11 types of
// the table, compared exactly (letter case included), and "doc" for every other type.
const QHash<QString, QString>& mimeFileMapping();
QString fileSymbolForMimeType(const QString& mimeType);

}  // namespace tarnwick
