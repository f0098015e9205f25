/*
 * Builds an embed's list identity by joining its texts, colour and time.
 */
#include "AmbrellCore/messages/Embed.h"

#include <charconv>
#include <system_error>

namespace ambrell {

namespace {

// Fixed notation, never an exponent: 1700000000 is "1700000000.0", not "1.7e+09".
std::string secondsText(double seconds) {
  // Fixed notation can be long: the largest double has 309 digits before the point.
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string Embed::id() const {
  // An embed with only the title "Hi" gets "Hi00.0": the title, colour 0, then time 0.0.
  std::string id = title.value_or("") + description.value_or("") + url.value_or("");
  id += std::to_string(color.value_or(0));
  const double seconds =
      timestamp ? std::chrono::duration<double>(timestamp->time_since_epoch()).count() : 0.0;
  id += secondsText(seconds);
  return id;
}

}  // namespace ambrell
