/*
 * Wraps each change of the entry vector in the matching begin and end calls, so that attached
 * views follow the rows. Row numbers are not checked here, except that swapWithFirst() ignores 0
 * and below, so callers must pass existing rows.
 */
#include "app/media/AudioQueueModel.h"

#include <algorithm>

#include "app/media/AttachmentFileNames.h"

namespace tarnwick {

void AudioQueueModel::append(AudioCenterItems entry) {
  const int row = int(entries_.size());
  beginInsertRows({}, row, row);
  entries_.push_back(std::move(entry));
  endInsertRows();
}

void AudioQueueModel::removeAt(int row) {
  beginRemoveRows({}, row, row);
  entries_.erase(entries_.begin() + row);
  endRemoveRows();
}

void AudioQueueModel::swapWithFirst(int row) {
  if (row <= 0) return;
  // The chosen entry moves to the top, then the former first one moves down into its place.
  beginMoveRows({}, row, row, {}, 0);
  std::rotate(entries_.begin(), entries_.begin() + row, entries_.begin() + row + 1);
  endMoveRows();
  // Neighbours have traded places after one move; a second would be a move onto itself, which Qt
  // refuses.
  if (row == 1) return;
  // Row 3 of A B C D gave D A B C; A now goes before row 4, counted ahead of the move, which gives
  // D B C A.
  beginMoveRows({}, 1, 1, {}, row + 1);
  std::rotate(entries_.begin() + 1, entries_.begin() + 2, entries_.begin() + row + 1);
  endMoveRows();
}

int AudioQueueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

QVariant AudioQueueModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const AudioCenterItems& entry = entries_[std::size_t(index.row())];
  switch (role) {
    case FilenameRole:
      return entry.filename;
    case TitleRole:
      return spacedFileName(entry.filename);
    case FromRole:
      return entry.from;
    case AddedAtRole:
      return entry.addedAt;
    default:
      return {};
  }
}

QHash<int, QByteArray> AudioQueueModel::roleNames() const {
  return {{FilenameRole, "filename"}, {TitleRole, "title"}, {FromRole, "from"}, {AddedAtRole, "addedAt"}};
}

}  // namespace tarnwick
