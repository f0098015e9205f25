#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QTemporaryFile>

namespace tarnwick {

// A file written under a temporary name of its own beside its destination (mode 0600), which
// replaces the destination by one atomic rename when committed: nobody sees half a file, two
// writers of one name never mix their bytes, and a symbolic link at the destination is replaced,
// never followed. Nothing it writes is ever executable. Whatever is not committed is removed.
// Used on one thread at a time.
class ReplacingFile {
 public:
  explicit ReplacingFile(QString destination);

  bool open();
  bool write(const QByteArray& bytes);
  // Gives the file `permissions` (execute bits are dropped) and renames it over the destination.
  bool commit(QFileDevice::Permissions permissions);

  const QString& destination() const { return destination_; }
  // Why the last step failed.
  QString errorString() const { return error_; }

 private:
  QString destination_;
  QTemporaryFile temporary_;
  QString error_;
};

}  // namespace tarnwick
