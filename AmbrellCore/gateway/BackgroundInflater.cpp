#include "AmbrellCore/gateway/BackgroundInflater.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace ambrell {

namespace {

// Hands each long message, as it is inflated, to a read-ahead of its own.
class ReadAheadFollower final : public DecompressionEngine::Follower {
 public:
  void inflated(std::string_view soFar) override {
    if (!current_) current_ = std::make_unique<ReadyReadAhead>();
    current_->follow(soFar);
  }
  void replaced() override {
    if (current_) current_->textReplaced();
  }
  // The read-ahead of the message just completed, if it was long; the next message starts afresh.
  std::unique_ptr<ReadyReadAhead> take() { return std::move(current_); }

 private:
  std::unique_ptr<ReadyReadAhead> current_;
};

}  // namespace

BackgroundInflater::BackgroundInflater(std::unique_ptr<DecompressionEngine> engine, Delivery deliver)
    : shared_(std::make_shared<Shared>()) {
  shared_->deliver = std::move(deliver);
  thread_ = std::thread(inflateFrames, shared_, std::move(engine));
}

BackgroundInflater::~BackgroundInflater() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->alive = false;
  }
  shared_->framesWaiting.notify_one();
  thread_.join();
}

void BackgroundInflater::push(QByteArray frame) {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->frames.push_back(std::move(frame));
  }
  shared_->framesWaiting.notify_one();
}

void BackgroundInflater::inflateFrames(const std::shared_ptr<Shared>& shared,
                                       std::unique_ptr<DecompressionEngine> engine) {
  std::deque<QByteArray> frames;
  std::deque<Result> inflated;
  ReadAheadFollower follower;
  engine->setFollower(&follower);
  for (;;) {
    {
      std::unique_lock lock(shared->mutex);
      shared->framesWaiting.wait(lock, [&] { return shared->stopping || !shared->frames.empty(); });
      if (shared->stopping) return;
      frames.swap(shared->frames);
    }
    while (!frames.empty()) {
      const QByteArray frame = std::move(frames.front());
      frames.pop_front();
      bool failed = false;
      try {
        if (auto text = engine->push_data(QByteArrayView(frame))) {
          inflated.emplace_back(Message{std::move(*text), follower.take()});
        }
      } catch (const DecompressionEngine::Failure& failure) {
        inflated.emplace_back(failure);
        failed = true;
      }
      // A burst is handed back in batches, so that the main thread starts on it early without being woken
      // for every message; what ends the frames at hand goes at once.
      const bool handBackNow = inflated.size() >= kHandBackBatch || ((frames.empty() || failed) && !inflated.empty());
      if (handBackNow && !publish(shared, inflated)) return;
      if (failed) return;
    }
  }
}

bool BackgroundInflater::publish(const std::shared_ptr<Shared>& shared, std::deque<Result>& inflated) {
  {
    const std::lock_guard lock(shared->mutex);
    if (shared->stopping) return false;
    for (Result& result : inflated) shared->results.push_back(std::move(result));
    inflated.clear();
    if (std::exchange(shared->handBackPosted, true)) return true;
  }
  postHandBack(shared);
  return true;
}

void BackgroundInflater::postHandBack(const std::shared_ptr<Shared>& shared) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [weak = std::weak_ptr<Shared>(shared)] {
        if (const auto held = weak.lock()) handBack(held);
      },
      Qt::QueuedConnection);
}

void BackgroundInflater::handBack(const std::shared_ptr<Shared>& shared) {
  std::deque<Result> batch;
  {
    const std::lock_guard lock(shared->mutex);
    while (batch.size() < kHandBackBatch && !shared->results.empty()) {
      batch.push_back(std::move(shared->results.front()));
      shared->results.pop_front();
    }
  }
  for (Result& result : batch) {
    // A delivery may end the connection, and with it this inflater.
    if (!shared->alive) return;
    shared->deliver(std::move(result));
  }
  // The rest goes in a later call, so that what the deliveries posted, and the window, get their
  // turn in between.
  {
    const std::lock_guard lock(shared->mutex);
    if (shared->results.empty()) {
      shared->handBackPosted = false;
      return;
    }
  }
  postHandBack(shared);
}

}  // namespace ambrell
