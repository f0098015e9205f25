/*
 * Checks how command-line arguments become an AppProfile or a refusal message, and what a profile
 * then decides: its storage names, directories, bundle identifier and library addresses. The tests
 * go through parse(), whose variant holds either the profile or the message. Applying a profile's
 * addresses changes what AmbrellConfig::default_() returns from then on, so the test that does it
 * holds a ConfigOverride meanwhile.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "app/core/AppProfile.h"
#include "tests/support/ConfigOverride.h"

namespace tarnwick {
namespace {

// Puts a program name in front, where a real argument list has one. The list is taken by value, so
// the caller's own stays as it was for the failure messages.
std::variant<AppProfile, QString> parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("tarnwick"));
  return AppProfile::fromArguments(arguments);
}

TEST(AppProfile, ReadsTheProfileAndItsAddresses) {
  const auto parsed = parse({"--profile", "demo", "--base-url", "http://127.0.0.1:8081", "--gateway",
                             "ws://127.0.0.1:8080/", "--cdn", "http://127.0.0.1:8081/cdn"});
  // The streamed std::get runs only when the assertion fails; on a parsed profile it would throw,
  // since the variant then holds no QString.
  ASSERT_TRUE(std::holds_alternative<AppProfile>(parsed)) << std::get<QString>(parsed).toStdString();
  const auto& profile = std::get<AppProfile>(parsed);
  EXPECT_EQ(profile.name, QStringLiteral("demo"));
  EXPECT_EQ(profile.baseURL, QUrl(QStringLiteral("http://127.0.0.1:8081")));
  EXPECT_EQ(profile.gateway, QUrl(QStringLiteral("ws://127.0.0.1:8080/")));
  EXPECT_EQ(profile.cdn, QUrl(QStringLiteral("http://127.0.0.1:8081/cdn")));

  const auto standard = std::get<AppProfile>(parse({}));
  EXPECT_TRUE(standard.isDefault());
  // Each address is an optional, so this tests that none was given, which differs from an empty
  // URL.
  EXPECT_FALSE(standard.baseURL || standard.gateway || standard.cdn);
}

TEST(AppProfile, RefusesWhatItCannotUse) {
  // `reason` is a fragment that the message must contain, which tells apart refusals with similar
  // input: a final --profile "needs a value", while --profile followed by an empty string has a
  // value that is no valid profile name.
  struct Case {
    QStringList arguments;
    const char* reason;
  } cases[] = {
      // The default profile always talks to the service, so its stored tokens go nowhere else.
      {{"--base-url", "http://127.0.0.1:1"}, "only with --profile"},
      {{"--gateway", "ws://127.0.0.1:1"}, "only with --profile"},
      {{"--cdn", "http://127.0.0.1:1"}, "only with --profile"},
      {{"--profile"}, "needs a value"},
      {{"--profile", "demo", "--cdn"}, "needs a value"},
      {{"--profile", "../home"}, "profile name"},
      {{"--profile", "-x"}, "profile name"},
      {{"--profile", ""}, "profile name"},
      {{"--profile", QString(65, u'a')}, "profile name"},
      {{"--profile", "demo", "--base-url", "ftp://127.0.0.1"}, "http or https"},
      {{"--profile", "demo", "--gateway", "http://127.0.0.1"}, "ws or wss"},
      {{"--profile", "demo", "--base-url", "http:///nohost"}, "http or https"},
      {{"--profile", "demo", "--gateway", "ws://127.0.0.1/?v=1"}, "without a query"},
      {{"--profile", "demo", "--base-url", "http://user:pw@127.0.0.1/"}, "without a query"},
      {{"--verbose", "1"}, "unknown option --verbose"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.arguments.join(u' ').toStdString();
    EXPECT_TRUE(std::get<QString>(parsed).contains(QLatin1String(c.reason)))
        << c.arguments.join(u' ').toStdString() << ": " << std::get<QString>(parsed).toStdString();
  }
}

TEST(AppProfile, KeepsEverythingItStoresApartFromTheDefaultProfile) {
  const auto standard = std::get<AppProfile>(parse({}));
  const auto demo = std::get<AppProfile>(parse({"--profile", "demo"}));
  EXPECT_EQ(standard.storageName(), QStringLiteral("tarnwick"));
  EXPECT_EQ(demo.storageName(), QStringLiteral("tarnwick-demo"));
  // Both settings files sit in a folder of the same name and differ by file name, which follows
  // storageName().
  EXPECT_TRUE(standard.settingsFile().endsWith(QLatin1String("/tarnwick/tarnwick.ini")));
  EXPECT_TRUE(demo.settingsFile().endsWith(QLatin1String("/tarnwick/tarnwick-demo.ini")));
  EXPECT_NE(standard.cacheDir(), demo.cacheDir());
  EXPECT_NE(standard.dataDir(), demo.dataDir());
  // The keychain entries are scoped by the bundle identifier.
  EXPECT_EQ(demo.bundleId(), standard.bundleId() + QStringLiteral(".demo"));
}

TEST(AppProfile, PointsTheLibrariesAtItsAddresses) {
  // Changes nothing itself. It is held so that the addresses applied below last no longer than
  // this test.
  test::ConfigOverride restore([](ambrell::AmbrellConfig&) {});
  std::get<AppProfile>(parse({"--profile", "demo", "--base-url", "http://127.0.0.1:8081", "--gateway",
                              "ws://127.0.0.1:8080/", "--cdn", "http://127.0.0.1:8081/cdn"}))
      .applyAddresses();
  const auto config = ambrell::AmbrellConfig::default_();
  // Base and CDN addresses were given without a final slash and gain one, so "/cdn" becomes
  // "/cdn/". The gateway address already ended in a slash and is unchanged.
  EXPECT_EQ(config.baseURL, QUrl(QStringLiteral("http://127.0.0.1:8081/")));
  EXPECT_EQ(config.restBase(), QUrl(QStringLiteral("http://127.0.0.1:8081/api/v9")));
  EXPECT_EQ(config.gatewayEndpoint, "ws://127.0.0.1:8080/");
  EXPECT_EQ(config.cdnURL, "http://127.0.0.1:8081/cdn/");

  // A named profile without addresses, like the default one, talks to the service.
  std::get<AppProfile>(parse({"--profile", "other"})).applyAddresses();
  // The demo addresses are still in force when the second profile is applied, so equality with the
  // built-in values shows that absent addresses reset the configuration instead of leaving the
  // previous ones.
  const auto builtIn = ambrell::AmbrellConfig::builtIn();
  EXPECT_EQ(ambrell::AmbrellConfig::default_().baseURL, builtIn.baseURL);
  EXPECT_EQ(ambrell::AmbrellConfig::default_().gatewayEndpoint, builtIn.gatewayEndpoint);
  EXPECT_EQ(ambrell::AmbrellConfig::default_().cdnURL, builtIn.cdnURL);
}

}  // namespace
}  // namespace tarnwick
