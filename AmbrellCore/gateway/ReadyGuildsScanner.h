#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace ambrell {

// Follows the text of a large gateway message while it is being inflated and finds each element of
// its "d"."guilds" array as soon as the element is complete, so that the guilds can be read before the
// rest of the message has come. It looks only at the structure: strings and their escapes, brackets,
// and the keys of the frame and of its "d". Anything it does not expect (a repeated "d" or "guilds",
// an element that is not an object, a key written with escapes, nesting far deeper than the service
// sends, an event name other than READY before "d") makes it give up: such a message is then read
// whole, as every other message is. It does not validate: what lies between the guilds, and the
// guilds themselves, are checked by whoever reads them.
class ReadyGuildsScanner {
 public:
  // One element of the guild array, complete: its text (from its '{' to its '}') and its position.
  using ElementFound = std::function<void(std::string_view element, std::size_t index)>;

  explicit ReadyGuildsScanner(ElementFound found);

  // Scans on from where the last call stopped: `soFar` is the message from its first byte, and only
  // grows from one call to the next.
  void scan(std::string_view soFar);
  void giveUp() { gaveUp_ = true; }

  // Whether what was scanned is one complete object with one "d" object holding one "guilds" array of
  // objects, every element of which was found.
  bool complete() const { return !gaveUp_ && closed_ && arrayClose_ != 0; }
  bool gaveUp() const { return gaveUp_; }
  // The positions of the guild array's '[' and ']' (when complete).
  std::size_t arrayOpen() const { return arrayOpen_; }
  std::size_t arrayClose() const { return arrayClose_; }

 private:
  enum class Key { other, data, guilds, eventName };
  // Where the guild array stands between its elements.
  enum class Between { first, afterElement, afterComma };

  // Passes over whole 64-byte blocks within a container this scanner does not read, outside strings,
  // while no bracket in them closes the container; returns where the byte-wise scan goes on.
  std::size_t skipBlocks(const unsigned char* bytes, std::size_t at, std::size_t size);
  void open(char bracket, std::size_t at);
  void close(std::string_view soFar, char bracket, std::size_t at);
  void comma();
  // The string opening at `at` (a key, a value, or neither of interest).
  void stringOpens(std::size_t at);
  void stringCloses(std::string_view soFar, std::size_t at);
  // Whether the container at the current depth is one whose members this scanner reads: the frame,
  // its "d", the guild array.
  bool inFrame() const { return depth_ == 1; }
  bool inData() const { return depth_ == 2 && dataOpen_; }
  bool inGuilds() const { return depth_ == 3 && guildsOpen_; }

  ElementFound found_;
  std::size_t scanned_ = 0;
  std::size_t depth_ = 0;
  bool inString_ = false;
  // A backslash ended the last scan inside a string: the next byte is escaped.
  bool escapePending_ = false;

  // The key or value being read, when it is one of interest.
  enum class Capture { none, frameKey, dataKey, eventName } capture_ = Capture::none;
  std::size_t captureStart_ = 0;
  bool captureEscaped_ = false;
  bool expectKey_ = false;  // in the frame or its "d": the next string is a key
  Key frameKey_ = Key::other;  // the frame's member being read
  Key dataKey_ = Key::other;   // the member of "d" being read

  bool dataSeen_ = false;
  bool dataOpen_ = false;
  bool guildsSeen_ = false;
  bool guildsOpen_ = false;
  Between between_ = Between::first;
  std::size_t elementStart_ = 0;
  std::size_t elements_ = 0;
  std::size_t arrayOpen_ = 0;
  std::size_t arrayClose_ = 0;
  bool closed_ = false;
  bool gaveUp_ = false;
};

}  // namespace ambrell
