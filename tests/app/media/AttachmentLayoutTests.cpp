/*
 * Runs tables of sizes, types and addresses through getResizedDimens and attachmentLayout, without
 * a window or a network. The first gives the box a picture takes in a row and the address that
 * asks for it; the second picks the presentation and fills in the size and addresses that go with
 * it. Both agree on sizes, so 1920 x 1080 gives 400 x 225 in either table.
 */
#include <gtest/gtest.h>

#include "app/media/AttachmentLayout.h"
#include "app/media/ResizedDimens.h"
#include "tests/app/media/AttachmentFixtures.h"

namespace tarnwick {
namespace {

using Presentation = AttachmentPresentation::Value;

// The query is compared on its own, which also shows that the parameter already there stays in
// front of the added width and height.
QString query(const QUrl& url) { return url.query(QUrl::FullyDecoded); }

TEST(AttachmentLayout, ResizedDimensFitTheRow) {
  const QUrl source(QStringLiteral("https://media.test/a.png?ex=1"));
  struct Case {
    double width, height;
    // A ratio above 1.3 is bound by a width of 400, any other by a height of 300, and a small
    // picture keeps its size. So 640 x 480 (1.33) gives 400 x 300, while 500 x 400 (1.25) gives
    // 375 x 300.
    double shownWidth, shownHeight;
    // The size asked for is the box times the scale. For 3000 x 2000 the height is 532 and not
    // 533: the box height of 266.67 counts as 266 before it is doubled.
    const char* request;
    // Source pixels per box pixel, held at 2: 640 / 400 gives 1.6, while 1920 / 400 would be 4.8
    // and becomes 2.
    double scale;
  } cases[] = {
      {1920, 1080, 400, 225, "ex=1&width=800&height=450", 2},
      {640, 480, 400, 300, "ex=1&width=640&height=480", 1.6},
      {500, 400, 375, 300, "ex=1&width=500&height=400", 500.0 / 375},
      {200, 100, 200, 100, "ex=1&width=200&height=100", 1},
      {1000, 1000, 300, 300, "ex=1&width=600&height=600", 2},
      {3000, 2000, 400, 800.0 / 3, "ex=1&width=800&height=532", 2},
      // A ratio of exactly 1.3 takes the box 300 high; a source exactly twice the box is asked at twice the box.
      {130, 100, 130, 100, "ex=1&width=130&height=100", 1},
      {780, 600, 390, 300, "ex=1&width=780&height=600", 2},
      // One side of zero: a box of no height or width, never a division by zero.
      {100, 0, 400, 0, "ex=1&width=800&height=0", 2},
      {0, 100, 0, 300, "ex=1&width=0&height=600", 2},
  };
  for (const Case& c : cases) {
    const ResizedDimens d = getResizedDimens(c.width, c.height, source);
    // This comparison allows for the last digits of a double, which sizes such as 800 / 3 need.
    EXPECT_DOUBLE_EQ(d.width, c.shownWidth) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(d.height, c.shownHeight) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(d.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(query(d.url), QString::fromLatin1(c.request)) << c.width << "x" << c.height;
  }
}

TEST(AttachmentLayout, ThePresentationFollowsTypeAndSize) {
  struct Case {
    const char* name;
    // The comparison minds upper and lower case: image/GIF still counts as an image but not as a
    // GIF, and IMAGE/GIF as neither. For audio the first five letters decide.
    std::optional<std::string> type;
    // With a size the choice is among image, GIF, video and error; without one it is audio or a
    // file row. A single missing side counts as no size, as in the PDF case.
    std::optional<int64_t> width, height;
    Presentation presentation;
    double shownWidth, shownHeight;
  } cases[] = {
      {"a.png", "image/png", 1920, 1080, AttachmentPresentation::Image, 400, 225},
      {"a.gif", "image/gif", 200, 100, AttachmentPresentation::Gif, 200, 100},
      {"a.gif", "IMAGE/GIF", 200, 100, AttachmentPresentation::Error, 200, 100},
      {"a.gif", "image/GIF", 200, 100, AttachmentPresentation::Image, 200, 100},
      {"a.mp4", "video/mp4", 1920, 1080, AttachmentPresentation::Video, 400, 225},
      {"a.mp4", "video/mp4", std::nullopt, std::nullopt, AttachmentPresentation::File, 0, 0},
      {"a.ogg", "audio/ogg", std::nullopt, std::nullopt, AttachmentPresentation::Audio, 0, 0},
      {"a.ogg", "audio/ogg", 640, 480, AttachmentPresentation::Error, 400, 300},
      {"a.ogg", "audio", std::nullopt, std::nullopt, AttachmentPresentation::Audio, 0, 0},
      {"a.ogg", "audi", std::nullopt, std::nullopt, AttachmentPresentation::File, 0, 0},
      {"a.pdf", "application/pdf", std::nullopt, 10, AttachmentPresentation::File, 0, 0},
      // Without a declared type, the one of the proxy address's extension.
      {"photo.jpg", std::nullopt, 100, 100, AttachmentPresentation::Image, 100, 100},
      {"clip.mp3", std::nullopt, std::nullopt, std::nullopt, AttachmentPresentation::Audio, 0, 0},
      {"blob", std::nullopt, 100, 100, AttachmentPresentation::Error, 100, 100},
      {"blob", std::nullopt, std::nullopt, std::nullopt, AttachmentPresentation::File, 0, 0},
      // No drawable size: both sides zero, or a negative one.
      {"a.png", "image/png", 0, 0, AttachmentPresentation::File, 0, 0},
      {"a.png", "image/png", -5, 100, AttachmentPresentation::File, 0, 0},
      {"a.wav", "audio/wav", 0, 0, AttachmentPresentation::Audio, 0, 0},
      // One zero side is a size.
      {"a.png", "image/png", 100, 0, AttachmentPresentation::Image, 400, 0},
  };
  for (const Case& c : cases) {
    const AttachmentLayout layout = attachmentLayout(test::attachment("9", c.name, c.type, c.width, c.height));
    EXPECT_EQ(layout.presentation, c.presentation) << c.name << " " << c.type.value_or("-");
    EXPECT_DOUBLE_EQ(layout.width, c.shownWidth) << c.name << " " << c.type.value_or("-");
    EXPECT_DOUBLE_EQ(layout.height, c.shownHeight) << c.name << " " << c.type.value_or("-");
  }
}

TEST(AttachmentLayout, AddressesOfEachPresentation) {
  const auto image = attachmentLayout(test::attachment("9", "a.png", "image/png", 1920, 1080));
  // The request builds on the proxy address, recognisable by ex=1, and adds twice the box of 400 x
  // 225.
  EXPECT_EQ(image.requestUrl.toString(), "https://cdn.test/attachments/1/9/a.png?ex=1&width=800&height=450");
  // The preview shows the proxy address as received.
  EXPECT_EQ(image.sourceUrl.toString(), "https://cdn.test/attachments/1/9/a.png?ex=1");

  const auto gif = attachmentLayout(test::attachment("9", "a.gif", "image/gif", 200, 100));
  EXPECT_EQ(gif.sourceUrl.toString(), "https://cdn.test/attachments/1/9/a.gif?ex=1");

  const auto video = attachmentLayout(test::attachment("9", "a.mp4", "video/mp4", 1920, 1080));
  EXPECT_EQ(video.thumbnailUrl.toString(), "https://cdn.test/attachments/1/9/a.mp4?ex=1&width=800&height=450&format=png");
  EXPECT_EQ(video.sourceUrl.toString(), "https://cdn.test/attachments/1/9/a.mp4?ex=1");

  const auto file = attachmentLayout(test::attachment("9", "report.pdf", "application/pdf"));
  // The file row uses the attachment's own address, so ex=1 is absent here.
  EXPECT_EQ(file.fileUrl.toString(), "https://cdn.test/attachments/1/9/report.pdf");
  EXPECT_EQ(file.fileSymbol, "doc.text.image");
  // The symbol comes from the declared type alone, never from the extension.
  EXPECT_EQ(attachmentLayout(test::attachment("9", "clip.mp4", std::nullopt)).fileSymbol, "doc");
  EXPECT_EQ(attachmentLayout(test::attachment("9", "clip.mp4", "video/mp4")).fileSymbol, "film");
}

TEST(AttachmentLayout, OnlyHttpAndHttpsAddressesAreUsed) {
  // The last two bases give addresses without any scheme, which are refused like those with a
  // scheme other than http or https.
  for (const char* base : {"file:///home/user/", "javascript:alert(1)//", "ftp://cdn.test/", "not an address ", ""}) {
    const auto layout = attachmentLayout(test::attachment("9", "a.png", "image/png", 100, 100, base));
    EXPECT_EQ(layout.presentation, AttachmentPresentation::Error) << base;
    // The attachment declares 100 x 100, so 160 x 160 shows that the address was refused. An
    // unsuitable type also ends in an error but keeps the size worked out for it.
    EXPECT_EQ(layout.width, 160) << base;
    EXPECT_EQ(layout.height, 160) << base;
    EXPECT_TRUE(layout.fileUrl.isEmpty()) << base;
    EXPECT_TRUE(layout.sourceUrl.isEmpty()) << base;
  }
  // A file row whose own address cannot be fetched keeps its row; its buttons have nothing to do.
  auto mixed = test::attachment("9", "a.zip", "application/zip");
  // The proxy address stays an https one, so one bad address out of two does not turn the row into
  // an error.
  mixed.url = "file:///etc/passwd";
  const auto layout = attachmentLayout(mixed);
  EXPECT_EQ(layout.presentation, AttachmentPresentation::File);
  EXPECT_TRUE(layout.fileUrl.isEmpty());
}

}  // namespace
}  // namespace tarnwick
