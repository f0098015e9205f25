#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;

namespace tarnwick {

struct AppProfile;

// One running copy per profile: two copies would each write the whole token item from their own
// copy of it, and one's accounts would be lost by the other's next write.
//
// The copy that starts first holds a lock on a file in the profile's own data folder (the system
// releases it when the process ends, however it ends, so a crash leaves nothing that blocks the next
// start) and listens on a local socket in a folder of its own under XDG_RUNTIME_DIR that only the
// user can enter. A later start of the same profile finds the lock held, asks the first copy through
// that socket to bring its window to the front, and ends. A profile is its folders, so a profile of
// the same name under other XDG folders (as every test and benchmark run makes) is another profile.
class ProfileLock : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    // This process is the profile's one copy.
    acquired,
    // Another copy runs and was asked to show its window.
    handedOver,
    // Another copy runs but could not be reached.
    heldElsewhere,
    // The lock file could not be made.
    failed,
  };

  // Takes the lock of the profile whose data folder is `folder`, or hands over to the copy that holds
  // it; `shownName` names the profile in the explanation.
  ProfileLock(const QString& folder, const QString& shownName, QObject* parent = nullptr);
  // "the default profile", "the profile "demo"".
  static QString shownName(const AppProfile& profile);
  ~ProfileLock() override;

  Outcome outcome() const { return outcome_; }
  // The line for the person who started the program, for every outcome but `acquired`.
  QString explanation() const { return explanation_; }
  // "<data folder>/running.lock", and the socket of the profile's copy.
  const QString& lockFile() const { return lockFile_; }
  const QString& socketPath() const { return socketPath_; }

 Q_SIGNALS:
  // A later start asked this copy to show its window.
  void raiseRequested();

 private:
  void listen();
  bool askHolderToRaise();

  QString profileName_;
  QString lockFile_;
  QString socketPath_;
  int descriptor_ = -1;
  Outcome outcome_ = Outcome::failed;
  QString explanation_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tarnwick
