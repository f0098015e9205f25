#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include "app/media/AudioCenterItems.h"

namespace tarnwick {

// The play queue's entries in play order, as the media controller lists them; row 0 is the entry
// playing or paused. Rows are entries: they move and go, their data never changes.
class AudioQueueModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The play queue belongs to the audio manager")

 public:
  enum Role { FilenameRole = Qt::UserRole + 1, TitleRole, FromRole, AddedAtRole };

  using QAbstractListModel::QAbstractListModel;

  const std::vector<AudioCenterItems>& entries() const { return entries_; }

  void append(AudioCenterItems entry);
  void removeAt(int row);
  // The entry at `row` becomes the first and the first takes its place; the others stay.
  void swapWithFirst(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<AudioCenterItems> entries_;
};

}  // namespace tarnwick
