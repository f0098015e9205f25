#include "AmbrellCore/coding/Snowflake.h"

#include <charconv>
#include <ostream>

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

namespace {

// Digits only, no leading zero (other than "0" itself), at most 19 of them and within 63 bits: the
// texts whose number prints back as the same text.
bool canonicalNumber(std::string_view text, std::uint64_t& number) {
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text.front() == '0')) return false;
  std::uint64_t value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  // Nineteen digits stay below 2^64, so only the bound of 63 bits is left to check.
  if (value > (std::uint64_t{1} << 63) - 1) return false;
  number = value;
  return true;
}

}  // namespace

Snowflake::Snowflake(std::string_view text) {
  std::uint64_t number = 0;
  if (canonicalNumber(text, number)) word_ = (number << 1) | 1;
  else if (!text.empty()) word_ = reinterpret_cast<std::uintptr_t>(new std::string(text));
}

Snowflake::Snowflake(const Snowflake& other) : word_(other.word_) {
  if (!other.isNumber() && other.word_ != 0) word_ = reinterpret_cast<std::uintptr_t>(new std::string(*other.text()));
}

Snowflake& Snowflake::operator=(const Snowflake& other) {
  if (this != &other) *this = Snowflake(other);
  return *this;
}

Snowflake& Snowflake::operator=(Snowflake&& other) noexcept {
  if (this != &other) {
    release();
    word_ = other.word_;
    other.word_ = 0;
  }
  return *this;
}

void Snowflake::release() noexcept {
  if (!isNumber()) delete text();
  word_ = 0;
}

std::string_view Snowflake::view(DigitBuffer& digits) const {
  if (isNumber()) {
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), word_ >> 1).ptr;
    return std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
  }
  return word_ == 0 ? std::string_view() : std::string_view(*text());
}

std::string Snowflake::str() const {
  DigitBuffer digits;
  return std::string(view(digits));
}

std::size_t Snowflake::size() const {
  DigitBuffer digits;
  return view(digits).size();
}

bool operator==(const Snowflake& a, const Snowflake& b) {
  // A number is never held as text, so ids of different kinds never have the same text.
  if (a.isNumber() || b.isNumber() || a.word_ == 0 || b.word_ == 0) return a.word_ == b.word_;
  return *a.text() == *b.text();
}

bool operator==(const Snowflake& id, std::string_view text) {
  Snowflake::DigitBuffer digits;
  return id.view(digits) == text;
}

std::strong_ordering operator<=>(const Snowflake& a, const Snowflake& b) {
  Snowflake::DigitBuffer first;
  Snowflake::DigitBuffer second;
  return a.view(first) <=> b.view(second);
}

std::strong_ordering operator<=>(const Snowflake& id, std::string_view text) {
  Snowflake::DigitBuffer digits;
  return id.view(digits) <=> text;
}

std::ostream& operator<<(std::ostream& stream, const Snowflake& id) {
  Snowflake::DigitBuffer digits;
  return stream << id.view(digits);
}

std::size_t Snowflake::hashValue() const noexcept {
  // An id has one form for its text, so the form's own hash will do.
  if (isNumber() || word_ == 0) return std::hash<std::uintptr_t>()(word_);
  return std::hash<std::string>()(*text());
}

Snowflake Snowflake::fromJSON(const JSONValue& value) { return Snowflake(value.string()); }

boost::json::value Snowflake::toJSON() const {
  DigitBuffer digits;
  return boost::json::value(boost::json::string_view(view(digits)));
}

}  // namespace ambrell
