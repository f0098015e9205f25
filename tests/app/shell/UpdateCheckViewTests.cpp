/*
 * Drives the update check through its QML views: triggering the menu item starts a check, and the
 * result window shows how it ended. Both are created in one QML engine, with the application's
 * GitHub client pointed at the service double. The tests script a reply, trigger the item, wait
 * for the window or for the item to be enabled again, and then read properties of named children.
 */
#include <memory>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "tests/app/onboarding/GitHubFixture.h"
#include "tests/support/AppQuickScene.h"
#include "tests/support/LinkCatcher.h"

namespace tarnwick {
namespace {

using fakeservice::HttpReply;

// The menu item and the result window over the application's updater model, whose client asks the
// service double.
class UpdateCheckViews : public test::GitHubFixture {
 protected:
  // The base URL has to be set before a test triggers a check, or the request would not go to the
  // double. The dialog is created from its own component because the scene holds just the menu
  // item; a failed load gives null and stops with the component's error text.
  void SetUp() override {
    GitHubFixture::SetUp();
    scene = std::make_unique<test::AppQuickScene>("import Tarnwick\nCheckForUpdatesView {}");
    scene->services().gitHub.setBaseURL(service.baseURL());
    QQmlComponent component(&scene->engine(), QUrl("qrc:/qt/qml/Tarnwick/shell/UpdateResultDialog.qml"));
    dialog.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_NE(dialog, nullptr) << component.errorString().toStdString();
  }

  // The scene's QML has CheckForUpdatesView as its root, so the root object is the menu item
  // itself.
  QObject* menuItem() const { return scene->root(); }
  bool enabled() const { return menuItem()->property("enabled").toBool(); }
  QObject* dialogChild(const char* name) const { return dialog->findChild<QObject*>(name); }

  std::unique_ptr<test::AppQuickScene> scene;
  // Declared after the scene, so the window is destroyed before the engine it was created in.
  std::unique_ptr<QQuickWindow> dialog;
};

TEST_F(UpdateCheckViews, TheMenuItemStartsOneCheckPerChoiceAndIsDisabledWhileItRuns) {
  HttpReply slow = answer(200, release("v0.2.0"));
  slow.delay = std::chrono::milliseconds(50);
  script(latestPath, slow);
  EXPECT_EQ(menuItem()->property("text").toString(), "Check for Updates…");
  ASSERT_TRUE(enabled());
  EXPECT_FALSE(dialog->isVisible());

  // Emits the item's signal by name, which stands in for a person choosing it.
  QMetaObject::invokeMethod(menuItem(), "triggered");
  EXPECT_FALSE(enabled());
  ASSERT_TRUE(test::waitUntil([&] { return enabled(); }));
  EXPECT_EQ(service.rest().requests().size(), 1u);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialogChild("dialogTitle")->property("text").toString(), "A new version of Tarnwick is available");

  QMetaObject::invokeMethod(menuItem(), "triggered");
  // The request count alone would reach two while the check still runs; with the enabled state the
  // wait lasts until it has ended.
  ASSERT_TRUE(test::waitUntil([&] { return service.rest().requests().size() == 2 && enabled(); }));
}

TEST_F(UpdateCheckViews, TheResultWindowOpensANewerReleasesPageOnlyWhenItIsAWebPage) {
  // Has to exist before the button is clicked, as it collects the addresses that are opened.
  test::LinkCatcher links;
  script(latestPath, answer(200, release("v0.2.0")));
  QMetaObject::invokeMethod(menuItem(), "triggered");
  ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible(); }));
  QObject* viewRelease = dialogChild("viewReleaseButton");
  ASSERT_TRUE(viewRelease->property("visible").toBool());
  QMetaObject::invokeMethod(viewRelease, "clicked");
  EXPECT_EQ(links.opened, (std::vector<QUrl>{QUrl("https://github.com/TarnwickApp/Tarnwick/releases/tag/v0.2.0")}));
  // The click also closes the window, so the next wait for it to be visible is about the second
  // result.
  EXPECT_FALSE(dialog->isVisible());

  boost::json::object elsewhere = boost::json::parse(release("v0.3.0")).as_object();
  elsewhere["html_url"] = "javascript:alert(1)";
  service.rest().clearScripts();
  script(latestPath, answer(200, boost::json::serialize(elsewhere)));
  QMetaObject::invokeMethod(menuItem(), "triggered");
  ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible(); }));
  EXPECT_FALSE(viewRelease->property("visible").toBool());
  // Still the one link from the first release.
  EXPECT_EQ(links.opened.size(), 1u);
}

TEST_F(UpdateCheckViews, AFailedCheckSaysSoAndNeverUpToDate) {
  // The status is 200 but the body is not JSON, so success has to be judged by the content and not
  // by the status.
  script(latestPath, answer(200, "<html>rate limited</html>"));
  QMetaObject::invokeMethod(menuItem(), "triggered");
  ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible(); }));
  EXPECT_EQ(dialogChild("dialogTitle")->property("text").toString(), "The update check failed");
  EXPECT_FALSE(dialogChild("viewReleaseButton")->property("visible").toBool());
}

}  // namespace
}  // namespace tarnwick
