/*
 * Answers lookups from an in-memory mirror and puts the slow keychain work behind it in a queue. A
 * public call appends a job, `startNext` runs the one at the front, a finished read updates the
 * mirror, and `jobEnded` drops the job and has the event loop start the next. One job runs at a
 * time, and it stays at the front of `jobs_` until its result is handled, so the finish handlers
 * can look it up there.
 */
#include "app/core/Keychain.h"

#include <QPointer>
#include <QStringDecoder>

#include <qt6keychain/keychain.h>

#include "app/core/AppLog.h"
#include "app/core/SecretServiceLock.h"

namespace tarnwick {

namespace {

const AppLogger log("Keychain");

std::string_view errorName(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError: return "NoError";
    case QKeychain::EntryNotFound: return "EntryNotFound";
    case QKeychain::CouldNotDeleteEntry: return "CouldNotDeleteEntry";
    case QKeychain::AccessDeniedByUser: return "AccessDeniedByUser";
    case QKeychain::AccessDenied: return "AccessDenied";
    case QKeychain::NoBackendAvailable: return "NoBackendAvailable";
    case QKeychain::NotImplemented: return "NotImplemented";
    case QKeychain::OtherError: return "OtherError";
  }
  return "OtherError";
}

template <class JobType>
JobType* makeJob(const QString& service, const QString& key) {
  auto* job = new JobType(service);
  // The job gets no parent here, so auto-delete is what frees it once it has finished.
  job->setAutoDelete(true);
  // The keychain or nothing: tokens are never written to a plain file instead.
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

}  // namespace

Keychain::Keychain(QString scope, QObject* parent) : QObject(parent), scope_(std::move(scope)) {}

// Jobs still running finish on their own (they delete themselves); their results find no store.
Keychain::~Keychain() = default;

void Keychain::preload(const QStringList& keys, std::function<void()> done) {
  // A countdown shared by the callbacks: with three keys it goes 3, 2, 1, 0, and the last read
  // calls `done`. Failed reads count down too, so an unreadable key does not hold it up.
  auto remaining = std::make_shared<qsizetype>(keys.size());
  auto finished = std::make_shared<std::function<void()>>(std::move(done));
  // With no keys there is no job to count down, so `done` runs here, before `preload` returns.
  if (keys.isEmpty()) {
    (*finished)();
    return;
  }
  for (const QString& key : keys) {
    enqueue(Job{Job::Kind::read, key, {}, [remaining, finished](ReadState) {
                  if (--*remaining == 0) (*finished)();
                }});
  }
}

Keychain::ReadState Keychain::state(const QString& key) const {
  const auto it = mirror_.constFind(key);
  // No entry means that nothing is known about the key, which must not pass for absent.
  return it == mirror_.constEnd() ? ReadState::unreadable : it->state;
}

std::optional<QByteArray> Keychain::loadData(const QString& key) const {
  const auto it = mirror_.constFind(key);
  if (it == mirror_.constEnd() || it->state != ReadState::found) return std::nullopt;
  return it->data;
}

std::optional<QString> Keychain::load(const QString& key) const {
  const auto data = loadData(key);
  if (!data) return std::nullopt;
  // Stateless makes a sequence cut off at the end an error instead of input awaiting more: the
  // lone byte 0xC3 gives no text.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(*data);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

void Keychain::save(const QString& key, const QByteArray& data) {
  mirror_[key] = Entry{ReadState::found, data};
  enqueue(Job{Job::Kind::write, key, data, {}});
}

void Keychain::remove(const QString& key) {
  // Stored as an absent entry rather than erased, since a key without an entry reads as
  // unreadable.
  mirror_[key] = Entry{ReadState::absent, {}};
  enqueue(Job{Job::Kind::remove, key, {}, {}});
}

void Keychain::reload(const QString& key, QObject* context, std::function<void(ReadState)> done) {
  // Only the callback depends on `context`: the read still runs and updates the mirror after it is
  // gone. With a null `context`, `done` is never called.
  enqueue(Job{Job::Kind::read, key, {}, [context = QPointer<QObject>(context), done = std::move(done)](ReadState state) {
                if (context) done(state);
              }});
}

void Keychain::enqueue(Job job) {
  jobs_.push_back(std::move(job));
  // While a job is running, its `jobEnded` brings the queue on; starting here as well would run
  // the front job twice.
  if (!running_) startNext();
}

void Keychain::startNext() {
  if (jobs_.empty()) {
    // Cleared before the signal, so a slot that requests new work starts it at once.
    running_ = false;
    Q_EMIT settled();
    return;
  }
  running_ = true;
  const Job& job = jobs_.front();
  // Results arrive through connections to this store, so none reaches a store that is gone.
  switch (job.kind) {
    case Job::Kind::read: {
      auto* read = makeJob<QKeychain::ReadPasswordJob>(scope_, itemKey(job.key));
      connect(read, &QKeychain::Job::finished, this, [this, read] { finishRead(jobs_.front(), read); });
      read->start();
      break;
    }
    case Job::Kind::write: {
      auto* write = makeJob<QKeychain::WritePasswordJob>(scope_, itemKey(job.key));
      write->setBinaryData(job.data);
      connect(write, &QKeychain::Job::finished, this, [this, write] { finishWrite(jobs_.front(), write); });
      write->start();
      break;
    }
    case Job::Kind::remove: {
      auto* removal = makeJob<QKeychain::DeletePasswordJob>(scope_, itemKey(job.key));
      connect(removal, &QKeychain::Job::finished, this, [this, removal] { finishWrite(jobs_.front(), removal); });
      removal->start();
      break;
    }
  }
}

void Keychain::finishRead(const Job& job, QKeychain::Job* read) {
  const QKeychain::Error error = read->error();
  if (error == QKeychain::NoError) {
    finishRead(job, ReadState::found, static_cast<QKeychain::ReadPasswordJob*>(read)->binaryData());
    return;
  }
  if (error != QKeychain::EntryNotFound) {
    log.error("Keychain item could not be read", {{"key", job.key.toStdString()}, {"error", errorName(error)}});
    finishRead(job, ReadState::unreadable, {});
    return;
  }
  // A locked collection reads as "not found" too; only an unlocked one truly lacks the item.
  askDefaultCollectionLocked(this, [this, key = job.key](std::optional<bool> locked) {
    // No answer about the lock counts as unlocked, so the item is then taken as absent.
    if (locked.value_or(false)) {
      log.error("Keychain is locked; its items cannot be read", {{"key", key.toStdString()}});
      finishRead(jobs_.front(), ReadState::unreadable, {});
    } else {
      finishRead(jobs_.front(), ReadState::absent, {});
    }
  });
}

void Keychain::finishRead(const Job& job, ReadState state, const QByteArray& data) {
  if (state != ReadState::unreadable) mirror_[job.key] = Entry{state, data};
  // Copied because `jobEnded` destroys `job`, which refers to the front of the queue. The callback
  // runs last, so it sees the updated mirror and may queue more work.
  const auto done = job.readDone;
  jobEnded();
  if (done) done(state);
}

void Keychain::finishWrite(const Job& job, QKeychain::Job* done) {
  const QKeychain::Error error = done->error();
  // Removing an item that is not there leaves the keychain as asked.
  const bool removedNothing = job.kind == Job::Kind::remove && error == QKeychain::EntryNotFound;
  if (error != QKeychain::NoError && !removedNothing) {
    log.error(job.kind == Job::Kind::write ? "Keychain item could not be saved; it is kept for this run only"
                                            : "Keychain item could not be removed",
              {{"key", job.key.toStdString()}, {"error", errorName(error)}});
  }
  jobEnded();
}

void Keychain::jobEnded() {
  // References to the front job are dead from here on. `running_` stays true until `startNext`
  // runs, so work requested in between is only appended.
  jobs_.pop_front();
  // Started from the event loop, so a long queue never deepens the stack.
  QMetaObject::invokeMethod(this, &Keychain::startNext, Qt::QueuedConnection);
}

}  // namespace tarnwick
