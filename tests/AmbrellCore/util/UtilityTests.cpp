/*
 * Covers four small independent helpers: the MIME type from a file name, random strings, lookup
 * and removal by id in a vector, and adding query items to a URL. The tests share no state, and
 * each calls its helper directly with literal input.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AmbrellCore/util/Identified.h"
#include "AmbrellCore/util/MimeType.h"
#include "AmbrellCore/util/RandomString.h"
#include "AmbrellCore/util/URLQuery.h"

using namespace ambrell;

namespace {

TEST(MimeType, UsesOnlyTheLastSuffix) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"a.tar.gz", "application/gzip"},
      {"x.PNG", "image/png"},
      {"photo.jpeg", "image/jpeg"},
      {"notes.txt", "text/plain"},
      {"README", "application/octet-stream"},
      {"archive.unknownsuffixzz", "application/octet-stream"},
      {"", "application/octet-stream"},
      {"trailingdot.", "application/octet-stream"},
  };
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(mimeType(QString::fromUtf8(name)).toStdString(), type);
  }
}

TEST(RandomString, HasTheLengthAndAlphabet) {
  EXPECT_EQ(randomString(0), "");
  const std::string text = randomString(4000);
  ASSERT_EQ(text.size(), 4000u);
  std::set<char> seen(text.begin(), text.end());
  // The cast matters because std::isalnum is undefined for negative values, which a plain char may
  // hold.
  for (const char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  // With 4000 draws from 62 characters each is expected about 64 times, so a bound of 55 leaves
  // ample slack against chance failures.
  EXPECT_GT(seen.size(), 55u) << "every one of the 62 characters is drawn";
  EXPECT_NE(randomString(16), randomString(16));
}

// The value tells rows with equal ids apart, so the test can see which rows remain and in what
// order.
struct Row {
  std::string id;
  int value;
};

TEST(Identified, FirstIndexAndRemoveAll) {
  std::vector<Row> rows{{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}};
  EXPECT_EQ(firstIndex(rows, "a"), 0u);
  EXPECT_EQ(firstIndex(rows, "c"), 3u);
  EXPECT_EQ(firstIndex(rows, "z"), std::nullopt);
  removeAll(rows, "a");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value, 2);
  EXPECT_EQ(rows[1].value, 4);
  removeAll(rows, "z");
  EXPECT_EQ(rows.size(), 2u);
}

TEST(URLQuery, AppendsAfterExistingItems) {
  const QUrl base("https://media.example/a.png?format=webp");
  // The existing format item stays and the new one follows it; appending does not replace an item
  // of the same name.
  EXPECT_EQ(appendingQueryItems(base, {{"format", "png"}}).toString(),
            "https://media.example/a.png?format=webp&format=png");
  EXPECT_EQ(setSize(QUrl("https://media.example/a.png"), 40, 30).toString(),
            "https://media.example/a.png?width=40&height=30");
  EXPECT_EQ(appendingQueryItems(QUrl("https://media.example/s"), {{"q", "a+b c"}}).toString(QUrl::FullyEncoded),
            "https://media.example/s?q=a%2Bb%20c");
  // With one dimension missing the URL comes back unchanged, without a lone width or height.
  EXPECT_EQ(setSize(base, 40, std::nullopt), base);
  EXPECT_EQ(setSize(base, std::nullopt, 30), base);
}

}  // namespace
