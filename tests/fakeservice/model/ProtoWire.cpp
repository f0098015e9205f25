/*
 * Builds protobuf messages by appending to one growing buffer, and cuts a finished message back
 * into its top-level fields. Each field writer puts down a tag first and then the value, so fields
 * stand in the order of the calls. The splitter checks only the outer structure, and its results
 * are views into the caller's bytes, which must outlive them.
 */
#include "tests/fakeservice/model/ProtoWire.h"

namespace fakeservice {

namespace {

enum WireType { varintType = 0, fixed64Type = 1, lengthDelimitedType = 2, fixed32Type = 5 };

// Takes seven bits per byte, lowest group first, and moves position past them. Gives nothing when
// the bytes run out or a tenth byte still asks for more.
std::optional<uint64_t> readVarint(std::string_view bytes, std::size_t& position) {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (position >= bytes.size()) return std::nullopt;
    const auto byte = uint8_t(bytes[position++]);
    value |= uint64_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

}  // namespace

// Field 11 with wire type 2 gives 11 << 3 | 2 = 90, the single byte 0x5A.
void ProtoWriter::tag(int number, int wireType) {
  varint((uint64_t(number) << 3) | uint64_t(wireType));
}

// 300 is written as 0xAC 0x02: the low seven bits with the continuation bit, then the remaining 2.
void ProtoWriter::varint(uint64_t value) {
  while (value >= 0x80) {
    bytes_.push_back(char((value & 0x7F) | 0x80));
    value >>= 7;
  }
  bytes_.push_back(char(value));
}

void ProtoWriter::fixed64(uint64_t value) {
  for (int byte = 0; byte < 8; ++byte) bytes_.push_back(char((value >> (8 * byte)) & 0xFF));
}

void ProtoWriter::varintField(int number, uint64_t value) {
  tag(number, varintType);
  varint(value);
}

void ProtoWriter::fixed64Field(int number, uint64_t value) {
  tag(number, fixed64Type);
  fixed64(value);
}

void ProtoWriter::bytesField(int number, std::string_view bytes) {
  tag(number, lengthDelimitedType);
  varint(bytes.size());
  bytes_.append(bytes);
}

void ProtoWriter::packedFixed64Field(int number, const std::vector<uint64_t>& values) {
  tag(number, lengthDelimitedType);
  varint(values.size() * 8);
  for (const uint64_t value : values) fixed64(value);
}

std::optional<std::vector<ProtoField>> splitFields(std::string_view message) {
  std::vector<ProtoField> fields;
  std::size_t position = 0;
  while (position < message.size()) {
    const std::size_t start = position;
    const auto key = readVarint(message, position);
    // The upper bound, 2^29 - 1, also keeps the cast to int below in range.
    if (!key || (*key >> 3) == 0 || (*key >> 3) > 0x1FFFFFFF) return std::nullopt;
    std::size_t valueSize = 0;
    switch (*key & 7) {
      case varintType:
        if (!readVarint(message, position)) return std::nullopt;
        break;
      case fixed64Type: valueSize = 8; break;
      case fixed32Type: valueSize = 4; break;
      case lengthDelimitedType: {
        const auto length = readVarint(message, position);
        if (!length) return std::nullopt;
        valueSize = *length;
        break;
      }
      default: return std::nullopt;
    }
    // Compared with what is left, not added to position, so that a huge length cannot wrap around.
    if (valueSize > message.size() - position) return std::nullopt;
    position += valueSize;
    fields.push_back({int(*key >> 3), message.substr(start, position - start)});
  }
  return fields;
}

}  // namespace fakeservice
