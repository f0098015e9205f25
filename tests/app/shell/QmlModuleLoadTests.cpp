/*
 * Loads the module's QML files one by one from the compiled-in resources and fails on whatever
 * goes wrong while a view is built and drawn. moduleQmlFiles supplies the parameters of the
 * QmlModuleFile suite, so a newly added file is tested without an edit here. Singleton files are
 * reached through an import of the module, while the others go through createAndShow with the
 * start properties that QmlStubs has for their file name. The plain tests at the end guard this
 * machinery: the list must hold the main view, and a broken binding must be reported.
 */
#include <memory>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/AppQmlStubs.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// Every QML file compiled into the module, as its resource path.
std::vector<QString> moduleQmlFiles() {
  std::vector<QString> files;
  QDirIterator it(QStringLiteral(":/qt/qml/Tarnwick"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.push_back(it.next());
  // Directory iteration has no promised order; sorting keeps the order of the tests stable.
  std::sort(files.begin(), files.end());
  return files;
}

bool isSingletonFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.readLine().trimmed() == "pragma Singleton";
}

// Creates the view, puts an Item into a window of its own, and lets one frame be drawn, so that
// bindings, layouts and delegates all run once. Any QML warning on the way fails the running test.
void createAndShow(QQmlEngine& engine, const QUrl& url, const QVariantMap& properties) {
  QQmlComponent component(&engine, url);
  // A failed ASSERT returns from this function only, not from the test that called it, so callers
  // should have nothing after the call that relies on success.
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();

  // Declared after `root`, so the window goes first. setParentItem sets only the visual parent,
  // which leaves the item owned by `root`.
  std::unique_ptr<QQuickWindow> ownWindow;
  QQuickWindow* window = qobject_cast<QQuickWindow*>(root.get());
  if (auto* item = qobject_cast<QQuickItem*>(root.get())) {
    ownWindow = std::make_unique<QQuickWindow>();
    ownWindow->resize(800, 600);
    item->setParentItem(ownWindow->contentItem());
    // A size the view sets itself is kept, then its implicit size, then the window's: width 0 with
    // implicit width 320 gives 320, and 0 with 0 gives 800.
    if (item->width() <= 0) item->setWidth(item->implicitWidth() > 0 ? item->implicitWidth() : 800);
    if (item->height() <= 0) item->setHeight(item->implicitHeight() > 0 ? item->implicitHeight() : 600);
    window = ownWindow.get();
  }
  // A root that is neither a window nor an Item has nothing to draw; creating it was the whole
  // check.
  if (!window) return;
  bool drawn = false;
  // Only for this wait: no later frame may write to `drawn`.
  const QMetaObject::Connection firstFrame =
      QObject::connect(window, &QQuickWindow::frameSwapped, window, [&drawn] { drawn = true; });
  window->show();
  // EXPECT rather than ASSERT, so that a timeout still reaches the disconnect below while `drawn`
  // exists.
  EXPECT_TRUE(test::waitUntil([&] { return drawn; })) << "no frame was drawn";
  QObject::disconnect(firstFrame);
  window->hide();
}

class QmlModuleFile : public ::testing::TestWithParam<QString> {};

TEST_P(QmlModuleFile, InstantiatesWithoutWarnings) {
  const QString path = GetParam();
  const QString fileName = QFileInfo(path).fileName();
  // Declared before the engine, so the provided objects outlive it.
  test::AppTestServices services;
  QQmlEngine engine;
  services.provide(engine);

  if (isSingletonFile(path)) {
    // A singleton written in QML is registered only once the module is imported: it is named from
    // QML, as the views name it.
    QQmlComponent user(&engine);
    user.setData("import QtQml\nimport Tarnwick\nQtObject { readonly property QtObject instance: " +
                     QFileInfo(path).baseName().toUtf8() + " }",
                 QUrl(QStringLiteral("qrc:/singleton-user.qml")));
    const std::unique_ptr<QObject> made(user.create());
    ASSERT_TRUE(made) << "the singleton is not registered in the module: " << user.errorString().toStdString();
    EXPECT_NE(made->property("instance").value<QObject*>(), nullptr);
    return;
  }
  // The view is destroyed inside createAndShow, so whatever the stubs parent to `owner` outlives
  // it.
  QObject owner;
  test::QmlStubContext context{owner, engine, services};
  // A file without a stub gets no properties; if it has a required property, creation then fails.
  const QVariantMap properties = test::QmlStubs::find(fileName) ? (*test::QmlStubs::find(fileName))(context) : QVariantMap();
  createAndShow(engine, QUrl(QStringLiteral("qrc") + path), properties);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, QmlModuleFile, ::testing::ValuesIn(moduleQmlFiles()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           // Test names may hold only letters, digits and underscores:
                           // "shell/Main.qml" becomes "shell_Main_qml".
                           QString name = info.param.mid(QStringLiteral(":/qt/qml/Tarnwick/").size());
                           for (QChar& c : name)
                             if (!c.isLetterOrNumber()) c = u'_';
                           return name.toStdString();
                         });

// With a wrong resource folder the list would be empty and the suite above would run nothing
// without failing; this test catches that.
TEST(QmlModule, HoldsTheApplicationsViews) {
  const auto files = moduleQmlFiles();
  EXPECT_NE(std::find(files.begin(), files.end(), QStringLiteral(":/qt/qml/Tarnwick/shell/Main.qml")), files.end());
}

TEST(QmlModule, ABrokenBindingFailsTheLoad) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("Broken.qml")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("import QtQuick\nItem { width: missingObject.width }\n");
  file.close();
  test::AppTestServices services;
  QQmlEngine engine;
  services.provide(engine);
  // The component still compiles and its object is created, so the one expected failure has to
  // come from the binding's warning, whose text names missingObject.
  EXPECT_NONFATAL_FAILURE(createAndShow(engine, QUrl::fromLocalFile(file.fileName()), {}), "missingObject");
}

TEST(QmlModule, MainWindowTakesTheThemesWindowColour) {
  test::AppTestServices services;
  QQmlApplicationEngine engine;
  services.provide(engine);
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")));
  // A failed load leaves no root objects, so the count is checked before first() is called.
  ASSERT_EQ(engine.rootObjects().size(), 1);
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->color(), services.theme.palette()->window);
}

}  // namespace
}  // namespace tarnwick
