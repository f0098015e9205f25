#pragma once

#include <deque>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace QKeychain {
class Job;
}

namespace tarnwick {

// The application's only access to the system keychain (the Secret Service): small secrets stored as
// one item per key, scoped to the profile by its bundle identifier (the item's service attribute; its
// key attribute is the identifier, a dot and the key). Nothing is ever kept in a plain file in place
// of the keychain.
//
// Reads are answered at once from a mirror in memory: it is filled by `preload` before anything reads,
// and every save and removal updates it when it is requested, so a read sees every earlier write.
// Writes and removals run in the background, one after another in the order requested; a save
// replaces the item in one step, so a save that fails leaves the previous content. Failures of the
// background work are logged (the key and the kind of failure, never the content); what a caller
// saved stays in the mirror for the rest of the run.
//
// A locked keychain (or one whose unlock prompt was dismissed) answers reads as if the item were
// missing; the store asks the Secret Service whether its collection is locked and then tells the item
// apart as unreadable. Main thread only.
class Keychain : public QObject {
  Q_OBJECT

 public:
  enum class ReadState {
    found,       // the item exists; its bytes are in the mirror
    absent,      // the keychain was read and holds no such item
    unreadable,  // locked, dismissed, no Secret Service, or another failure: the content is unknown
  };

  // `scope`: the profile's bundle identifier (AppProfile::bundleId).
  explicit Keychain(QString scope, QObject* parent = nullptr);
  ~Keychain() override;

  // Reads the keys into the mirror, one after another; `done` runs once every key is in. A key that
  // was never preloaded, saved or removed reads as unreadable.
  void preload(const QStringList& keys, std::function<void()> done);

  ReadState state(const QString& key) const;
  // The item's bytes, or nothing when it is not found.
  std::optional<QByteArray> loadData(const QString& key) const;
  // The item's bytes as text, or nothing when it is not found or its bytes are not valid UTF-8.
  std::optional<QString> load(const QString& key) const;

  void save(const QString& key, const QByteArray& data);
  void save(const QString& key, const QString& text) { save(key, text.toUtf8()); }
  void remove(const QString& key);

  // Reads the item again from the keychain, after every job requested before; the mirror takes what
  // was read unless it is unreadable (then it keeps what it had). `done` gets the state read; it is
  // not called once `context` is gone.
  void reload(const QString& key, QObject* context, std::function<void(ReadState)> done);

  // Whether background work is queued or running; `settled` is emitted each time the queue empties.
  bool busy() const { return running_ || !jobs_.empty(); }

  const QString& scope() const { return scope_; }
  // The item's key attribute: the scope, a dot and the key.
  QString itemKey(const QString& key) const { return scope_ + u'.' + key; }

 Q_SIGNALS:
  void settled();

 private:
  struct Entry {
    ReadState state = ReadState::unreadable;
    QByteArray data;
  };
  struct Job {
    enum class Kind { read, write, remove } kind;
    QString key;
    QByteArray data;
    std::function<void(ReadState)> readDone;  // reads only
  };

  void enqueue(Job job);
  void startNext();
  void finishRead(const Job& job, QKeychain::Job* read);
  void finishRead(const Job& job, ReadState state, const QByteArray& data);
  void finishWrite(const Job& job, QKeychain::Job* done);
  void jobEnded();

  QString scope_;
  QHash<QString, Entry> mirror_;
  std::deque<Job> jobs_;
  bool running_ = false;
};

}  // namespace tarnwick
