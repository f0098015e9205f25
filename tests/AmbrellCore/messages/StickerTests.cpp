/*
 * Checks how sticker packs and stickers survive a trip from JSON text to objects and back. The
 * success cases compare whole texts, so they fix the order of the written keys and which keys are
 * left out, not just the values. The failure cases fix the kind of error and the slash-separated
 * path to the value that caused it.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/messages/StickerPack.h"
#include "AmbrellCore/models/Sticker.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// The keys stand in the order the encoder writes them, because one test below expects this very
// text back from Sticker.
const std::string kFullSticker =
    R"({"id":"7","pack_id":"p","name":"Wave","description":"d","tags":"wave","asset":"","type":1,"format_type":3,)"
    R"("available":true,"sort_value":0})";

TEST(StickerPack, ReadsFullStickerObjectsAsItemsAndWritesTheItems) {
  // A pack keeps only id, name and format_type of each sticker. The input puts description before
  // cover_sticker_id and the output has them the other way round, so the written order does not
  // follow the input.
  const std::string pack = R"({"id":"p","stickers":[)" + kFullSticker +
                           R"(],"name":"Hi","sku_id":"s","description":"d","cover_sticker_id":"7","banner_asset_id":"b"})";
  EXPECT_EQ(reencoded<StickerPack>(pack),
            R"({"id":"p","stickers":[{"id":"7","name":"Wave","format_type":3}],"name":"Hi","sku_id":"s",)"
            R"("cover_sticker_id":"7","description":"d","banner_asset_id":"b"})");
  EXPECT_EQ(reencoded<StickerPack>(R"({"id":"p","stickers":[],"name":"Hi","sku_id":"s","description":"d"})"),
            R"({"id":"p","stickers":[],"name":"Hi","sku_id":"s","description":"d"})");
}

TEST(StickerPack, ReadingFailures) {
  expectDecodingError<StickerPack>(R"({"id":"p","stickers":[],"name":"Hi","description":"d"})", Kind::keyNotFound,
                                   "sku_id");
  expectDecodingError<StickerPack>(R"({"id":"p","stickers":[],"name":"Hi","sku_id":"s","description":null})",
                                   Kind::valueNotFound, "description");
  // Path indexes count from zero: sticker 0 reads, and the text "4" in sticker 1 gives
  // stickers/1/format_type.
  expectDecodingError<StickerPack>(
      R"({"id":"p","stickers":[{"id":"1","name":"a","format_type":1},{"id":"2","name":"b","format_type":"4"}],)"
      R"("name":"Hi","sku_id":"s","description":"d"})",
      Kind::typeMismatch, "stickers/1/format_type");
}

TEST(Sticker, ReadsAndWritesBackWhatItHolds) {
  EXPECT_EQ(reencoded<Sticker>(kFullSticker), kFullSticker);
  // Null optionals vanish from the output, while the empty tags text is a value and stays.
  EXPECT_EQ(reencoded<Sticker>(R"({"id":"7","pack_id":null,"name":"Wave","description":null,"tags":"","asset":null,"type":2,)"
                               R"("format_type":1,"available":null,"guild_id":null,"user":null,"sort_value":null})"),
            R"({"id":"7","name":"Wave","tags":"","type":2,"format_type":1})");
  expectDecodingError<Sticker>(R"({"id":"7","name":"Wave","type":1,"format_type":1})", Kind::keyNotFound, "tags");
  // Unlike format_type, type is strict: 3 is a number, so the JSON kind is right, but it matches
  // no case.
  expectDecodingError<Sticker>(R"({"id":"7","name":"Wave","tags":"","type":3,"format_type":1})", Kind::dataCorrupted, "type");
  // A format this client does not name is kept (OpenCodesTests.cpp); a code of another JSON kind fails.
  EXPECT_EQ(reencoded<Sticker>(R"({"id":"7","name":"Wave","tags":"","type":1,"format_type":4})"),
            R"({"id":"7","name":"Wave","tags":"","type":1,"format_type":4})");
  expectDecodingError<Sticker>(R"({"id":"7","name":"Wave","tags":"","type":1,"format_type":"4"})", Kind::typeMismatch,
                               "format_type");
}

}  // namespace
