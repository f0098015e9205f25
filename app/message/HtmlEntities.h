#pragma once

#include <optional>

#include <QStringView>

namespace tarnwick {

// The text of an HTML named character reference, by its name without "&" and ";" ("amp" → "&"),
// or nothing for a name HTML does not define. Names are case-sensitive.
std::optional<QStringView> htmlEntityText(QStringView name);

}  // namespace tarnwick
