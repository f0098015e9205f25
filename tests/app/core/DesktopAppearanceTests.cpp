// The desktop's colour scheme, read from a small desktop portal of the test's own on a session bus of
// its own (no other test may see a portal that says "dark").
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/DesktopAppearance.h"
#include "app/core/Preferences.h"
#include "app/core/Theme.h"
#include "tests/app/shell/PlatformPalette.h"
#include "tests/app/shell/PrivateSession.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using Scheme = DesktopAppearance::ColorScheme;

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The desktop portal's settings, as far as the colour scheme goes, on a connection of its own. Its
// answer to Read is the value wrapped in a second variant, as the portal's first version sends it,
// when `wrapTwice`.
class FakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  FakePortal() : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"))) {}
  ~FakePortal() override {
    bus_.unregisterObject(kPath);
    bus_.unregisterService(kService);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
  }

  bool start() {
    return bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) && bus_.registerService(kService);
  }

  void announce(const QString& settingNamespace, const QString& key, const QVariant& value) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << settingNamespace << key << QVariant::fromValue(QDBusVariant(value));
    bus_.send(signal);
  }

  QVariant colorScheme{uint(1)};
  bool wrapTwice = false;
  int reads = 0;

 public Q_SLOTS:
  QDBusVariant Read(const QString& settingNamespace, const QString& key) {
    ++reads;
    if (settingNamespace != "org.freedesktop.appearance" || key != "color-scheme") {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
      return {};
    }
    return wrapTwice ? QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme))) : QDBusVariant(colorScheme);
  }

 private:
  QDBusConnection bus_;
};

using test::PlatformPalette;

Scheme answeredScheme(DesktopAppearance& desktop) {
  EXPECT_TRUE(test::waitUntil([&] { return desktop.answered(); }));
  return desktop.colorScheme();
}

TEST(DesktopAppearance, ReadsAndFollowsThePortalsColourScheme) {
  EXPECT_TRUE(test::runInPrivateSession(QStringLiteral("DesktopAppearance.DISABLED_InItsOwnSession"), test::SecretService::none));
}

TEST(DesktopAppearance, DISABLED_InItsOwnSession) {
  REQUIRE_PRIVATE_SESSION();
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
  const PlatformPalette light(QColor(0xf4, 0xf4, 0xf4));
  QTemporaryDir folder;
  Preferences preferences(folder.filePath(QStringLiteral("p.ini")));

  // No portal: no preference, and "System" is the palette's lightness. Made before anything else of
  // the bus is used, as at the application's start, it still follows a portal that comes later.
  DesktopAppearance early;
  EXPECT_EQ(answeredScheme(early), Scheme::noPreference);
  {
    Theme theme(preferences);
    theme.followDesktop(early);
    EXPECT_FALSE(theme.palette()->dark());
  }

  FakePortal portal;
  ASSERT_TRUE(portal.start());
  ASSERT_TRUE(test::waitUntil([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value(); }));

  // Each answer the portal may give at start, with "System" on a light palette.
  const struct {
    const char* name;
    QVariant value;
    bool wrapTwice;
    Scheme scheme;
  } answers[] = {
      {"dark", uint(1), false, Scheme::dark},
      {"dark, wrapped twice", uint(1), true, Scheme::dark},
      {"light", uint(2), false, Scheme::light},
      {"no preference", uint(0), false, Scheme::noPreference},
      {"an unknown value", uint(7), false, Scheme::noPreference},
      {"text", QStringLiteral("dark"), false, Scheme::noPreference},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    portal.colorScheme = answer.value;
    portal.wrapTwice = answer.wrapTwice;
    DesktopAppearance desktop;
    EXPECT_EQ(answeredScheme(desktop), answer.scheme);
    Theme theme(preferences);
    theme.followDesktop(desktop);
    EXPECT_EQ(theme.palette()->dark(), answer.scheme == Scheme::dark);
    EXPECT_EQ(theme.systemPalette()->dark(), answer.scheme == Scheme::dark);
  }

  // A desktop that starts dark, then changes while the application runs; a forced theme stays forced.
  portal.colorScheme = uint(1);
  portal.wrapTwice = false;
  DesktopAppearance desktop;
  ASSERT_EQ(answeredScheme(desktop), Scheme::dark);
  Theme theme(preferences);
  theme.followDesktop(desktop);
  ASSERT_TRUE(theme.palette()->dark());
  preferences.setTheme(QStringLiteral("light"));
  EXPECT_FALSE(theme.palette()->dark());
  EXPECT_TRUE(theme.systemPalette()->dark()) << "the login screen follows the desktop";
  preferences.setTheme(QStringLiteral("system"));
  EXPECT_TRUE(theme.palette()->dark());

  portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(2));
  ASSERT_TRUE(test::waitUntil([&] { return desktop.colorScheme() == Scheme::light; }));
  EXPECT_FALSE(theme.palette()->dark());
  EXPECT_TRUE(test::waitUntil([&] { return early.colorScheme() == Scheme::light; }));

  // Another setting changes nothing; "no preference" gives the palette its say again.
  portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), uint(1));
  portal.announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), uint(1));
  portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(1));
  ASSERT_TRUE(test::waitUntil([&] { return desktop.colorScheme() == Scheme::dark; }));
  EXPECT_TRUE(theme.palette()->dark());
  {
    const PlatformPalette darkPalette(QColor(0x18, 0x18, 0x18));
    portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(2));
    ASSERT_TRUE(test::waitUntil([&] { return desktop.colorScheme() == Scheme::light; }));
    EXPECT_FALSE(theme.palette()->dark()) << "the desktop's light over a dark palette";
    portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(0));
    ASSERT_TRUE(test::waitUntil([&] { return desktop.colorScheme() == Scheme::noPreference; }));
    EXPECT_TRUE(theme.palette()->dark()) << "no preference: the palette's";
  }
  EXPECT_FALSE(theme.palette()->dark());
}

}  // namespace
}  // namespace tarnwick

#include "DesktopAppearanceTests.moc"
