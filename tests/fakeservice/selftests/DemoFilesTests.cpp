// The files the demo world makes for its attachments, and the sizes the double reports for an
// uploaded picture.
#include <gtest/gtest.h>

#include <QImage>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/model/DrawnFiles.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/selftests/RawHttp.h"

using namespace fakeservice;
using namespace fakeservice::selftest;
namespace json = boost::json;

namespace {

// The attachment of the demo world with that file name, as the history serves it, and its file.
struct Served {
  // A copy of the attachment's JSON, taken so that it outlives the parsed history page it came
  // from.
  json::object attachment;
  QByteArray bytes;
};
// Makes two requests: one for the channel's history, one for the file behind the first attachment
// with a matching name. A name that isn't found records a failure without stopping the test and
// gives back an empty attachment, on which a caller's at("width") then throws.
Served served(FakeService& service, const std::string& channelID, const std::string& filename) {
  // Only this one page is read, so the attachment has to be among the channel's newest 100
  // messages. The history refuses a higher limit.
  const Response page = get(service.rest().port(), "/api/v9/channels/" + QByteArray::fromStdString(channelID) + "/messages?limit=100");
  const json::value messages = json::parse(page.body.toStdString());
  for (const auto& message : messages.as_array()) {
    for (const auto& value : message.at("attachments").as_array()) {
      const auto& attachment = value.as_object();
      if (textAt(attachment, "filename") != filename) continue;
      const QUrl url(QString::fromStdString(textAt(attachment, "url")));
      // Only the path of the attachment's URL is used, and it is asked of this service's own REST
      // port whatever host the URL names. It stays percent-encoded because it goes into the
      // request line as it is.
      return {attachment, get(service.rest().port(), url.path(QUrl::FullyEncoded).toUtf8()).body};
    }
  }
  ADD_FAILURE() << "no attachment " << filename;
  return {};
}

TEST(DemoFiles, ThePicturesAreDrawnAtTheSizeTheirAttachmentsGive) {
  FakeService service;
  ASSERT_TRUE(service.start());
  const struct {
    const char* channel;
    const char* file;
    int width, height;
  } pictures[] = {{"734380016271491097", "summit.png", 640, 427}, {"838747973222531086", "sidebar-mockup.png", 800, 500}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.file);
    const Served file = served(service, picture.channel, picture.file);
    EXPECT_EQ(file.attachment.at("width"), picture.width);
    EXPECT_EQ(file.attachment.at("height"), picture.height);
    EXPECT_EQ(file.attachment.at("size"), file.bytes.size());
    QImage image;
    // Fatal, since the pixel checks below need a decoded image. Naming the format keeps Qt from
    // accepting some other kind of picture by its header.
    ASSERT_TRUE(image.loadFromData(file.bytes, "PNG"));
    EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
    // A picture, not a flat fill: its corners differ.
    EXPECT_NE(image.pixel(0, 0), image.pixel(picture.width - 1, picture.height - 1));
  }
}

TEST(DemoFiles, TheMeetingNotesAreAReadablePdfWithTheirText) {
  FakeService service;
  ASSERT_TRUE(service.start());
  const Served notes = served(service, "838748224880771087", "meeting-notes.pdf");
  const QByteArray& pdf = notes.bytes;
  EXPECT_EQ(notes.attachment.at("size"), pdf.size());
  EXPECT_TRUE(pdf.startsWith("%PDF-1.4\n"));
  EXPECT_TRUE(pdf.contains("(Meeting notes) Tj"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  // The cross-reference table is where the trailer says, and each object where the table says.
  const qsizetype start = pdf.lastIndexOf("startxref\n") + 10;
  // The offset is the text between the line "startxref", ten characters with its newline, and the
  // next newline.
  const qsizetype xref = pdf.mid(start, pdf.indexOf('\n', start) - start).toLongLong();
  // "0 6" announces six entries, for the objects 0 to 5. Fatal, because the entries are picked out
  // by position next.
  ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 6\n"));
  // Split at newlines, item 0 is "xref", item 1 is "0 6" and item 2 is the entry of object 0, so
  // items 3 to 7 belong to objects 1 to 5.
  const QList<QByteArray> entries = pdf.mid(xref).split('\n').mid(3, 5);
  // An entry starts with a ten-digit byte offset: one beginning 0000000015 would mean that "1 0
  // obj" has to start at byte 15.
  for (int object = 1; object <= 5; ++object)
    EXPECT_TRUE(pdf.mid(entries[object - 1].left(10).toLongLong()).startsWith(QByteArray::number(object) + " 0 obj"))
        << "object " << object;
}

TEST(DemoFiles, AnUploadedPictureIsAnsweredWithItsSizeOtherFilesWithout) {
  FakeService service;
  ASSERT_TRUE(service.start());
  // Width and height differ, so an answer that swapped them would fail.
  const QByteArray picture = drawnPicture("mountains", 321, 123);
  const QByteArray boundary = "boundary0123";
  // Builds one form part, using the field name for the file name too: files[0] is sent as
  // files[0].bin.
  const auto part = [&](const QByteArray& name, const QByteArray& type, const QByteArray& data) {
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + name +
           ".bin\"\r\nContent-Type: " + type + "\r\n\r\n" + data + "\r\n";
  };
  // The third part claims to be a PNG but isn't one, which shows that the size comes from the
  // bytes and not from the declared type.
  const QByteArray body = part("files[0]", "image/png", picture) + part("files[1]", "text/plain", "not a picture") +
                          part("files[2]", "image/png", "not a picture either") + "--" + boundary + "--\r\n";
  const Response response = exchange(service.rest().port(),
                                     "POST /api/v9/channels/838747973222531086/messages HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                     "Authorization: token-1\r\nContent-Type: multipart/form-data; boundary=" + boundary +
                                         "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  ASSERT_EQ(response.status, 200) << response.body.toStdString();
  const auto attachments = json::parse(response.body.toStdString()).at("attachments").as_array();
  ASSERT_EQ(attachments.size(), 3u);
  EXPECT_EQ(attachments[0].at("width"), 321);
  EXPECT_EQ(attachments[0].at("height"), 123);
  EXPECT_FALSE(attachments[1].as_object().contains("width"));
  EXPECT_FALSE(attachments[2].as_object().contains("width")) << "bytes that are no picture have no size";
}

TEST(DemoFiles, APictureOfNoKnownSubjectOrSizeIsRefused) {
  // Only the subject is unknown here; the next call uses a subject that the upload test draws, so
  // there the size is what gets refused.
  EXPECT_THROW(drawnPicture("unicorns", 100, 100), std::invalid_argument);
  EXPECT_THROW(drawnPicture("mountains", 8, 100), std::invalid_argument);
}

}  // namespace
