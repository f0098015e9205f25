#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "AmbrellCore/gateway/DecompressionEngine.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ZlibStreamWriter.h"

using namespace ambrell;
using tarnwick::test::CapturedLog;
using tarnwick::test::ZlibStreamWriter;

namespace {

constexpr std::size_t kCompressedCap = 16 * 1024 * 1024;
constexpr std::size_t kInflatedCap = 128 * 1024 * 1024;

DecompressionEngine defaultEngine() { return DecompressionEngine(kCompressedCap, kInflatedCap); }

std::optional<std::string> push(DecompressionEngine& engine, std::string_view frame) {
  auto text = engine.push_data(QByteArrayView(frame.data(), static_cast<qsizetype>(frame.size())));
  if (!text) return std::nullopt;
  return std::string(text->view());
}

// Printable text that compresses poorly (random letters) or very well (one repeated record).
std::string sampleText(std::size_t size, bool compressible) {
  std::string text;
  text.reserve(size);
  uint32_t state = 12345;
  const std::string record = R"({"op":0,"t":"MESSAGE_CREATE","d":{"content":"hello"}})";
  while (text.size() < size) {
    if (compressible) {
      text += record[text.size() % record.size()];
    } else {
      state = state * 1103515245u + 12345u;
      text += static_cast<char>('!' + (state >> 16) % 90);
    }
  }
  return text;
}

TEST(DecompressionEngine, CollectsTheFramesOfAMessageUntilItsSuffix) {
  CapturedLog log(Logger::Level::debug);
  ZlibStreamWriter writer;
  DecompressionEngine engine = defaultEngine();
  const std::string text = R"({"op":10,"d":{"heartbeat_interval":41250}})";
  const std::string compressed = writer.message(text);
  ASSERT_GT(compressed.size(), 10u);

  EXPECT_EQ(push(engine, compressed.substr(0, 3)), std::nullopt);
  EXPECT_TRUE(log.contains("Appending to buf buf.count=3")) << log.text();
  EXPECT_EQ(push(engine, compressed.substr(3, 4)), std::nullopt);
  EXPECT_EQ(push(engine, compressed.substr(7)), text);

  // Nothing of the first message is left behind for the next one.
  const std::string next = R"({"op":11})";
  EXPECT_EQ(push(engine, writer.message(next)), next);
}

TEST(DecompressionEngine, KeepsTheStreamAcrossMessages) {
  ZlibStreamWriter writer;
  DecompressionEngine engine = defaultEngine();
  const std::string text = sampleText(4000, false);
  const std::string first = writer.message(text);
  const std::string second = writer.message(text);
  // The second copy is mostly a reference back into the first, which only a kept stream can follow.
  ASSERT_LT(second.size(), 64u);
  EXPECT_EQ(push(engine, first), text);
  EXPECT_EQ(push(engine, second), text);
}

TEST(DecompressionEngine, LongMessagesComeBackWhole) {
  const std::size_t sizes[] = {32767, 32768, 32769, 65536, 65537, 3 * 1024 * 1024 + 7};
  for (const bool compressible : {false, true}) {
    for (const std::size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << size << (compressible ? " compressible" : " random"));
      ZlibStreamWriter writer;
      DecompressionEngine engine = defaultEngine();
      const std::string text = sampleText(size, compressible);
      const std::string compressed = writer.message(text);
      const auto inflated = push(engine, compressed);
      ASSERT_TRUE(inflated.has_value());
      EXPECT_EQ(inflated->size(), text.size());
      EXPECT_TRUE(*inflated == text);
    }
  }
}

TEST(DecompressionEngine, ShortTextsStayAsTheyWereWhileLaterOnesAreInflatedAndAfterTheEngine) {
  // Short messages share blocks: each text must stay whole, padded and readable in place while the
  // ones after it are written, and after the engine is gone.
  std::vector<std::string> sent;
  std::vector<DecompressionEngine::Text> texts;
  {
    ZlibStreamWriter writer;
    DecompressionEngine engine = defaultEngine();
    for (int index = 0; index < 3000; ++index) {
      // Sizes from a few bytes to beyond the engine's own buffer: texts fill blocks and open new ones.
      const std::size_t size = index % 500 == 499 ? 70 * 1024 : static_cast<std::size_t>(index * 37 % 900);
      sent.push_back(sampleText(size, index % 2 == 0) + std::to_string(index));
      const std::string compressed = writer.message(sent.back());
      auto text = engine.push_data(QByteArrayView(compressed.data(), static_cast<qsizetype>(compressed.size())));
      ASSERT_TRUE(text);
      texts.push_back(std::move(*text));
    }
  }
  for (std::size_t index = 0; index < texts.size(); ++index) {
    const std::string_view text = texts[index].view();
    ASSERT_EQ(text, sent[index]) << index;
    EXPECT_EQ(text.data()[text.size()], '\0') << index;
    EXPECT_EQ(text.data()[text.size() + simdjson::SIMDJSON_PADDING - 1], '\0') << index;
  }
}

// What a follower heard of each message.
struct HeardMessages : DecompressionEngine::Follower {
  std::vector<std::string> steps;  // the bytes so far, at each step
  int replacements = 0;
  void inflated(std::string_view soFar) override { steps.emplace_back(soFar); }
  void replaced() override { ++replacements; }
};

TEST(DecompressionEngine, AFollowerHearsALongMessageInGrowingStepsAndAShortOneNotAtAll) {
  ZlibStreamWriter writer;
  DecompressionEngine engine = defaultEngine();
  HeardMessages heard;
  engine.setFollower(&heard);

  EXPECT_EQ(push(engine, writer.message(R"({"op":10})")), R"({"op":10})");
  EXPECT_TRUE(heard.steps.empty());

  // A long message, also when it comes over several frames.
  const std::string text = sampleText(1024 * 1024 + 3, false);
  const std::string compressed = writer.message(text);
  EXPECT_EQ(push(engine, compressed.substr(0, compressed.size() / 2)), std::nullopt);
  ASSERT_EQ(push(engine, compressed.substr(compressed.size() / 2)), text);
  ASSERT_GE(heard.steps.size(), 4u);
  for (std::size_t step = 0; step < heard.steps.size(); ++step) {
    EXPECT_TRUE(step == 0 || heard.steps[step].size() > heard.steps[step - 1].size()) << step;
    EXPECT_TRUE(heard.steps[step] == std::string_view(text).substr(0, heard.steps[step].size())) << step;
  }
  EXPECT_EQ(heard.steps.back().size(), text.size());
  EXPECT_EQ(heard.replacements, 0);

  // Bytes that are not UTF-8 are replaced after they were heard: the follower is told.
  std::string broken = sampleText(200 * 1024, true);
  broken[150 * 1024] = '\xFF';
  heard.steps.clear();
  const auto repaired = push(engine, writer.message(broken));
  ASSERT_TRUE(repaired);
  EXPECT_NE(*repaired, broken);
  EXPECT_FALSE(heard.steps.empty());
  EXPECT_EQ(heard.replacements, 1);
}

TEST(DecompressionEngine, ALaterMessageThatStartsWithTheHeaderBytesIsKeptWhole) {
  ZlibStreamWriter writer;
  DecompressionEngine engine = defaultEngine();
  const std::string first = R"({"op":10})";
  ASSERT_EQ(push(engine, writer.message(first)), first);

  // A stored block whose first bytes are 78 9C: the block header (its low three bits zero, the rest
  // padding) and the low byte of its length, 156. Taking those two bytes for a zlib header would
  // misread the block.
  const std::string payload = sampleText(156, false);
  std::string later("\x78\x9C\x00\x63\xFF", 5);
  later += payload;
  later += std::string("\x00\x00\x00\xFF\xFF", 5);
  EXPECT_EQ(push(engine, later), payload);
}

TEST(DecompressionEngine, EmptyMessagesAndInvalidUTF8) {
  ZlibStreamWriter writer;
  DecompressionEngine engine = defaultEngine();
  EXPECT_EQ(push(engine, writer.message("")), std::string());
  EXPECT_EQ(push(engine, writer.message("{\"a\":\"x\xF0\x9F\x98y\"}")), "{\"a\":\"x\xEF\xBF\xBDy\"}");
}

TEST(DecompressionEngine, ABrokenStreamFailsThisAndEveryLaterMessage) {
  // An empty stored block: what a healthy stream inflates to empty text.
  const std::string emptyMessage("\x00\x00\x00\xFF\xFF", 5);
  const struct {
    const char* name;
    std::string (*laterMessage)(ZlibStreamWriter&);
    const char* reason;
  } cases[] = {
      {"reserved block type", [](ZlibStreamWriter&) { return std::string("\x07\x00\x00\xFF\xFF", 5); },
       "corrupt compressed data: invalid block type"},
      {"stream finished early",
       [](ZlibStreamWriter& writer) { return writer.message("{}", Z_FINISH) + std::string("\x00\x00\xFF\xFF", 4); },
       "the compressed stream ended"},
  };
  for (const auto& [name, laterMessage, reason] : cases) {
    SCOPED_TRACE(name);
    ZlibStreamWriter writer;
    DecompressionEngine engine = defaultEngine();
    ASSERT_EQ(push(engine, writer.message("{}")), "{}");
    try {
      push(engine, laterMessage(writer));
      ADD_FAILURE() << "no failure";
    } catch (const DecompressionEngine::Failure& failure) {
      EXPECT_STREQ(failure.what(), reason);
    }
    EXPECT_THROW(push(engine, emptyMessage), DecompressionEngine::Failure);
  }
}

TEST(DecompressionEngine, AMessageBeyondACapFails) {
  const struct {
    const char* name;
    std::size_t compressedCap;
    std::size_t inflatedCap;
    std::size_t textSize;
    bool fits;
  } cases[] = {
      {"inflated at the cap", kCompressedCap, 1000, 1000, true},
      {"inflated one past the cap", kCompressedCap, 1000, 1001, false},
      {"inflated far past the cap", kCompressedCap, 70000, 3 * 1024 * 1024, false},
      {"compressed at the cap", 0, kInflatedCap, 2000, true},
      {"compressed one past the cap", 0, kInflatedCap, 2000, false},
  };
  for (const auto& [name, compressedCap, inflatedCap, textSize, fits] : cases) {
    SCOPED_TRACE(name);
    ZlibStreamWriter writer;
    const std::string text = sampleText(textSize, compressedCap != 0);
    const std::string compressed = writer.message(text);
    // A compressed cap of 0 in the table stands for the message's own size, or one byte less.
    const std::size_t cap = compressedCap != 0 ? compressedCap : compressed.size() - (fits ? 0 : 1);
    DecompressionEngine engine(cap, inflatedCap);
    // Over two frames, so that the collecting buffer is measured as well.
    const std::size_t half = compressed.size() / 2;
    if (fits) {
      EXPECT_EQ(push(engine, compressed.substr(0, half)), std::nullopt);
      EXPECT_EQ(push(engine, compressed.substr(half)), text);
    } else {
      EXPECT_THROW(
          {
            push(engine, compressed.substr(0, half));
            push(engine, compressed.substr(half));
          },
          DecompressionEngine::Failure);
      // The stream stopped inside that message, so nothing after it can be read.
      EXPECT_THROW(push(engine, writer.message("{}")), DecompressionEngine::Failure);
    }
  }
}

}  // namespace
