#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include <QByteArray>

#include "AmbrellCore/gateway/DecompressionEngine.h"
#include "AmbrellCore/gateway/SharedFrame.h"

namespace ambrell {

// Inflates one connection's binary frames on a thread of its own and reads the completed messages into
// their frames on two more, so that a burst of messages is inflated and read while the main thread
// applies the ones before. Frames are inflated in the order they are pushed; the reading threads take
// runs of consecutive messages in turn, and each frame read (or the stream's failure) is handed back on
// the main thread, through `deliver`, in the order of the frames pushed. A message that does not read
// is left out (`read` says why). After a failure nothing more is inflated: the stream cannot go on.
//
// A frame handed back stays with the inflater, which releases its share of it on the reading thread
// that read it, whose allocations the frame and its records are: memory given back on the thread that
// took it is reused at once, while frees from another thread contend for its allocator and leave its
// own allocations to the slow path.
//
// Made, fed and destroyed on the main thread. Destroying it drops every result not yet handed back,
// also from within `deliver`; the destructor waits for the message being inflated or read at that
// moment.
class BackgroundInflater {
 public:
  // Reads the text of one message, which SIMDJSON_PADDING readable bytes follow; none when it does not
  // read. Runs on the reading threads, two messages at once: it touches nothing but the text and what it
  // makes.
  using Read = std::function<std::optional<SharedFrame>(std::string_view paddedText)>;
  using Result = std::variant<SharedFrame, DecompressionEngine::Failure>;
  using Delivery = std::function<void(const Result&)>;

  BackgroundInflater(std::unique_ptr<DecompressionEngine> engine, Read read, Delivery deliver);
  ~BackgroundInflater();
  BackgroundInflater(const BackgroundInflater&) = delete;
  BackgroundInflater& operator=(const BackgroundInflater&) = delete;

  void push(QByteArray frame);

 private:
  // What the threads and the handing-back calls posted to the main loop share with this object; the
  // posted calls hold it weakly.
  struct Shared;

  std::shared_ptr<Shared> shared_;
  std::vector<std::thread> threads_;
};

}  // namespace ambrell
