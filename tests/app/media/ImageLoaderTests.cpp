/*
 * Checks how images are fetched, cached and decoded, against a local service that each loader test
 * starts afresh. The fixture publishes a few files by id, and `load` turns the loader's callback
 * into a return value by running the event loop. The count of attachment requests then tells a
 * download from an answer out of the cache. The `ImageDecoding` tests need neither service nor
 * loader: they hand bytes or sizes straight to the static functions.
 */
#include <memory>
#include <optional>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkDiskCache>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/media/ImageFormat.h"
#include "app/media/ImageLoader.h"
#include "tests/app/media/TestDocuments.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestImages.h"

namespace tarnwick {
namespace {

// GoogleTest builds a new fixture for each test, so request counts start at zero and the cache
// folder starts empty.
class ImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps GoogleTest from running the test body, so no test goes on without
    // a service.
    ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    // The sides differ, 2 to 1, so a result that covers the asked size can be told from one that
    // fits inside it or is stretched.
    service.model().files()["100"] = {"image/png", test::pngBytes({64, 32}, Qt::red)};
    service.model().files()["101"] = {"text/plain", "not an image"};
    service.model().files()["102"] = {"image/gif", test::animatedGifBytes({8, 8}, {Qt::red, Qt::blue})};
  }

  // The id picks the file and the name is free: the tests ask for the text file 101 as "a.png".
  QUrl file(const char* id, const char* name) {
    return service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/%1/%2").arg(QLatin1String(id), QLatin1String(name))));
  }

  // Each call makes a new cache object over the same folder, so a later loader finds what an
  // earlier one stored.
  std::unique_ptr<ImageLoader> makeLoader() {
    auto* cache = new QNetworkDiskCache;
    cache->setCacheDirectory(cacheFolder.filePath(QStringLiteral("urlcache")));
    return std::make_unique<ImageLoader>(cache);
  }

  // Waits for the answer; without one the expectation fails and the caller gets a null image with
  // the error "no answer". `context` is declared after `result` and so is destroyed first, which
  // ends delivery before the captured `result` goes away.
  static ImageLoader::ImageResult load(ImageLoader& loader, const QUrl& url, QSize size) {
    std::optional<ImageLoader::ImageResult> result;
    QObject context;
    loader.loadImage(url, size, &context, [&](const ImageLoader::ImageResult& r) { result = r; });
    EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    return result.value_or(ImageLoader::ImageResult{{}, QStringLiteral("no answer")});
  }

  // Counts transfers of attachments alone, so a request for another path would not disturb the
  // numbers.
  std::size_t fileRequests() {
    std::size_t count = 0;
    for (const auto& request : service.rest().requests()) count += request.path().startsWith("/attachments/") ? 1 : 0;
    return count;
  }

  // The loaders are locals of the tests, so they are gone before the service and the cache folder
  // are torn down.
  fakeservice::FakeService service;
  QTemporaryDir cacheFolder;
};

TEST_F(ImageLoaderTest, DecodesToCoverTheSizeAskedForAndServesRepeatsFromTheUrlCache) {
  auto loader = makeLoader();
  const auto first = load(*loader, file("100", "a.png"), {16, 16});
  ASSERT_TRUE(first.ok()) << first.error.toStdString();
  // To cover 16 x 16, the 64 x 32 source is scaled by the larger of 16/64 and 16/32, which is 1/2:
  // 32 x 16.
  EXPECT_EQ(first.image.size(), QSize(32, 16));
  EXPECT_EQ(first.image.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(fileRequests(), 1u);

  // Another size decodes again, from the bytes in the URL cache.
  const auto smaller = load(*loader, file("100", "a.png"), {8, 8});
  ASSERT_TRUE(smaller.ok());
  EXPECT_EQ(smaller.image.size(), QSize(16, 8));
  // Never larger than the image itself.
  EXPECT_EQ(load(*loader, file("100", "a.png"), {640, 640}).image.size(), QSize(64, 32));
  // A default `QSize` is invalid and stands for no wanted size, so the image keeps its own.
  EXPECT_EQ(load(*loader, file("100", "a.png"), {}).image.size(), QSize(64, 32));
  EXPECT_EQ(fileRequests(), 1u);

  // The URL cache lives on disk: a new loader over it transfers nothing either.
  loader.reset();
  // The first loader is destroyed before this one is made, so whatever it held in memory cannot
  // answer here; the bytes have to come from the folder.
  auto next = makeLoader();
  EXPECT_TRUE(load(*next, file("100", "a.png"), {16, 16}).ok());
  EXPECT_EQ(fileRequests(), 1u);

  // Image requests must not carry the account's credentials, the client's properties or cookies.
  for (const auto& request : service.rest().requests()) {
    EXPECT_FALSE(request.header("Authorization").has_value());
    EXPECT_FALSE(request.header("X-Super-Properties").has_value());
    EXPECT_FALSE(request.header("Cookie").has_value());
  }
}

TEST_F(ImageLoaderTest, FailsOnMissingFilesAndBodiesThatAreNoImages) {
  auto loader = makeLoader();
  const auto missing = load(*loader, file("999", "gone.png"), {16, 16});
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(missing.image.isNull());
  const auto text = load(*loader, file("101", "a.png"), {16, 16});
  EXPECT_FALSE(text.ok());
  // Both addresses were really asked for: the text body can be refused only once it has arrived,
  // whatever extension the address has.
  EXPECT_EQ(fileRequests(), 2u);
}

TEST_F(ImageLoaderTest, RefusesEverythingButHttpAndHttpsWithoutARequest) {
  auto loader = makeLoader();
  // Local, built-in, inline and script addresses, another network protocol, http without a host,
  // an empty address and a relative one. Each refusal must still reach the callback, or `load`
  // reports a failure of its own.
  for (const char* address : {"file:///etc/passwd", "qrc:/icons/gear.svg", "data:image/png;base64,iVBORw0KGgo=",
                              "javascript:alert(1)", "ftp://127.0.0.1/a.png", "http://", "", "attachments/1/100/a.png"}) {
    const auto result = load(*loader, QUrl(QString::fromLatin1(address)), {16, 16});
    EXPECT_FALSE(result.ok()) << address;
  }
  // Looks at all requests and not just those `fileRequests` counts, so a request to any path fails
  // the test.
  EXPECT_TRUE(service.rest().requests().empty());
}

TEST_F(ImageLoaderTest, ConcurrentRequestsShareOneTransfer) {
  auto loader = makeLoader();
  int answers = 0;
  QObject context;
  // The three calls are made without running the event loop in between, so the first reply cannot
  // have been handled before the last call. The sizes differ, which shows that the transfer is
  // shared even where the decoded images are not the same.
  for (int size : {8, 16, 32}) {
    loader->loadImage(file("100", "a.png"), {size, size}, &context, [&](const ImageLoader::ImageResult& r) {
      EXPECT_TRUE(r.ok());
      ++answers;
    });
  }
  ASSERT_TRUE(test::waitUntil([&] { return answers == 3; }));
  EXPECT_EQ(fileRequests(), 1u);
}

TEST_F(ImageLoaderTest, NothingIsDeliveredToAContextThatIsGone) {
  auto loader = makeLoader();
  bool delivered = false;
  auto context = std::make_unique<QObject>();
  loader->loadImage(file("100", "a.png"), {16, 16}, context.get(), [&](const ImageLoader::ImageResult&) { delivered = true; });
  context.reset();
  // The request goes out although its context is already gone, so there is a finished transfer
  // whose delivery has to be held back.
  ASSERT_TRUE(service.rest().waitForRequests(1));
  // A later request for the same image answers after the first transfer and its decoding.
  EXPECT_TRUE(load(*loader, file("100", "a.png"), {16, 16}).ok());
  // Runs what is still queued, so that a late delivery would set the flag before it is checked.
  test::drainEvents();
  EXPECT_FALSE(delivered);
}

TEST(ImageDecoding, SizesAreCappedBeforeDecoding) {
  // A GIF whose header declares 65535 x 65535 pixels is refused from its header alone.
  QByteArray huge = test::animatedGifBytes({2, 2}, {Qt::red});
  // After the six bytes of signature, a GIF holds its width and height in two bytes each.
  huge[6] = huge[7] = huge[8] = huge[9] = char(0xFF);
  const auto refused = ImageLoader::decode(huge, {16, 16});
  EXPECT_FALSE(refused.ok());
  EXPECT_TRUE(refused.image.isNull());

  // `decoded` is the size expected for a `source` that has to cover `wanted`.
  struct Case {
    QSize source, wanted, decoded;
  };
  // For {16, 4} the larger factor is 16/64, which gives 16 x 8. An image is not enlarged, so {100,
  // 100} leaves 64 x 32. The long side stops at 4096: 8000 x 2000 shrinks by 0.512 to 4096 x 1024,
  // also when more is wanted.
  const Case cases[] = {
      {{64, 32}, {16, 16}, {32, 16}},
      {{64, 32}, {16, 4}, {16, 8}},
      {{64, 32}, {}, {64, 32}},
      {{64, 32}, {100, 100}, {64, 32}},
      {{8000, 2000}, {}, {4096, 1024}},
      {{8000, 2000}, {5000, 5000}, {4096, 1024}},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageLoader::decodeSize(c.source, c.wanted), c.decoded);
}

// A BMP of 2 x 1 pixels, written out here: making an image with Qt's writer loads every image plugin.
QByteArray bmpBytes() {
  QByteArray bmp("BM");
  // BMP numbers are little-endian, so the lowest byte goes first.
  const auto word32 = [&bmp](quint32 value) {
    for (int shift = 0; shift < 32; shift += 8) bmp.append(char((value >> shift) & 0xFF));
  };
  const auto word16 = [&bmp](quint16 value) {
    bmp.append(char(value & 0xFF));
    bmp.append(char(value >> 8));
  };
  // The file's size: 14 bytes of file header, 40 of information header and 8 of pixels.
  word32(54 + 8);
  word32(0);
  // Where the pixels begin, right after both headers.
  word32(54);
  word32(40);  // the information header
  // Width, then height; after them come one colour plane and 24 bits for each pixel.
  word32(2);
  word32(1);
  word16(1);
  word16(24);
  word32(0);
  word32(8);
  word32(2835);
  word32(2835);
  word32(0);
  word32(0);
  // The length is given because the literal contains zero bytes and would otherwise end at the
  // first. Two pixels take 6 bytes, and a row is padded to a multiple of four, hence 8.
  bmp.append(QByteArray("\x00\xff\x00\x00\xff\x00\x00\x00", 8));  // two green pixels, then the row's padding
  return bmp;
}

// Returns empty bytes when the file cannot be opened; the test asserts that its bytes are not
// empty, so a missing fixture does not pass for an unknown format.
QByteArray fixture(const char* path) {
  QFile file(QStringLiteral(TARNWICK_FIXTURES_DIR "/") + QLatin1String(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An image is decoded in the format its bytes name; the system's image plugins are not each asked
// about it, so a document reader among them (PDF) is neither loaded nor handed what came as an image.
TEST(ImageDecoding, TheBytesNameTheFormatAndADocumentIsNoImage) {
  // Each test runs in a process of its own under ctest; run with others, one may have loaded it.
  const bool loadedBefore = test::pdfLibraryLoaded();
  // An empty `format` means that no image format is recognised and that decoding has to fail.
  struct Case {
    const char* name;
    QByteArray bytes;
    QByteArray format;
  } const cases[] = {
      {"PNG", fixture("fakeservice/cdn/embed/avatars/0.png"), "png"},
      {"GIF", test::animatedGifBytes({4, 2}, {Qt::red}), "gif"},
      {"BMP, found among the other formats", bmpBytes(), "bmp"},
      {"PDF", test::pdfBytes({{200, 100}}), ""},
      {"text", "not an image at all", ""},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
    EXPECT_EQ(imageFormatOf(c.bytes), c.format) << c.name;
    EXPECT_EQ(ImageLoader::decode(c.bytes, {}).ok(), !c.format.isEmpty()) << c.name;
  }
  // The check says something only if the library was not already in the process before the
  // decoding above.
  if (!loadedBefore) {
    EXPECT_FALSE(test::pdfLibraryLoaded());
  }

  // JPEG comes last because saving through Qt's writer loads the image plugins, which would spoil
  // the check on the PDF library above.
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "JPEG"));
  EXPECT_EQ(imageFormatOf(jpeg), "jpeg");
  EXPECT_EQ(ImageLoader::decode(jpeg, {}).image.size(), QSize(4, 2));
}

}  // namespace
}  // namespace tarnwick
