#pragma once

#include <optional>

#include <QUrl>

#include "app/history/NewAttachmentError.h"

namespace tarnwick {

// The largest file that may be attached, one byte less than 8 MiB.
inline constexpr qint64 maxAttachmentBytes = 8'388'607;
inline constexpr qsizetype maxAttachmentCount = 10;

// Why the file at `url` may not join `pendingCount` files already attached, or nothing when it may.
// Only a local regular file (or a link to one) has a size that can be read: a folder, a pipe, a
// device or a remote address is refused like a file whose size cannot be read, without opening it.
// The size is tested first, so a too-large eleventh file reports its size.
std::optional<NewAttachmentError> attachmentRefusal(const QUrl& url, qsizetype pendingCount);

}  // namespace tarnwick
