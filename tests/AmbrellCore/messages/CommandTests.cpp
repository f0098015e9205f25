/*
 * Covers commands, the options given to them and the data of message components. JSON goes through
 * the decoder and either comes back through the encoder as exact text or must fail with a given
 * error kind and key path. The two kinds of type code behave differently: a command's unlisted
 * code is kept as unknown, whereas an option's unlisted code is an error, since an option's type
 * decides how its value is read.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "AmbrellCore/messages/AppCommand.h"
#include "AmbrellCore/messages/AppCommandData.h"
#include "AmbrellCore/messages/MessageComponentData.h"
#include "AmbrellCore/messages/OptionData.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using tarnwick::test::expectDecodingError;
using tarnwick::test::reencoded;
using Kind = DecodingError::Kind;

namespace {

// Goes after id and type, and supplies the closing part of a record except for its brace.
const std::string kCommandTail = R"("application_id":"2","name":"ping","description":"Replies")";

TEST(AppCommand, ANullTypeIsASlashCommandAndAnAbsentOneFails) {
  const auto command = JSONDecoder().decode<AppCommand>(R"({"id":"1","type":null,)" + kCommandTail + "}");
  EXPECT_EQ(command.type, AppCommand::CommandType::slash);
  EXPECT_FALSE(command.guild_id);
  // The default is written out as 1, so a record read with a null type does not come back as the
  // same text.
  EXPECT_EQ(JSONEncoder().encode(command), R"({"id":"1","type":1,)" + kCommandTail + "}");
  // The expected text is spelt out in full because guild_id is written between application_id and
  // name, in the middle of the shared tail.
  EXPECT_EQ(reencoded<AppCommand>(R"({"id":"1","type":3,"guild_id":"9",)" + kCommandTail + "}"),
            R"({"id":"1","type":3,"application_id":"2","guild_id":"9","name":"ping","description":"Replies"})");
  EXPECT_EQ(reencoded<AppCommand>(R"({"id":"1","type":2,"guild_id":null,)" + kCommandTail + "}"),
            R"({"id":"1","type":2,)" + kCommandTail + "}");
  expectDecodingError<AppCommand>(R"({"id":"1",)" + kCommandTail + "}", Kind::keyNotFound, "type");
  expectDecodingError<AppCommand>(R"({"id":"1","type":"1",)" + kCommandTail + "}", Kind::typeMismatch, "type");
  expectDecodingError<AppCommand>(R"({"id":"1","type":1,"application_id":"2","name":"ping"})", Kind::keyNotFound,
                                  "description");
}

TEST(AppCommand, AnUnlistedTypeReadsAsUnknownKeepingItsCode) {
  // These lie just outside 1 to 3, the codes used in the test above.
  for (const char* type : {"0", "4"}) {
    SCOPED_TRACE(type);
    const std::string json = R"({"id":"1","type":)" + std::string(type) + "," + kCommandTail + "}";
    const auto command = JSONDecoder().decode<AppCommand>(json);
    EXPECT_EQ(command.type, AppCommand::CommandType::unknown);
    EXPECT_EQ(command.type.rawValue(), std::stoll(type));
    EXPECT_EQ(JSONEncoder().encode(command), json);
  }
  // A fraction is a number of the wrong value, hence dataCorrupted; the text "1" above is the
  // wrong JSON type, hence typeMismatch.
  expectDecodingError<AppCommand>(R"({"id":"1","type":1.5,)" + kCommandTail + "}", Kind::dataCorrupted, "type");
  EXPECT_EQ(AppCommand::commandType(3), AppCommand::CommandType::message);
  // The lookup gives an empty result for an unlisted code, where decoding gives unknown.
  EXPECT_FALSE(AppCommand::commandType(4));
}

// Each option type takes its value from "value" in the form the type says, or takes none.
TEST(OptionData, TheTypeChoosesTheValue) {
  // The last four columns are what the value should yield when asked for as text, integer, double
  // and boolean; at most one is filled in a row.
  const struct {
    const char* json;
    bool hasValue;
    std::optional<std::string> text;
    std::optional<int64_t> integer;
    std::optional<double> number;
    std::optional<bool> boolean;
  } cases[] = {
      {R"({"name":"o","type":3,"value":"hi"})", true, "hi", {}, {}, {}},
      {R"({"name":"o","type":4,"value":3})", true, {}, 3, {}, {}},
      {R"({"name":"o","type":10,"value":3})", true, {}, {}, 3.0, {}},
      {R"({"name":"o","type":10,"value":-2.5})", true, {}, {}, -2.5, {}},
      {R"({"name":"o","type":5,"value":false})", true, {}, {}, {}, false},
      // other types never read "value", whatever it holds
      {R"({"name":"o","type":6,"value":"123"})", false, {}, {}, {}, {}},
      {R"({"name":"o","type":7,"value":123})", false, {}, {}, {}, {}},
      {R"({"name":"o","type":8,"value":{}})", false, {}, {}, {}, {}},
      {R"({"name":"o","type":9,"value":"1"})", false, {}, {}, {}, {}},
      {R"({"name":"o","type":11,"value":"1"})", false, {}, {}, {}, {}},
      {R"({"name":"o","type":1,"value":"x","options":[]})", false, {}, {}, {}, {}},
  };
  for (const auto& [json, hasValue, text, integer, number, boolean] : cases) {
    SCOPED_TRACE(json);
    const auto option = JSONDecoder().decode<OptionData>(json);
    ASSERT_EQ(option.value.has_value(), hasValue);
    // Without a value there is nothing to ask, and dereferencing the empty optional below would be
    // undefined.
    if (!hasValue) continue;
    // Asking for a type other than the one held gives an empty result with no conversion. A 3
    // under type 10 is therefore 3.0 as a double and nothing as an int64_t, while the same 3 under
    // type 4 is the reverse.
    EXPECT_EQ(option.value->value<std::string>(), text);
    EXPECT_EQ(option.value->value<int64_t>(), integer);
    EXPECT_EQ(option.value->value<double>(), number);
    EXPECT_EQ(option.value->value<bool>(), boolean);
  }
}

// "value" is read last, after "options" and "focused", so an earlier broken key is the one reported.
TEST(OptionData, FailuresNameTheFirstFailingKeyInReadingOrder) {
  const struct {
    const char* json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"name":"o","type":4,"value":3.5})", Kind::dataCorrupted, "value"},
      {R"({"name":"o","type":4,"value":"3"})", Kind::typeMismatch, "value"},
      {R"({"name":"o","type":3,"value":3})", Kind::typeMismatch, "value"},
      {R"({"name":"o","type":5})", Kind::keyNotFound, "value"},
      {R"({"name":"o","type":10,"value":null})", Kind::valueNotFound, "value"},
      {R"({"name":"o","type":12})", Kind::dataCorrupted, "type"},
      {R"({"type":4,"value":"3"})", Kind::keyNotFound, "name"},
      {R"({"name":"o","type":4,"value":"3","focused":"yes"})", Kind::typeMismatch, "focused"},
      {R"({"name":"o","type":4,"focused":1,"options":[{"name":"p","type":12}]})", Kind::dataCorrupted, "options/0/type"},
      {R"({"name":"g","type":2,"options":[{"name":"s","type":1,"options":[{"name":"v","type":4,"value":1.5}]}]})",
       Kind::dataCorrupted, "options/0/options/0/value"},
  };
  // Options come before focused: the row with a numeric focused and a nested type 12 reports
  // options/0/type. Nested options follow the same rules at any depth shown here, and the path
  // gains one index per level, counted from 0.
  for (const auto& [json, kind, path] : cases) {
    SCOPED_TRACE(json);
    expectDecodingError<OptionData>(json, kind, path);
  }
}

TEST(OptionData, WritesPresentFieldsOnly) {
  // The value of a type 6 option is not read, so it cannot be written back.
  EXPECT_EQ(reencoded<OptionData>(R"({"name":"o","type":6,"value":"123"})"), R"({"name":"o","type":6})");
  EXPECT_EQ(reencoded<OptionData>(R"({"focused":true,"value":"h","name":"o","type":3})"),
            R"({"name":"o","type":3,"value":"h","focused":true})");
  // Parsed again instead of compared as text, because the same double can be spelt in more than
  // one way in JSON.
  const auto written = boost::json::parse(reencoded<OptionData>(R"({"name":"o","type":10,"value":2.5})"));
  EXPECT_EQ(written.at("value").as_double(), 2.5);
  // The command data keeps a type of 99 as it came; the strict check applies to the types of the
  // options inside it. The empty options list is written too, since it is present.
  EXPECT_EQ(reencoded<AppCommandData>(R"({"id":"1","name":"c","type":99,"options":[{"name":"s","type":1,"options":[]}]})"),
            R"({"id":"1","name":"c","type":99,"options":[{"name":"s","type":1,"options":[]}]})");
  EXPECT_EQ(reencoded<MessageComponentData>(R"({"component_type":2,"custom_id":"go"})"),
            R"({"custom_id":"go","component_type":2})");
}

}  // namespace
