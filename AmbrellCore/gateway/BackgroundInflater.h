#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include <QByteArray>

#include "AmbrellCore/gateway/DecompressionEngine.h"
#include "AmbrellCore/gateway/ReadyReadAhead.h"

namespace ambrell {

// Inflates one connection's binary frames on a thread of its own, so that a burst of messages is
// inflated while the main thread reads and applies the ones before. Frames are inflated in the order
// they are pushed, and each completed message (or the stream's failure) is handed back on the main
// thread, through `deliver`, in the same order. After a failure nothing more is inflated: the stream
// cannot go on. The guilds of a long message (a READY) are read while it is inflated, on threads of
// its own, and handed back with it.
//
// Made, fed and destroyed on the main thread. Destroying it drops every result not yet handed back,
// also from within `deliver`; the destructor waits for the frame being inflated at that moment.
class BackgroundInflater {
 public:
  struct Message {
    DecompressionEngine::Text text;
    // For a long message: what was read while it was inflated; none for the others.
    std::unique_ptr<ReadyReadAhead> readAhead;
  };
  using Result = std::variant<Message, DecompressionEngine::Failure>;
  using Delivery = std::function<void(Result)>;

  BackgroundInflater(std::unique_ptr<DecompressionEngine> engine, Delivery deliver);
  ~BackgroundInflater();
  BackgroundInflater(const BackgroundInflater&) = delete;
  BackgroundInflater& operator=(const BackgroundInflater&) = delete;

  void push(QByteArray frame);

 private:
  // What the thread and the handing-back calls posted to the main loop share with this object; the
  // posted calls hold it weakly.
  struct Shared {
    std::mutex mutex;
    std::condition_variable framesWaiting;
    std::deque<QByteArray> frames;
    std::deque<Result> results;
    bool stopping = false;
    // Whether a call that hands back `results` is posted or running; each call hands back a batch and
    // posts the next while results remain, so a burst costs few wake-ups of the main loop.
    bool handBackPosted = false;
    // Main thread only.
    bool alive = true;
    Delivery deliver;
  };

  // Messages handed over at a time, by the thread while more frames wait to be inflated, and by each
  // call of the main loop.
  static constexpr std::size_t kHandBackBatch = 32;

  static void inflateFrames(const std::shared_ptr<Shared>& shared, std::unique_ptr<DecompressionEngine> engine);
  // Moves `inflated` to the results and posts their hand-back unless one is pending; false once the
  // inflater is being destroyed.
  static bool publish(const std::shared_ptr<Shared>& shared, std::deque<Result>& inflated);
  static void postHandBack(const std::shared_ptr<Shared>& shared);
  static void handBack(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace ambrell
