#pragma once

#include "AmbrellCore/logging/Logger.h"

namespace tarnwick {

// The application logs through the libraries' logger, one label per type ("MainApp",
// "AccountSwitcher", …), so format, level and redaction are the same everywhere.
using AppLogger = ambrell::Logger;

// Sends Qt's own messages (qWarning, QML warnings, …) to the same logger, labelled by their category.
void installQtMessageBridge();

}  // namespace tarnwick
