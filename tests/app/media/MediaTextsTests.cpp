/*
 * Checks the texts made from media data: file sizes, playback times, names that can be used for
 * saving, extensions and titles. The tables concentrate on the borders, such as the step to the
 * next unit, halves in rounding, values that are not finite and names that become empty once
 * cleaned. The longer names are measured in UTF-8 bytes, so characters of different widths show
 * where the cut falls.
 */
#include <limits>

#include <QLocale>

#include <gtest/gtest.h>

#include "app/media/AttachmentFileNames.h"
#include "app/media/FileSizeText.h"
#include "app/media/PlaybackTime.h"

namespace tarnwick {
namespace {

TEST(MediaTexts, ByteCountsInUnitsOfAThousand) {
  const QLocale english(QStringLiteral("en_US"));
  // Up to MB the number is whole; from GB on it has at most one decimal, and a zero there is
  // dropped. Halves go to the even digit: 1.25 GB becomes 1.2 and 1.35 GB becomes 1.4. Negative
  // counts read as zero, including the smallest one, which cannot be negated without overflow.
  const std::pair<qint64, const char*> table[] = {
      {std::numeric_limits<qint64>::min(), "0 bytes"},
      {-1, "0 bytes"},
      {0, "0 bytes"},
      {1, "1 bytes"},
      {999, "999 bytes"},
      {1000, "1 KB"},
      {12'345, "12 KB"},
      {999'999, "1,000 KB"},  // the unit is chosen before rounding
      {1'000'000, "1 MB"},
      {1'500'000, "2 MB"},  // half to even
      {2'500'000, "2 MB"},
      {2'500'001, "3 MB"},
      {1'000'000'000, "1 GB"},
      {1'250'000'000, "1.2 GB"},
      {1'350'000'000, "1.4 GB"},
      {2'500'000'000, "2.5 GB"},
      {999'999'999'999, "1,000 GB"},
      {999'999'999'999'999, "1,000 TB"},  // a floating logarithm would call it a petabyte
      {1'000'000'000'000'000, "1 PB"},
      {std::numeric_limits<qint64>::max(), "9.2 EB"},
  };
  for (const auto& [bytes, text] : table) EXPECT_EQ(humanReadableFileSize(bytes, english).toStdString(), text) << bytes;
  // The locale changes the separators while the unit stays the same.
  EXPECT_EQ(humanReadableFileSize(2'500'000'000, QLocale(QStringLiteral("de_DE"))), "2,5 GB");
  EXPECT_EQ(humanReadableFileSize(999'999, QLocale(QStringLiteral("de_DE"))), "1.000 KB");
}

TEST(MediaTexts, PlaybackTimes) {
  // Fractions are cut off, so 3599.99 stays at 59:59 and does not round up to an hour. Hours
  // appear from 3600 on: 3725 is 1 x 3600 + 2 x 60 + 5. Negative and non-finite values read as
  // zero; converting the latter to an integer would be undefined.
  const std::pair<double, const char*> table[] = {
      {0, "00:00"},           {59.9, "00:59"},        {61, "01:01"},
      {3599.99, "59:59"},     {3600, "01:00:00"},     {3725, "01:02:05"},
      {360000, "100:00:00"},  {-5, "00:00"},          {std::numeric_limits<double>::quiet_NaN(), "00:00"},
      {std::numeric_limits<double>::infinity(), "00:00"},
  };
  for (const auto& [seconds, text] : table) EXPECT_EQ(humanReadableTime(seconds).toStdString(), text) << seconds;
}

TEST(MediaTexts, FileNamesFromTheServiceBecomeOneSafeName) {
  // Separators and control characters are removed first, then the leading dots: "../../etc/passwd"
  // becomes "....etcpasswd" and then "etcpasswd". The order matters for a direction control in
  // front of ".hidden", whose dot leads only once the control is gone. A name with nothing left
  // becomes "attachment".
  const std::pair<QString, QString> table[] = {
      {"notes.txt", "notes.txt"},
      {"../../etc/passwd", "etcpasswd"},
      {"/", "attachment"},
      {"", "attachment"},
      {".", "attachment"},
      {"..", "attachment"},
      {"/../", "attachment"},
      {"...", "attachment"},
      {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.sh"), "ab.sh"},
      // hidden names come into view; dots further on stay
      {".hidden", "hidden"},
      {"..a..b.", "a..b."},
      {"/.bashrc", "bashrc"},
      // control characters of every range go, and what stands between them stays
      {QStringLiteral("line\nfeed\rand\ttab\x1b[31m.txt"), "linefeedandtab[31m.txt"},
      {QStringLiteral("del\x7f") + QChar(0x80) + QChar(0x9F) + QStringLiteral("c1.txt"), "delc1.txt"},
      {QString(QChar(0xA0)) + QStringLiteral("kept.txt"), QString(QChar(0xA0)) + QStringLiteral("kept.txt")},
      // the direction controls that let "invoice_txt.exe" show as "invoice_exe.txt"
      {QStringLiteral("invoice_") + QChar(0x202E) + QStringLiteral("txt.exe"), "invoice_txt.exe"},
      {QString(QChar(0x200E)) + QChar(0x200F) + QChar(0x202A) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) +
           QChar(0x2066) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069) + QStringLiteral("x"),
       "x"},
      {QString(QChar(0x202E)) + QStringLiteral(".hidden"), "hidden"},
      {QString(QChar(0x200D)) + QChar(0x2065) + QChar(0x206A) + QStringLiteral("kept"),
       QString(QChar(0x200D)) + QChar(0x2065) + QChar(0x206A) + QStringLiteral("kept")},
      {QString(QChar(0x202E)), "attachment"},
  };
  for (const auto& [name, safe] : table) EXPECT_EQ(safeFileName(name), safe) << name.toStdString();

  // At most 255 bytes, never half a character.
  EXPECT_EQ(safeFileName(QString(300, u'x')).toUtf8().size(), 255);
  // 127 of them take 254 bytes; one more would pass 255.
  const QString umlauts(200, u'ü');  // two bytes each
  EXPECT_EQ(safeFileName(umlauts), QString(127, u'ü'));
  // 63 of them take 252 bytes, and a cut at 255 would split the next one.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(70);  // four bytes, a surrogate pair each
  EXPECT_EQ(safeFileName(emoji), QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(63));
  // A byte-order mark is a character of the name like any other, also at the start of a cut name.
  const QString marked = QChar(0xFEFF) + QString(300, u'x');
  // The slash is removed before the cut and so uses up no room. The mark takes three bytes, which
  // leaves 252 for the letters: 253 characters.
  EXPECT_EQ(safeFileName(QStringLiteral("/") + marked), marked.left(253));

  // The name of an address is its last component, decoded.
  EXPECT_EQ(safeFileName(QUrl(QStringLiteral("https://cdn.test/attachments/1/2/..%2F..%2Fescape.txt"))), "escape.txt");
  // Cleaning comes after decoding, so an escaped line feed and an escaped direction control are
  // removed like plain ones. Likewise the escaped slashes above do not divide the address but
  // vanish from the decoded name.
  EXPECT_EQ(safeFileName(QUrl(QStringLiteral("https://cdn.test/attachments/1/2/a%0A%E2%80%AEb"))), "ab");
  EXPECT_EQ(safeFileName(QUrl(QStringLiteral("https://cdn.test/attachments/1/2/%2E%2E"))), "attachment");
  EXPECT_EQ(safeFileName(QUrl(QStringLiteral("https://cdn.test/attachments/1/2/"))), "attachment");
  // The query is no part of the name.
  EXPECT_EQ(safeFileName(QUrl(QStringLiteral("https://cdn.test/a/voice%20note.ogg?ex=1"))), "voice note.ogg");
  EXPECT_EQ(safeFileName(QUrl(QStringLiteral("https://cdn.test/a/%EF%BB%BFnote.txt"))),
            QChar(0xFEFF) + QStringLiteral("note.txt"));
}

TEST(MediaTexts, ExtensionsAndQueueNames) {
  // The extension is what follows the last dot, even if that dot comes first, as in ".bashrc"; a
  // trailing dot gives an empty one.
  const std::pair<const char*, const char*> extensions[] = {
      {"voice_note.ogg", "ogg"}, {"archive.tar.gz", "gz"}, {"README", ""}, {"name.", ""}, {".bashrc", "bashrc"}};
  for (const auto& [name, extension] : extensions) EXPECT_EQ(pathExtension(QString::fromLatin1(name)), extension) << name;
  // Each underscore becomes a space of its own, so two in a row give two spaces.
  EXPECT_EQ(spacedFileName(QStringLiteral("my__song_2.mp3")), "my  song 2.mp3");
}

}  // namespace
}  // namespace tarnwick
