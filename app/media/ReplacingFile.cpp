/*
 * Collects bytes in a temporary file and puts it in the destination's place only at the end. The
 * calls go open(), write() as often as needed, then commit(); each returns false on failure and
 * leaves the reason in error_.
 */
#include "app/media/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include <QFileInfo>

namespace tarnwick {

namespace {

// Execute bits have no case here and so are lost: owner read, write and execute with group read
// gives 0640.
mode_t modeOf(QFileDevice::Permissions permissions) {
  mode_t mode = 0;
  if (permissions & QFileDevice::ReadOwner) mode |= S_IRUSR;
  if (permissions & QFileDevice::WriteOwner) mode |= S_IWUSR;
  if (permissions & QFileDevice::ReadGroup) mode |= S_IRGRP;
  if (permissions & QFileDevice::WriteGroup) mode |= S_IWGRP;
  if (permissions & QFileDevice::ReadOther) mode |= S_IROTH;
  if (permissions & QFileDevice::WriteOther) mode |= S_IWOTH;
  return mode;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

// A short fixed pattern: the destination's own name may already use all 255 bytes a name may have.
ReplacingFile::ReplacingFile(QString destination)
    : destination_(std::move(destination)),
      temporary_(QFileInfo(destination_).path() + QStringLiteral("/.tarnwick-XXXXXX.part")) {}

bool ReplacingFile::open() {
  if (temporary_.open()) return true;
  error_ = temporary_.errorString();
  return false;
}

bool ReplacingFile::write(const QByteArray& bytes) {
  if (temporary_.write(bytes) == bytes.size()) return true;
  error_ = temporary_.errorString();
  return false;
}

bool ReplacingFile::commit(QFileDevice::Permissions permissions) {
  if (!temporary_.flush()) {
    error_ = temporary_.errorString();
    return false;
  }
  // The mode is set through the open handle, so before close(), and fchmod applies it regardless
  // of the umask.
  if (::fchmod(temporary_.handle(), modeOf(permissions)) != 0) {
    error_ = systemError();
    return false;
  }
  const QByteArray from = QFile::encodeName(temporary_.fileName());
  temporary_.close();
  if (std::rename(from.constData(), QFile::encodeName(destination_).constData()) != 0) {
    error_ = systemError();
    return false;
  }
  // Removal stays on until the rename has succeeded, so a failed commit still leaves the temporary
  // file to be deleted.
  temporary_.setAutoRemove(false);
  return true;
}

}  // namespace tarnwick
