/*
 * Refuses a file that cannot join a message, looking at its file information only: first at
 * whether it has a readable size within the byte limit, then at how many files are already
 * waiting.
 */
#include "app/history/AttachmentChecks.h"

#include <QFileInfo>

namespace tarnwick {

namespace {

std::optional<qint64> regularFileSize(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  const QFileInfo file(url.toLocalFile());
  // isFile() is false for folders, pipes, sockets and devices, and follows links.
  if (!file.isFile()) return std::nullopt;
  return file.size();
}

}  // namespace

std::optional<NewAttachmentError> attachmentRefusal(const QUrl& url, qsizetype pendingCount) {
  const std::optional<qint64> size = regularFileSize(url);
  // An unreadable size and an excessive one give the same refusal; a file of exactly 8,388,607
  // bytes passes.
  if (!size || *size > maxAttachmentBytes) {
    return NewAttachmentError{QStringLiteral("Your files are too powerful"), QStringLiteral("The max file size is 8MB.")};
  }
  if (pendingCount >= maxAttachmentCount) {
    return NewAttachmentError{QStringLiteral("Too many uploads!"), QStringLiteral("You can only upload 10 files at a time!")};
  }
  return std::nullopt;
}

}  // namespace tarnwick
