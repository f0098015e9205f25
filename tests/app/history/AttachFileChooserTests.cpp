// Which file chooser the attach button opens: the desktop's through a portal that answers on the
// session bus, Qt's own QML dialog where none answers, and none where that dialog cannot be made.
#include <memory>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/history/AttachFileChooser.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

using Choice = AttachFileChooser::Choice;

// The file chooser part of a desktop portal, on the tests' own session bus under a name of this
// process alone (test processes share the bus).
class PortalFileChooser : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
  Q_PROPERTY(uint version READ version)

 public:
  uint version() const { return 3; }
};

QString unownedBusName() {
  return QStringLiteral("app.tarnwick.test.NoPortal%1").arg(QCoreApplication::applicationPid());
}

// The chooser as the composer makes it (beside Qt's dialogs), in `engine`, asking the portal at `service`.
std::unique_ptr<AttachFileChooser> makeChooser(QQmlEngine& engine, const QString& service) {
  QQmlComponent component(&engine);
  component.setData("import QtQuick.Dialogs\nimport Tarnwick\nAttachFileChooser {}\n", QUrl());
  std::unique_ptr<AttachFileChooser> chooser(qobject_cast<AttachFileChooser*>(component.create()));
  if (!chooser) {
    ADD_FAILURE() << component.errorString().toStdString();
    return nullptr;
  }
  chooser->setPortalService(service);
  return chooser;
}

// Picks, and returns what the first `picked` said.
std::optional<Choice> pick(AttachFileChooser& chooser) {
  QSignalSpy picked(&chooser, &AttachFileChooser::picked);
  chooser.pick();
  if (!test::waitUntil([&] { return !picked.isEmpty(); })) return std::nullopt;
  return picked.first().first().value<Choice>();
}

TEST(AttachFileChooser, TakesTheDesktopsChooserWhereAPortalAnswers) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(bus.isConnected()) << "the tests run on a session bus of their own";
  const QString service = QStringLiteral("app.tarnwick.test.Portal%1").arg(QCoreApplication::applicationPid());
  PortalFileChooser portal;
  ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                 QDBusConnection::ExportAllProperties));
  ASSERT_TRUE(bus.registerService(service));
  QQmlEngine engine;
  auto chooser = makeChooser(engine, service);
  ASSERT_NE(chooser, nullptr);

  EXPECT_EQ(pick(*chooser), Choice::Desktop);
  EXPECT_EQ(chooser->choice(), Choice::Desktop);
  bus.unregisterService(service);
  bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
}

TEST(AttachFileChooser, TakesQtsDialogWhereNoPortalAnswersAndKeepsItsChoice) {
  QQmlEngine engine;
  auto chooser = makeChooser(engine, unownedBusName());
  ASSERT_NE(chooser, nullptr);

  EXPECT_EQ(pick(*chooser), Choice::QtDialog);
  // Decided once: the next click opens the same chooser at once.
  QSignalSpy picked(chooser.get(), &AttachFileChooser::picked);
  chooser->pick();
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked.first().first().value<Choice>(), Choice::QtDialog);
}

// Where Qt's dialog modules are not found (the engine's import path leads nowhere once the chooser
// is made), the button has no chooser to open, and opens none.
TEST(AttachFileChooser, TakesNoneWhereQtsDialogCannotBeMade) {
  QQmlEngine engine;
  auto chooser = makeChooser(engine, unownedBusName());
  ASSERT_NE(chooser, nullptr);
  QTemporaryDir empty;
  engine.setImportPathList({empty.path()});

  EXPECT_EQ(pick(*chooser), Choice::None);
}

}  // namespace
}  // namespace tarnwick

#include "AttachFileChooserTests.moc"
