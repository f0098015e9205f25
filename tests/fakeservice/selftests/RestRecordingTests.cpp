/*
 * Checks that the REST side records requests just as they came over the wire, both for a route it
 * serves and for one it doesn't know. The requests are written out by hand and sent through
 * exchange, so that spelling, order and bytes are known exactly and can be compared with the
 * recording. Each test starts its own service and sends one request, so the first recorded request
 * is the one under test.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/selftests/RawHttp.h"

using namespace fakeservice;
using namespace fakeservice::selftest;
namespace json = boost::json;

namespace {

TEST(RestRecording, KeepsAMultipartUploadByteForByteWithItsHeadersInOrder) {
  FakeService service;
  ASSERT_TRUE(service.start());
  std::string channelID;
  // Looks only in the first guild. If no channel had this name, the id would stay empty and the
  // upload would go to a wrong path.
  for (const auto& channel : service.model().guilds().front().channels)
    if (textAt(channel, "name") == "general") channelID = textAt(channel, "id");

  const QByteArray boundary = "----WebKitFormBoundaryAbCdEfGh12345678";
  // File contents that look like the form's own syntax must pass through untouched.
  const QByteArray notes = "line one\r\n------WebKitFormBoundaryZzZzZzZz00000000\r\nnot a part\r\n";
  // The length is given because the data starts with NUL. It also holds a line break and a byte
  // that isn't valid UTF-8, which text handling would damage.
  const QByteArray binary("\x00\xff\r\n\x89PNG", 8);
  const QByteArray payload = R"({"content":"two files","attachments":[{"id":"0","filename":"notes.txt"},{"id":"1","filename":"say\"hi\".bin"}]})";
  // The quotes in the second file name are written as %22 in the form header and as JSON escapes
  // in payload_json; the answer has to show plain quotes.
  const QByteArray body = "--" + boundary + "\r\n"
                          "Content-Disposition: form-data; name=\"files[0]\"; filename=\"notes.txt\"\r\n"
                          "Content-Type: text/plain\r\n\r\n" + notes + "\r\n"
                          "--" + boundary + "\r\n"
                          "Content-Disposition: form-data; name=\"files[1]\"; filename=\"say%22hi%22.bin\"\r\n"
                          "Content-Type: application/octet-stream\r\n\r\n" + binary + "\r\n"
                          "--" + boundary + "\r\n"
                          "Content-Disposition: form-data; name=\"payload_json\"\r\n"
                          "Content-Type: application/json\r\n\r\n" + payload + "\r\n"
                          "--" + boundary + "--\r\n";
  // Header names are in mixed case on purpose: a recorder that normalised or sorted them would
  // fail the comparison below.
  const QByteArray head = "POST /api/v9/channels/" + QByteArray::fromStdString(channelID) + "/messages HTTP/1.1\r\n"
                          "Host: 127.0.0.1\r\n"
                          "authorization: token-1\r\n"
                          "X-Mixed-Case: Kept As Sent\r\n"
                          "content-type: multipart/form-data; boundary=" + boundary + "\r\n"
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";

  const Response response = exchange(service.rest().port(), head + body);

  // Fatal, because front() needs an element.
  ASSERT_EQ(service.rest().requests().size(), 1u);
  const RecordedRequest& recorded = service.rest().requests().front();
  EXPECT_EQ(recorded.body, body);
  const std::vector<std::pair<QByteArray, QByteArray>> headers{
      {"Host", "127.0.0.1"},
      {"authorization", "token-1"},
      {"X-Mixed-Case", "Kept As Sent"},
      {"content-type", "multipart/form-data; boundary=" + boundary},
      {"Content-Length", QByteArray::number(body.size())}};
  EXPECT_EQ(recorded.headers, headers);
  EXPECT_EQ(recorded.apiPath(), "channels/" + QByteArray::fromStdString(channelID) + "/messages");

  ASSERT_EQ(response.status, 200) << response.body.toStdString();
  const auto attachments = json::parse(response.body.toStdString()).at("attachments").as_array();
  ASSERT_EQ(attachments.size(), 2u);
  EXPECT_EQ(attachments[0].at("filename"), "notes.txt");
  // The notes end with a line break of their own, which counts towards the size; the one before
  // the next boundary belongs to the form.
  EXPECT_EQ(attachments[0].at("size"), notes.size());
  EXPECT_EQ(attachments[1].at("filename"), "say\"hi\".bin");
  EXPECT_EQ(attachments[1].at("size"), binary.size());
}

TEST(RestRecording, AnswersUnknownRoutesWithAJsonErrorAndRecordsThem) {
  FakeService service;
  ASSERT_TRUE(service.start());
  // No Authorization header is sent, and the answer is still 404.
  const Response response = exchange(service.rest().port(), "GET /api/v9/no/such/route?a=1+2&b=%2B HTTP/1.1\r\nHost: x\r\n\r\n");

  EXPECT_EQ(response.status, 404);
  // Comparing parsed values leaves the order of members and the spacing free.
  EXPECT_EQ(json::parse(response.body.toStdString()), json::parse(R"({"message":"404: Not Found","code":0})"));
  ASSERT_EQ(service.rest().requests().size(), 1u);
  const auto& recorded = service.rest().requests().front();
  EXPECT_EQ(recorded.rawQuery(), "a=1+2&b=%2B");
  // The raw query stays encoded while the items are decoded: + becomes a space and %2B a plus.
  // Plus signs must be replaced before percent-decoding, or b would turn into a space as well.
  const std::vector<std::pair<QString, QString>> items{{"a", "1 2"}, {"b", "+"}};
  EXPECT_EQ(recorded.queryItems(), items);
}

}  // namespace
