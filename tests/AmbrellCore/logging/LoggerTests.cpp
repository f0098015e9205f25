/*
 * Checks the text a Logger writes: level, label and message, then the metadata as key=value pairs,
 * with secrets masked and lines below the set level left out. Each test creates a CapturedLog
 * before it logs and then searches the captured stream.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/logging/Logger.h"
#include "tests/support/CapturedLog.h"

using namespace ambrell;
using tarnwick::test::CapturedLog;

namespace {

struct Identify {
  Secret token;
  std::string os;
  std::string debugDescription() const { return "Identify(token: <redacted>, os: " + os + ")"; }
};

TEST(Logger, WritesLabelLevelMessageAndMetadata) {
  CapturedLog log;
  Logger::setLevel(Logger::Level::trace);
  const Logger logger("RobustWebSocket");
  logger.notice("[HELLO] Received", {{"heartbeat_interval", 41250}, {"error", "bad thing"}, {"ok", true}});
  const std::string line = log.stream.str();
  // Only the text containing a space is quoted; the number and the boolean are written bare.
  EXPECT_NE(line.find("notice RobustWebSocket: [HELLO] Received heartbeat_interval=41250 error=\"bad thing\" ok=true"),
            std::string::npos)
      << line;
}

TEST(Logger, SecretsAndRecordsThatHoldThemAreRedacted) {
  CapturedLog log;
  const Logger logger("DiscordREST");
  const Secret token("mfa.super-secret-token");
  // The token goes in twice, once bare and once inside a record whose debugDescription supplies
  // the text to log.
  logger.error("request failed", {{"token", token}, {"payload", Identify{token, "Linux"}}});
  const std::string line = log.stream.str();
  EXPECT_EQ(line.find("super-secret"), std::string::npos) << line;
  EXPECT_NE(line.find("token=<redacted>"), std::string::npos) << line;
}

TEST(Logger, LinesBelowTheLevelAreDropped) {
  CapturedLog log;
  Logger::setLevel(Logger::Level::warning);
  const Logger logger("DiscordGateway");
  logger.info("quiet");
  logger.debug("quieter");
  logger.warning("loud");
  // "quiet" is also the start of "quieter", so one search covers both dropped lines.
  EXPECT_EQ(log.stream.str().find("quiet"), std::string::npos);
  EXPECT_NE(log.stream.str().find("warning DiscordGateway: loud"), std::string::npos);
}

}  // namespace
