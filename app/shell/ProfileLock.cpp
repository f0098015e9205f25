/*
 * Lets one process at a time hold a profile folder, through a flock on a file in it, and lets a
 * later start ask the holder for its window. The constructor does the work in order: make the
 * folder private, open the lock file, try the lock. Winning leads to listen(), which answers
 * "raise" lines on a local socket; losing leads to askHolderToRaise(), the other end of that
 * exchange. The outcome and an explanation for the user are kept in members, and the lock lasts as
 * long as the open descriptor.
 */
#include "app/shell/ProfileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/core/AppLog.h"
#include "app/core/AppProfile.h"

namespace tarnwick {

namespace {

const AppLogger log("ProfileLock");

const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");
// How long a later start waits for the first copy to answer.
constexpr int kAnswerWaitMs = 3000;

// A folder only the user can enter, made if need be; false when it cannot be made so.
bool makePrivateFolder(const QString& path) {
  // mkpath() also succeeds for a folder that exists already, with whatever owner and mode it has,
  // so the mode is set and then both are read back.
  if (!QDir().mkpath(path)) return false;
  struct stat status {};
  const QByteArray native = QFile::encodeName(path);
  if (::chmod(native.constData(), S_IRWXU) != 0 || ::stat(native.constData(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The socket of the copy that holds `lockFile`: named after the lock's path, so that each profile
// folder has its own, in a private folder under the user's runtime folder. None without a runtime
// folder (no XDG_RUNTIME_DIR: the system's temporary folder is no place for it).
QString socketPathFor(const QString& lockFile) {
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return {};
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!QFileInfo(runtime).isAbsolute()) return {};
  // The digest gives a name of fixed length, 32 hex digits, however long the folder's path is;
  // Unix socket paths are limited to about a hundred bytes.
  const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(lockFile), QCryptographicHash::Sha256).toHex();
  return runtime + QStringLiteral("/tarnwick/") + QString::fromLatin1(digest.left(32));
}

}  // namespace

QString ProfileLock::shownName(const AppProfile& profile) {
  return profile.isDefault() ? QStringLiteral("the default profile") : QStringLiteral("the profile \"%1\"").arg(profile.name);
}

ProfileLock::ProfileLock(const QString& folder, const QString& shownName, QObject* parent)
    : QObject(parent), profileName_(shownName) {
  lockFile_ = folder + QStringLiteral("/running.lock");
  // Made absolute before hashing, so that a relative and an absolute spelling of the same folder
  // lead to the same socket.
  socketPath_ = socketPathFor(QFileInfo(folder).absoluteFilePath() + QStringLiteral("/running.lock"));
  if (!makePrivateFolder(folder)) {
    explanation_ = QStringLiteral("%1 cannot be used: its folder %2 cannot be made private to you").arg(profileName_, folder);
    return;
  }
  // Opened without O_TRUNC, as a later start must still read the holder's process id. O_CLOEXEC
  // keeps a program started from this one from inheriting the descriptor, and the lock with it.
  descriptor_ = ::open(QFile::encodeName(lockFile_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor_ < 0) {
    explanation_ = QStringLiteral("%1 cannot be used: %2 cannot be opened (%3)")
                       .arg(profileName_, lockFile_, QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  // The lock belongs to the open descriptor, not to the file's existence: the kernel drops it when
  // the process ends, so a file left by a crash does not block the next start.
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = Outcome::acquired;
    // For the line a later start shows.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Emptied first: writing "678" over "12345" would otherwise leave a stray 5 on a second line.
    // A failure here costs only the id in a later message; the lock is held all the same.
    if (::ftruncate(descriptor_, 0) != 0 || ::pwrite(descriptor_, pid.constData(), size_t(pid.size()), 0) != pid.size())
      log.warning("The process id could not be written to the profile's lock file");
    listen();
    return;
  }
  // EWOULDBLOCK means another holder; any other error says nothing about one.
  if (errno != EWOULDBLOCK) {
    explanation_ = QStringLiteral("%1 cannot be used: %2 cannot be locked (%3)")
                       .arg(profileName_, lockFile_, QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  char holder[32] = {};
  // One byte less than the buffer, so the text stays terminated; an empty or unreadable file gives
  // "unknown".
  const ssize_t read = ::pread(descriptor_, holder, sizeof holder - 1, 0);
  const QString pid = read > 0 ? QString::fromLatin1(holder, int(read)).trimmed() : QStringLiteral("unknown");
  ::close(descriptor_);
  // Keeps the destructor from closing the descriptor a second time.
  descriptor_ = -1;
  if (askHolderToRaise()) {
    outcome_ = Outcome::handedOver;
    explanation_ = QStringLiteral("%1 is open already (process %2); its window was brought to the front").arg(profileName_, pid);
    return;
  }
  outcome_ = Outcome::heldElsewhere;
  explanation_ = QStringLiteral("%1 is open already in process %2, whose window could not be reached; close it first")
                     .arg(profileName_, pid);
}

ProfileLock::~ProfileLock() {
  // Closing the server removes its socket file, so it comes before the lock is released: the next
  // holder may at once make a socket at the same path.
  if (server_) server_->close();
  if (descriptor_ >= 0) ::close(descriptor_);
}

// Called with the lock held. An early return costs only the hand-over: the lock stays, and a later
// start that cannot connect ends as heldElsewhere.
void ProfileLock::listen() {
  if (socketPath_.isEmpty()) {
    log.info("No runtime folder: a later start of this profile cannot hand over to this one");
    return;
  }
  if (!makePrivateFolder(QFileInfo(socketPath_).path())) {
    log.warning("The runtime folder for the profile's socket cannot be made private; no hand-over");
    return;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Only the lock's holder listens, so a socket file left here is one a crashed copy left.
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) {
    log.warning("The profile's socket cannot listen", {{"error", server_->errorString().toStdString()}});
    server_.reset();
    return;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        // A line may arrive in pieces; until its end is there, the next readyRead tries again.
        if (!client->canReadLine()) return;
        if (client->readLine() != kRaise) {
          client->disconnectFromServer();
          return;
        }
        log.info("Another start of this profile asked for its window");
        Q_EMIT raiseRequested();
        client->write(kRaised);
        // Closes only after the pending answer has been written.
        client->disconnectFromServer();
      });
    }
  });
}

// Uses blocking waits, so it needs no running event loop. The time limit holds for each wait, not
// for their sum, and any answer but the expected line counts as a failure.
bool ProfileLock::askHolderToRaise() {
  if (socketPath_.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kAnswerWaitMs)) return false;
  socket.write(kRaise);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
  }
  return socket.readLine() == kRaised;
}

}  // namespace tarnwick
