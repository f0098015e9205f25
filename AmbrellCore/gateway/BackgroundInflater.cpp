#include "AmbrellCore/gateway/BackgroundInflater.h"

#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace ambrell {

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
  for (;;) {
    QByteArray frame;
    {
      std::unique_lock lock(shared->mutex);
      shared->framesWaiting.wait(lock, [&] { return shared->stopping || !shared->frames.empty(); });
      if (shared->stopping) return;
      frame = std::move(shared->frames.front());
      shared->frames.pop_front();
    }
    std::optional<Result> result;
    try {
      if (auto text = engine->push_data(QByteArrayView(frame))) result.emplace(std::move(*text));
    } catch (const DecompressionEngine::Failure& failure) {
      result.emplace(failure);
    }
    if (!result) continue;
    const bool failed = std::holds_alternative<DecompressionEngine::Failure>(*result);
    bool post = false;
    {
      const std::lock_guard lock(shared->mutex);
      shared->results.push_back(std::move(*result));
      post = !std::exchange(shared->handBackPosted, true);
    }
    if (post) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [weak = std::weak_ptr<Shared>(shared)] {
            if (const auto held = weak.lock()) handBack(held);
          },
          Qt::QueuedConnection);
    }
    if (failed) return;
  }
}

void BackgroundInflater::handBack(const std::shared_ptr<Shared>& shared) {
  std::deque<Result> batch;
  {
    const std::lock_guard lock(shared->mutex);
    batch.swap(shared->results);
    shared->handBackPosted = false;
  }
  for (Result& result : batch) {
    // A delivery may end the connection, and with it this inflater.
    if (!shared->alive) return;
    shared->deliver(std::move(result));
  }
}

}  // namespace ambrell
