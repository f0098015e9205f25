#include "tests/window/MainWindowTest.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>
#include <QWheelEvent>

#include "app/accounts/AccountMeta.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AppBuildInfo.h"
#include "app/core/Keychain.h"
#include "app/core/Preferences.h"
#include "app/shell/EngineSetup.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestKeychain.h"
#include "tests/support/VisualItems.h"
#include "tests/support/WindowFrames.h"

namespace tarnwick::test {

namespace {

QString className(const QObject* object) { return QString::fromLatin1(object->metaObject()->className()); }

// Whether the item is of the QML type (its own file's, "ServerButton", or Qt's, "QQuickListView").
bool isOfType(const QQuickItem* item, const char* typeName) {
  return item->inherits(typeName) || className(item).startsWith(QLatin1String(typeName) + QLatin1String("_QML"));
}

QQuickItem* firstShown(QQuickItem* item, const std::function<bool(const QQuickItem*)>& matches) {
  if (!isShown(item)) return nullptr;
  if (matches(item)) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = firstShown(child, matches)) return found;
  return nullptr;
}

bool isAncestor(const QQuickItem* ancestor, const QQuickItem* item) {
  for (const QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
    if (up == ancestor) return true;
  return false;
}

bool takesPresses(const QQuickItem* item) {
  if (item->acceptedMouseButtons() & Qt::LeftButton) return true;
  const auto handlers = item->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
  return std::any_of(handlers.begin(), handlers.end(), [](const QObject* handler) {
    return handler->inherits("QQuickTapHandler") || handler->inherits("QQuickDragHandler");
  });
}

// The popups declared under the item, in the visual tree (a delegate's too).
void collectPopups(QQuickItem* item, std::vector<QObject*>& popups) {
  for (QObject* child : item->children())
    if (child->inherits("QQuickPopup")) popups.push_back(child);
  for (QQuickItem* child : item->childItems()) collectPopups(child, popups);
}

// The item a press at the point (in window coordinates) goes to: the topmost shown item there that
// takes presses, children above their parent, by z and then in their order. The popup layer itself
// takes a press only while a modal popup is open; otherwise a press beside the open popups goes on
// to the items below.
QQuickItem* pressedItemAt(QQuickItem* item, QPointF point, bool modalPopupOpen) {
  if (!isShown(item)) return nullptr;
  const bool inside = item->contains(item->mapFromScene(point));
  if (item->clip() && !inside) return nullptr;
  auto children = item->childItems();
  std::stable_sort(children.begin(), children.end(), [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (QQuickItem* pressed = pressedItemAt(*child, point, modalPopupOpen)) return pressed;
  if (item->inherits("QQuickOverlay") && !modalPopupOpen) return nullptr;
  return inside && takesPresses(item) ? item : nullptr;
}

}  // namespace

void MainWindowTest::SetUp() {
  ASSERT_TRUE(service.start()) << service.errorString().toStdString();
  const QString base = service.baseURL().toString();
  profile.name = QStringLiteral("window-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  profile.baseURL = service.baseURL();
  profile.gateway = service.gatewayURL();
  profile.cdn = QUrl(base + QStringLiteral("cdn/"));
  // The profile's addresses go where main() puts them, and back after the test.
  addresses.emplace([](ambrell::AmbrellConfig&) {});
  profile.applyAddresses();
}

void MainWindowTest::TearDown() {
  // As main() ends: the engine before the objects its views use, the keychain's writes done.
  engine.reset();
  window = nullptr;
  if (objects) waitForKeychain(objects->keychain);
  objects.reset();
  drainEvents();
}

void MainWindowTest::storeSignedInAccount(const std::vector<std::pair<QString, QVariant>>& preferences) {
  const QString id = QString::fromStdString(service.model().currentUserID());
  {
    Preferences stored(profile.settingsFile());
    const QUrl avatar = profile.cdn->resolved(QUrl(QStringLiteral("embed/avatars/0.png")));
    stored.setValue(AccountSwitcher::META_KEY, encodeAccountList({AccountMeta{id.toStdString(), "0001", "window tester", avatar}}));
    stored.setValue(AccountSwitcher::ACTIVE_KEY, id);
    // An earlier run of this build showed the welcome sheet: it does not cover the window again.
    stored.setValue(QStringLiteral("local.seenOnboarding"), true);
    stored.setValue(QStringLiteral("local.previousBuild"), QString::fromLatin1(build::buildNumber));
    for (const auto& [key, value] : preferences) stored.setValue(key, value);
    stored.sync();
  }
  Keychain keychain(profile.bundleId());
  keychain.save(AccountSwitcher::tokenKeychainKey,
                QJsonDocument(QJsonObject{{id, QStringLiteral("window-token")}}).toJson(QJsonDocument::Compact));
  ASSERT_TRUE(waitForKeychain(keychain)) << "the token was not stored";
}

void MainWindowTest::startSignedIn() {
  storeSignedInAccount();
  launch();
  ASSERT_FALSE(HasFatalFailure());
  waitForFirstChannel();
}

void MainWindowTest::launch() {
  engine = std::make_unique<QQmlApplicationEngine>();
  prepareEngine(*engine);
  auto setup = AppObjects::launchOf(profile, QStringList{QStringLiteral(TARNWICK_MEDIA_MODULE_DIR)});
  // Nothing listens on port 1 of the loopback address: no test reaches the real source-hosting service.
  setup.sourceHosting = QUrl(QStringLiteral("http://127.0.0.1:1"));
  objects = std::make_unique<AppObjects>(std::move(setup));
  QObject::connect(engine.get(), &QQmlApplicationEngine::objectCreationFailed,
                   [](const QUrl& url) { ADD_FAILURE() << "the main window could not be made: " << url.toString().toStdString(); });
  objects->showMainWindow(*engine);
  ASSERT_FALSE(engine->rootObjects().isEmpty());
  window = qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << "the main window never came on screen";
  window->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << "the main window never became active";
}

void MainWindowTest::waitForFirstChannel() {
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frameWhere([this] {
    // The loading screen fades out: the wait is for its last frame, not for the first one it is faint in.
    const auto loading = itemsNamed(window->contentItem(), QStringLiteral("loadingView"));
    const QQuickItem* list = history();
    const bool loadingGone = std::none_of(loading.begin(), loading.end(), [](const QQuickItem* item) { return item->isVisible(); });
    return loadingGone && list && list->property("count").toInt() > 0 &&
           window->findChild<QObject*>(QStringLiteral("applicationMenu"));
  })) << "the window never showed a channel's history past its loading screen";
}

void MainWindowTest::nextFrame() { EXPECT_TRUE(test::nextFrame(window)) << "the window swapped no frame"; }

bool MainWindowTest::frameWhere(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  return test::frameWhere(window, condition, timeout);
}

void MainWindowTest::clickAt(QPointF windowPosition) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, windowPosition.toPoint());
  nextFrame();
}

void MainWindowTest::click(const QQuickItem* item) {
  ASSERT_NE(item, nullptr) << "nothing to click";
  // What moves or fades in (a folder opening, a sheet closing) may still cover the item: the click
  // waits until the item, or what takes presses inside it, is what a press there would reach.
  QPointF centre;
  QQuickItem* pressed = nullptr;
  const bool reachable = frameWhere([&] {
    if (!isShown(item)) return false;
    centre = shownRect(item).center();
    std::vector<QObject*> popups;
    collectPopups(window->contentItem(), popups);
    const bool modal = std::any_of(popups.begin(), popups.end(), [](const QObject* popup) {
      return popup->property("opened").toBool() && popup->property("modal").toBool();
    });
    pressed = pressedItemAt(window->contentItem(), centre, modal);
    return pressed && (pressed == item || isAncestor(item, pressed) || isAncestor(pressed, item));
  });
  ASSERT_TRUE(reachable) << itemPath(item).toStdString() << " is "
                         << (isShown(item) ? "covered by " + itemPath(pressed).toStdString() : std::string("not shown"));
  clickAt(centre);
}

void MainWindowTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window, key, modifiers);
  nextFrame();
}

void MainWindowTest::scroll(const QQuickItem* item, int notches) {
  ASSERT_NE(item, nullptr) << "nothing to scroll";
  const QPointF position = shownRect(item).center();
  QWheelEvent wheel(position, window->mapToGlobal(position), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QGuiApplication::sendEvent(window, &wheel);
  nextFrame();
}

void MainWindowTest::checkView(const std::string& step, QQuickWindow* shown) {
  QQuickWindow* checked = shown ? shown : window;
  ASSERT_NE(checked, nullptr) << step << ": no window";
  test::frameWhere(checked, [checked] { return viewFaults(checked).empty(); }, kSettleTime);
  EXPECT_TRUE(soundView(checked)) << step;
}

void MainWindowTest::checkPixels(const std::string& step, QQuickItem* listView, WindowPicture source) {
  ASSERT_NE(window, nullptr) << step << ": no window";
  frameWhere([&] {
    const QImage picture = windowPicture(window, source);
    return listView ? backgroundMismatch(picture, listView, backgroundBeneath(listView)).count == 0
                    : showsOnlyBackgroundBesideRowsNow(picture, window);
  });
  EXPECT_TRUE(listView ? showsOnlyBackgroundBesideRows(window, listView, source) : showsOnlyBackgroundBesideRows(window, source))
      << step;
}

QQuickItem* MainWindowTest::shownItem(const QString& objectName, const char* typeName, QQuickItem* within) const {
  if (!window) return nullptr;
  return firstShown(within ? within : window->contentItem(), [&](const QQuickItem* item) {
    return item->objectName() == objectName && (!typeName || isOfType(item, typeName));
  });
}

QObject* MainWindowTest::openPopup(const QString& objectName) const {
  if (!window) return nullptr;
  std::vector<QObject*> popups;
  collectPopups(window->contentItem(), popups);
  const auto open = std::find_if(popups.begin(), popups.end(), [&](const QObject* popup) {
    return popup->objectName() == objectName && popup->property("opened").toBool();
  });
  return open == popups.end() ? nullptr : *open;
}

QQuickItem* MainWindowTest::railEntry(const QString& name) const {
  QQuickItem* rail = shownItem(QStringLiteral("serverRail"));
  if (!rail) return nullptr;
  return firstShown(rail, [&](const QQuickItem* item) {
    return (isOfType(item, "ServerButton") || isOfType(item, "ServerFolder")) && item->property("name").toString() == name;
  });
}

QQuickItem* MainWindowTest::channelRow(const QString& title) const {
  QQuickItem* list = channelList();
  if (!list) return nullptr;
  for (const auto& [index, row] : listViewRows(list))
    if (row->property("title").toString() == title) return row;
  return nullptr;
}

}  // namespace tarnwick::test
