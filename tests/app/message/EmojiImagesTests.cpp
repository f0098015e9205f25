// Many emoji in a text are pictures of a few emoji each: which characters go into pictures, and what
// the pictures show and draw.
#include <QFont>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "app/message/EmojiImages.h"

namespace tarnwick {
namespace {

const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
// Two code points, the regional letters D and E, that make one flag only together. A picture that
// split them would show two letters.
const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
// Starts with an ordinary digit 1; the variation selector and the enclosing keycap after it turn
// it into one emoji.
const QString keycap = QString::fromUtf8("1\xEF\xB8\x8F\xE2\x83\xA3");

QFont textFont() {
  QFont font(QStringLiteral("Inter"));
  // A size in pixels keeps the font independent of the screen's resolution.
  font.setPixelSize(15);
  return font;
}

// Captures the address, the width and the height, in that order. The whole tag is matched, so a
// picture written with other attributes is not recognised and stays in the text.
const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]*)\" width=\"(\\d+)\" height=\"(\\d+)\" style=\"vertical-align: bottom\">"));

// The text a picture's address names: "image://emoji/<size>/<family>/<code points>".
QString pictureText(const QString& address) {
  const QStringList parts = address.split(u'/');
  // The question mark differs from any expected text here, so a malformed address fails the
  // comparison.
  if (!address.startsWith(QStringLiteral("image://emoji/")) || parts.size() != 6) return QStringLiteral("?");
  QString text;
  for (const QString& hex : parts[5].split(u'-')) {
    const char32_t codePoint = hex.toUInt(nullptr, 16);
    // Built from UCS-4, because emoji beyond U+FFFF need two units in a QString.
    text += QString::fromUcs4(&codePoint, 1);
  }
  return text;
}

// `html` with each picture back as the text it shows.
QString withPicturesAsText(QString html) {
  // Searches from the start again after each replacement, since replacing shifts later positions.
  // It ends because the inserted text holds no tag.
  for (auto match = picture.match(html); match.hasMatch(); match = picture.match(html))
    html.replace(match.capturedStart(), match.capturedLength(), pictureText(match.captured(1)));
  return html;
}

TEST(EmojiImages, AboveTheThresholdRunsOfEmojiBecomePicturesOfUpToEightAndNothingElseChanges) {
  const QFont font = textFont();
  // Exactly at the threshold nothing is converted; it takes one more emoji.
  const QString few = QStringLiteral("<span>") + grin.repeated(EmojiImages::emojiThreshold) + QStringLiteral("</span>");
  EXPECT_EQ(withEmojiAsImages(few, font), few) << "no more than the threshold: characters";

  // With eight to a picture, 40 emoji need 5 pictures and 33 flags need 5, the last holding one.
  // Words, tags and entities end a run, so 20, 9, 1 and 3 emoji need 3 + 2 + 1 + 1.
  const struct {
    const char* what;
    QString html;
    int pictures;
  } cases[] = {
      {"one run of 40", grin.repeated(40), 5},
      {"flags, spaces between them in the pictures", (flag + u' ').repeated(33), 5},
      {"runs between words, tags and entities",
       QStringLiteral("<b>") + grin.repeated(20) + QStringLiteral("</b> words ") + flag.repeated(9) + QStringLiteral("&amp;") +
           grin + QStringLiteral(" x ") + keycap.repeated(3),
       3 + 2 + 1 + 1},
      {"digits and signs with an emoji form are characters but for a keycap",
       grin.repeated(33) + QStringLiteral("#1*") + keycap,
       5 + 1},
  };
  for (const auto& c : cases) {
    const QString converted = withEmojiAsImages(c.html, font);
    EXPECT_EQ(converted.count(QStringLiteral("<img ")), c.pictures) << c.what;
    // Undoing the pictures must give back the input exactly, which catches lost, doubled or moved
    // characters that the count would miss.
    EXPECT_EQ(withPicturesAsText(converted), c.html) << c.what << ": every character is where it was";
  }
  // In a large font a picture holds fewer, so that a line does not end in a wide gap.
  QFont large = font;
  large.setPixelSize(48);
  const int largePictures = withEmojiAsImages(grin.repeated(40), large).count(QStringLiteral("<img "));
  // Only bounds are checked, as the exact number depends on the font's measures: more than the 5
  // pictures of the small font, and at most one for each emoji.
  EXPECT_GT(largePictures, 5);
  EXPECT_LE(largePictures, 40);
  EXPECT_EQ(withPicturesAsText(withEmojiAsImages(grin.repeated(40), large)), grin.repeated(40));

  // Links keep their addresses; the text inside them is drawn as pictures like any other.
  const QString link = QStringLiteral("<a href=\"https://e.test/") + grin + QStringLiteral("\">") + grin.repeated(40) + QStringLiteral("</a>");
  const QString linked = withEmojiAsImages(link, font);
  EXPECT_TRUE(linked.startsWith(QStringLiteral("<a href=\"https://e.test/") + grin + QStringLiteral("\">")));
  EXPECT_EQ(withPicturesAsText(linked), link);
}

TEST(EmojiImages, APictureIsAsWideAsItsTextAndDrawsIt) {
  const QFont font = textFont();
  // The tag is taken from a real conversion, so the provider is tested with the address and sizes
  // that the text would give it.
  const QString converted = withEmojiAsImages(flag.repeated(40), font);
  const auto match = picture.match(converted);
  ASSERT_TRUE(match.hasMatch()) << converted.toStdString();
  EXPECT_EQ(pictureText(match.captured(1)), flag.repeated(8));

  EmojiImageProvider provider;
  QSize size;
  const QImage image = provider.requestImage(match.captured(1).mid(QStringLiteral("image://emoji/").size()), &size, {});
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(size, image.size());
  // The size written in the tag must equal the size drawn, or the picture would be scaled in the
  // text.
  EXPECT_EQ(image.width(), match.captured(2).toInt());
  EXPECT_EQ(image.height(), match.captured(3).toInt());
  int drawn = 0;
  // Counts the pixels that are not fully transparent; a blank picture of the right size would pass
  // the checks above.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  EXPECT_GT(drawn, image.width() * image.height() / 4) << "the flags are drawn";

  // Each id breaks one rule: missing parts, a size of 0 or 9999, a lone surrogate, text that is
  // not hexadecimal, or a number beyond U+10FFFF. All must give a null image.
  for (const char* id : {"", "15/Inter", "0/Inter/1f600", "15/Inter/d800", "15/Inter/zz", "15/Inter/110000", "9999/Inter/1f600"}) {
    EXPECT_TRUE(provider.requestImage(QString::fromLatin1(id), &size, {}).isNull()) << id;
  }
}

}  // namespace
}  // namespace tarnwick
