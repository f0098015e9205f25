// Which navigations the login view lets load and which pages it believes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/accounts/AccountServices.h"
#include "app/accounts/LoginOrigin.h"
#include "app/accounts/WebViewCoordinator.h"
#include "app/core/Preferences.h"

namespace tarnwick {
namespace {

const QString kLink = QStringLiteral("https://chat.example/login");
const QStringList kCaptcha = {QStringLiteral("hcaptcha.com"), QStringLiteral("captcha.example")};

// An address passes in one of two ways: it is exactly the link, in the main frame or a subframe,
// or it is an https subframe on a captcha host. A query or a fragment already makes the link a
// different address, so /login?next=1 and /login#qr are refused.
TEST(LoginNavigation, OnlyTheLinkAndCaptchaFramesLoad) {
  struct Row {
    const char* url;
    bool mainFrame;
    bool allowed;
  };
  // For captcha frames the port is not compared and the host's case does not matter, but a user
  // name in the address refuses the frame. "evilhcaptcha.com" ends in the right letters and is
  // still refused, because no dot stands before them.
  const Row rows[] = {
      {"https://chat.example/login", true, true},
      {"https://chat.example/login", false, true},
      {"https://chat.example/login?next=1", true, false},
      {"https://chat.example/login#qr", true, false},
      {"https://chat.example/register", true, false},
      {"http://chat.example/login", true, false},
      {"https://captcha.example/frame.html?v=1", false, true},
      {"https://captcha.example/frame.html", true, false},
      {"http://captcha.example/frame.html", false, false},
      // The captcha provider's hosts, and the hosts under them, on a label boundary only.
      {"https://hcaptcha.com/1/api.js", false, true},
      {"https://newassets.hcaptcha.com/captcha/v1/static/hcaptcha.html#frame=checkbox", false, true},
      {"https://a.b.HCAPTCHA.com/x", false, true},
      {"https://hcaptcha.com:8443/x", false, true},
      {"https://evilhcaptcha.com/x", false, false},
      {"https://hcaptcha.com.evil.example/x", false, false},
      {"https://hcaptcha.co/x", false, false},
      {"https://user@newassets.hcaptcha.com/x", false, false},
      {"http://newassets.hcaptcha.com/x", false, false},
      {"wss://newassets.hcaptcha.com/x", false, false},
      {"https://newassets.hcaptcha.com/x", true, false},
      {"https://evil.example/login", true, false},
      {"about:blank", false, false},
      {"", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(navigationAllowed(QUrl(QString::fromLatin1(row.url)), row.mainFrame, kLink, kCaptcha), row.allowed);
  }
  // Without captcha hosts no frame of another host loads; an empty or dotted entry allows nothing.
  EXPECT_FALSE(navigationAllowed(QUrl(QStringLiteral("https://captcha.example/f")), false, kLink, QStringList()));
  // Both entries would match if host endings were compared plainly: every host ends in an empty
  // string, and "a.example" ends in ".example".
  EXPECT_FALSE(navigationAllowed(QUrl(QStringLiteral("https://a.example/f")), false, kLink, {QString(), QStringLiteral(".example")}));
}

TEST(LoginNavigation, TheCaptchaHostsAreASettingWhoseDefaultIsTheProvidersDomain) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("preferences.ini"));
  {
    // This object goes out of scope before the loop opens the same file, so what the loop reads
    // has been through sync() and a new Preferences object.
    Preferences preferences(file);
    EXPECT_EQ(preferences.value(AccountServices::captchaHostsKey).toStringList(), QStringList{QStringLiteral("hcaptcha.com")});
    preferences.setValue(AccountServices::captchaHostsKey, QStringList{QStringLiteral("hcaptcha.com"), QStringLiteral("a.example")});
    preferences.sync();
  }
  // Each pass checks what was stored before it: the first finds the two hosts written above and
  // replaces them with b.example, the second finds b.example alone. Going from two entries to one
  // also shows that nothing of the longer list stays behind.
  for (const QStringList& hosts : {QStringList{QStringLiteral("hcaptcha.com"), QStringLiteral("a.example")},
                                   QStringList{QStringLiteral("b.example")}}) {
    Preferences preferences(file);
    EXPECT_EQ(preferences.value(AccountServices::captchaHostsKey).toStringList(), hosts) << "as read back from the file";
    preferences.setValue(AccountServices::captchaHostsKey, QStringList{QStringLiteral("b.example")});
    preferences.sync();
  }
}

TEST(LoginNavigation, TheLoginSiteIsItsSchemeHostAndPort) {
  struct Row {
    const char* login;
    const char* page;
    bool same;
  };
  const Row rows[] = {
      {"https://chat.example/login", "https://chat.example/app", true},
      {"https://chat.example/login", "https://chat.example:8443/login", false},
      {"https://chat.example/login", "http://chat.example/login", false},
      {"https://chat.example/login", "https://other.example/login", false},
      {"http://chat.example/login", "http://chat.example/login", false},
      {"http://127.0.0.1:4100/login", "http://127.0.0.1:4100/login", true},
      {"http://127.0.0.1:4100/login", "http://127.0.0.1:4101/login", false},
      {"https://chat.example/login", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.login) + " " + row.page);
    EXPECT_EQ(isOnLoginOrigin(QUrl(QString::fromLatin1(row.page)), QUrl(QString::fromLatin1(row.login))), row.same);
  }
}

TEST(LoginCoordinator, BelievesOnlyTheLoginSite) {
  WebViewModel model(kLink);
  // Declared after the model it is given a pointer to, so it is destroyed first.
  WebViewCoordinator coordinator;
  coordinator.setModel(&model);
  coordinator.setLoginAddress(QUrl(kLink));

  // A token message carries no address, so the page address set last decides whether it is
  // believed. finished() brings its own address and is judged by that one.
  coordinator.setPageURL(QUrl(QStringLiteral("https://evil.example/login")));
  coordinator.tokenMessage(QStringLiteral("stolen"));
  coordinator.finished(QUrl(QStringLiteral("https://evil.example/login")), QStringLiteral("Evil"));
  EXPECT_EQ(model.token(), std::nullopt);
  EXPECT_EQ(model.link(), kLink);

  coordinator.setPageURL(QUrl(kLink));
  coordinator.tokenMessage(QStringLiteral("abc"));
  EXPECT_EQ(model.token(), ambrell::Secret("abc"));
  // The finished page is not the login address, but it shares scheme, host and port with it, which
  // is enough for the model to take over its address and title.
  coordinator.finished(QUrl(QStringLiteral("https://chat.example/app")), QStringLiteral("Chat"));
  EXPECT_EQ(model.link(), "https://chat.example/app");
  EXPECT_EQ(model.pageTitle(), "Chat");
  EXPECT_TRUE(model.didFinishLoading());
  // The page moved on: the new address is the one that may load.
  EXPECT_TRUE(coordinator.allow(QUrl(QStringLiteral("https://chat.example/app")), true));
  EXPECT_FALSE(coordinator.allow(QUrl(kLink), true));
}

}  // namespace
}  // namespace tarnwick
