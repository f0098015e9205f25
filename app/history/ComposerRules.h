#pragma once

#include <QString>

namespace tarnwick {

// Whether the composer has something to send: text beyond white space and line breaks, or files.
inline bool composerHasContent(const QString& text, qsizetype fileCount) {
  return fileCount > 0 || !text.trimmed().isEmpty();
}

}  // namespace tarnwick
