#include "AmbrellCore/gateway/BackgroundInflater.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace ambrell {

namespace {

using Inflated = std::variant<DecompressionEngine::Text, DecompressionEngine::Failure>;

// Threads that read the inflated messages. A READY takes one of them for a while; the other reads the
// events after it meanwhile, so that the reading keeps up with the inflating.
constexpr std::size_t kReadingThreads = 2;
// Messages handed over at a time: by each thread while more wait for it, and by each call of the main
// loop.
constexpr std::size_t kHandBackBatch = 32;
// A message at least this long is handed to the reading threads at once, and read alone.
constexpr std::size_t kLargeMessage = 64 * 1024;
// Grabs taken and not yet handed back, at most: a thread reading ahead of a READY that the other one
// reads waits here, instead of holding every frame of a long burst in memory at once (each frame's
// data takes a few kilobytes, whatever its event).
constexpr std::uint64_t kMostGrabsAhead = 8;

bool isLarge(const Inflated& inflated) {
  const auto* text = std::get_if<DecompressionEngine::Text>(&inflated);
  return text && text->view().size() >= kLargeMessage;
}

}  // namespace

struct BackgroundInflater::Shared : std::enable_shared_from_this<Shared> {
  // The frames one reading thread read from consecutive messages.
  struct Batch {
    std::size_t reader = 0;
    // Read from a large message (a READY).
    bool large = false;
    std::vector<Result> frames;
  };

  std::mutex mutex;
  std::condition_variable framesWaiting;
  std::condition_variable textsWaiting;
  std::deque<QByteArray> frames;
  // Inflated, for the reading threads. Each takes a run of them at a time (a grab), numbered in order.
  std::deque<Inflated> texts;
  std::uint64_t grabsTaken = 0;
  // Grabs read but not yet handed on, because an earlier grab is still being read; by grab number.
  std::map<std::uint64_t, Batch> readAhead;
  std::uint64_t grabsHandedOn = 0;
  // Read, in order, for the main thread.
  std::deque<Batch> batches;
  // Grabs whose batch the main thread has had (or that read as nothing).
  std::uint64_t grabsHandedBack = 0;
  // Batches handed back, for the reading thread that read them to release.
  std::array<std::vector<Batch>, kReadingThreads> spent;
  bool stopping = false;
  // Whether a call that hands back `batches` is posted or running; each call hands back whole batches
  // of up to kHandBackBatch frames in all and posts the next while batches remain, so a burst costs
  // few wake-ups of the main loop.
  bool handBackPosted = false;
  // Main thread only.
  bool alive = true;
  Delivery deliver;

  void inflateFrames(std::unique_ptr<DecompressionEngine> engine);
  void readTexts(const Read& read, std::size_t reader);
  // Files the batch of grab `grab` and hands on every batch now in order, posting their hand-back
  // unless one is pending; false once the inflater is being destroyed.
  bool publish(std::uint64_t grab, Batch batch);
  void postHandBack();
  void handBack();
};

BackgroundInflater::BackgroundInflater(std::unique_ptr<DecompressionEngine> engine, Read read, Delivery deliver)
    : shared_(std::make_shared<Shared>()) {
  shared_->deliver = std::move(deliver);
  threads_.emplace_back([shared = shared_, engine = std::move(engine)]() mutable {
    shared->inflateFrames(std::move(engine));
  });
  for (std::size_t reader = 0; reader < kReadingThreads; ++reader) {
    threads_.emplace_back([shared = shared_, read, reader] { shared->readTexts(read, reader); });
  }
}

BackgroundInflater::~BackgroundInflater() {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->alive = false;
  }
  shared_->framesWaiting.notify_all();
  shared_->textsWaiting.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BackgroundInflater::push(QByteArray frame) {
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->frames.push_back(std::move(frame));
  }
  shared_->framesWaiting.notify_one();
}

void BackgroundInflater::Shared::inflateFrames(std::unique_ptr<DecompressionEngine> engine) {
  std::deque<QByteArray> atHand;
  std::deque<Inflated> inflated;
  for (;;) {
    {
      std::unique_lock lock(mutex);
      framesWaiting.wait(lock, [&] { return stopping || !frames.empty(); });
      if (stopping) return;
      atHand.swap(frames);
    }
    while (!atHand.empty()) {
      const QByteArray frame = std::move(atHand.front());
      atHand.pop_front();
      bool failed = false;
      try {
        if (auto text = engine->push_data(QByteArrayView(frame))) inflated.emplace_back(std::move(*text));
      } catch (const DecompressionEngine::Failure& failure) {
        inflated.emplace_back(failure);
        failed = true;
      }
      // Messages go to the reading threads in batches, as they go to the main thread; a large one (a
      // READY) goes at once, so that it is read while the messages after it are inflated.
      const bool handOverNow = inflated.size() >= kHandBackBatch || (!inflated.empty() && isLarge(inflated.back())) ||
                               ((atHand.empty() || failed) && !inflated.empty());
      if (handOverNow) {
        {
          const std::lock_guard lock(mutex);
          if (stopping) return;
          for (Inflated& text : inflated) texts.push_back(std::move(text));
        }
        inflated.clear();
        textsWaiting.notify_one();
      }
      if (failed) return;
    }
  }
}

void BackgroundInflater::Shared::readTexts(const Read& read, std::size_t reader) {
  std::vector<Inflated> grabbed;
  std::vector<Batch> toRelease;
  for (;;) {
    std::uint64_t grab = 0;
    bool moreWaiting = false;
    {
      std::unique_lock lock(mutex);
      const auto mayGrab = [&] { return !texts.empty() && grabsTaken - grabsHandedBack < kMostGrabsAhead; };
      textsWaiting.wait(lock, [&] { return stopping || mayGrab() || !spent[reader].empty(); });
      if (stopping) return;
      toRelease.swap(spent[reader]);
      // A run of messages, up to a batch; a large one is read alone, so that the messages after it go
      // to the other thread meanwhile.
      while (mayGrab() && grabbed.size() < kHandBackBatch) {
        const bool large = isLarge(texts.front());
        if (large && !grabbed.empty()) break;
        grabbed.push_back(std::move(texts.front()));
        texts.pop_front();
        if (large) break;
      }
      if (!grabbed.empty()) grab = grabsTaken++;
      moreWaiting = mayGrab();
    }
    const bool releasesLarge =
        std::any_of(toRelease.begin(), toRelease.end(), [](const Batch& batch) { return batch.large; });
    toRelease.clear();
    // The allocator keeps what a large frame's records and its reading freed for later, on every thread
    // that took part, and after a large free it no longer gives memory back by itself.
    if (releasesLarge) malloc_trim(0);
    if (grabbed.empty()) continue;
    if (moreWaiting) textsWaiting.notify_one();

    Batch batch{reader, isLarge(grabbed.front()), {}};
    batch.frames.reserve(grabbed.size());
    bool failed = false;
    for (const Inflated& inflated : grabbed) {
      if (const auto* failure = std::get_if<DecompressionEngine::Failure>(&inflated)) {
        batch.frames.emplace_back(*failure);
        failed = true;
      } else if (auto frame = read(std::get<DecompressionEngine::Text>(inflated).view())) {
        batch.frames.emplace_back(std::move(*frame));
      }
    }
    grabbed.clear();
    if (!publish(grab, std::move(batch)) || failed) return;
  }
}

bool BackgroundInflater::Shared::publish(std::uint64_t grab, Batch batch) {
  bool postNow = false;
  {
    const std::lock_guard lock(mutex);
    if (stopping) return false;
    readAhead.emplace(grab, std::move(batch));
    // Every grab is read in the end, so the batches go on in the order of the messages.
    while (!readAhead.empty() && readAhead.begin()->first == grabsHandedOn) {
      Batch next = std::move(readAhead.begin()->second);
      readAhead.erase(readAhead.begin());
      ++grabsHandedOn;
      if (next.frames.empty()) ++grabsHandedBack;
      else batches.push_back(std::move(next));
    }
    if (!batches.empty() && !handBackPosted) postNow = handBackPosted = true;
  }
  if (postNow) postHandBack();
  return true;
}

void BackgroundInflater::Shared::postHandBack() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [weak = weak_from_this()] {
        if (const auto held = weak.lock()) held->handBack();
      },
      Qt::QueuedConnection);
}

void BackgroundInflater::Shared::handBack() {
  // Whole batches, up to kHandBackBatch frames in all (a batch alone never has more).
  std::vector<Batch> taken;
  {
    const std::lock_guard lock(mutex);
    std::size_t frameCount = 0;
    while (!batches.empty() && (taken.empty() || frameCount + batches.front().frames.size() <= kHandBackBatch)) {
      frameCount += batches.front().frames.size();
      taken.push_back(std::move(batches.front()));
      batches.pop_front();
    }
    if (taken.empty()) {
      handBackPosted = false;
      return;
    }
  }
  for (const Batch& batch : taken) {
    for (const Result& result : batch.frames) {
      // A delivery may end the connection, and with it this inflater.
      if (!alive) break;
      deliver(result);
    }
  }
  // The rest goes in a later call, so that what the deliveries posted, and the window, get their
  // turn in between.
  bool more = false;
  {
    const std::lock_guard lock(mutex);
    for (Batch& batch : taken) spent[batch.reader].push_back(std::move(batch));
    grabsHandedBack += taken.size();
    more = alive && !batches.empty();
    if (!more) handBackPosted = false;
  }
  // Both threads wait on the same condition; the one that read a batch releases it.
  textsWaiting.notify_all();
  if (more) postHandBack();
}

}  // namespace ambrell
