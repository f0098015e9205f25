/*
 * Compares complete image addresses, built from hashes, ids, formats and optional sizes, with
 * literal strings. The table calls the builders directly, and one loop renders each QUrl as
 * encoded text before comparing.
 */
#include <gtest/gtest.h>

#include "AmbrellCore/cdn/CDNAddresses.h"

using namespace ambrell;

namespace {

// FullyEncoded keeps escapes such as %20 visible; the default form of toString would show a space
// instead.
std::string text(const QUrl& url) { return url.toString(QUrl::FullyEncoded).toStdString(); }

TEST(CDNAddresses, BuildExactAddresses) {
  // Slashes inside a hash become %2F, so "x/../y" stays one path segment. The size query appears
  // just when a size is passed, and jpeg gives the extension jpg. Default avatars for 0001 and
  // 9999 match the remainders by five, 1 and 4, while empty or non-numeric ids give 0.
  const struct {
    QUrl url;
    const char* expected;
  } cases[] = {
      {avatarURL("abc", "123", AssetFormat::png), "https://cdn.discordapp.com/avatars/123/abc.png"},
      {avatarURL("a_abc", "123", AssetFormat::gif, 160), "https://cdn.discordapp.com/avatars/123/a_abc.gif?size=160"},
      {avatarURL("abc", "123", AssetFormat::jpeg, 64), "https://cdn.discordapp.com/avatars/123/abc.jpg?size=64"},
      {bannerURL("b1", "123", AssetFormat::png, 600), "https://cdn.discordapp.com/banners/123/b1.png?size=600"},
      {guildIconURL("a_f00", "838746714931331081", AssetFormat::webp, 240),
       "https://cdn.discordapp.com/icons/838746714931331081/a_f00.webp?size=240"},
      {avatarURL("x/../y", "1 2", AssetFormat::webp), "https://cdn.discordapp.com/avatars/1%202/x%2F..%2Fy.webp"},
      {stickerPackBannerURL("777", AssetFormat::webp, 1024),
       "https://cdn.discordapp.com/app-assets/710982414301790216/store/777.webp?size=1024"},
      {stickerPackBannerURL("777", AssetFormat::png), "https://cdn.discordapp.com/app-assets/710982414301790216/store/777.png"},
      {defaultAvatar("0001"), "https://cdn.discordapp.com/embed/avatars/1.png"},
      {defaultAvatar("9999"), "https://cdn.discordapp.com/embed/avatars/4.png"},
      {defaultAvatar("0"), "https://cdn.discordapp.com/embed/avatars/0.png"},
      {defaultAvatar("abc"), "https://cdn.discordapp.com/embed/avatars/0.png"},
      {defaultAvatar(""), "https://cdn.discordapp.com/embed/avatars/0.png"},
  };
  for (const auto& [url, expected] : cases) {
    EXPECT_EQ(text(url), expected);
  }
}

}  // namespace
