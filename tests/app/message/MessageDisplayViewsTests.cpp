/*
 * Creates the Markdown text and the badge from QML source, without a window, and reads back their
 * properties. The fixture gives the services to the engine first, then make() compiles a snippet
 * and hands the object to the test. Links are checked by sending the view's linkActivated signal
 * while LinkCatcher stands in for the desktop, so no browser is started.
 */
#include <memory>

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

#include "tests/support/AppTestServices.h"

namespace tarnwick {
namespace {

// Takes the desktop's opening of links of every scheme the test uses, for as long as it lives.
class LinkCatcher : public QObject {
  Q_OBJECT

 public:
  // One list serves both constructor and destructor, so every scheme that is taken is also given
  // back. A link of a scheme missing here would reach the real desktop.
  static constexpr const char* schemes[] = {"http", "https", "mailto", "file", "javascript"};
  LinkCatcher() {
    // The handler is called by its name through the meta-object, which is why open has to be a
    // slot and the class needs Q_OBJECT.
    for (const char* scheme : schemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~LinkCatcher() override {
    for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

  std::vector<QUrl> opened;

 public Q_SLOTS:
  void open(const QUrl& url) { opened.push_back(url); }
};

class MessageDisplayViews : public ::testing::Test {
 protected:
  // Puts the imports in front of the snippet and creates it at once; the caller owns the result. A
  // failure yields null and is reported with the QML errors, but a function that returns a value
  // can't use ASSERT, so callers must check the pointer themselves.
  std::unique_ptr<QObject> make(const QByteArray& qml) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Tarnwick\n" + qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
  }

  // Asks the text item for its characters from 0 to its length, which gives the text as displayed,
  // without the markup behind it.
  static QString shownText(QObject* edit) {
    QString text;
    QMetaObject::invokeMethod(edit, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                              Q_ARG(int, edit->property("length").toInt()));
    return text;
  }

  void SetUp() override { services.provide(engine); }

  // Declared before the engine, hence destroyed after it: QML objects that the engine still holds
  // can use the services until the end.
  test::AppTestServices services;
  QQmlEngine engine;
};

TEST_F(MessageDisplayViews, MarkdownTextShowsTheConvertedTextAndOpensOnlySafeLinks) {
  LinkCatcher catcher;

  // Three rules in one text: the raw img tag stays visible as typed, the javascript link is
  // reduced to its label "l", and the https link keeps its label "w".
  auto view = make(R"qml(MarkdownText { width: 300; markdown: "**a** <img src=\"http://x.test/i.png\"> [l](javascript:x) [w](https://w.test/)" })qml");
  ASSERT_TRUE(view);
  EXPECT_EQ(shownText(view.get()), QStringLiteral("a <img src=\"http://x.test/i.png\"> l w"));
  EXPECT_TRUE(view->property("readOnly").toBool());
  EXPECT_TRUE(view->property("selectByMouse").toBool());

  // Sends the signal directly, without a click, so that addresses the view would not have turned
  // into links are tried too. Of the three, the https one alone may arrive at the catcher.
  QMetaObject::invokeMethod(view.get(), "linkActivated", Q_ARG(QString, QStringLiteral("https://w.test/")));
  QMetaObject::invokeMethod(view.get(), "linkActivated", Q_ARG(QString, QStringLiteral("javascript:alert(1)")));
  QMetaObject::invokeMethod(view.get(), "linkActivated", Q_ARG(QString, QStringLiteral("file:///etc/passwd")));
  ASSERT_EQ(catcher.opened.size(), 1u);
  EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://w.test/")));
}

TEST_F(MessageDisplayViews, MarkdownTextShowsTemplateValuesAsTyped) {
  auto view = make(R"qml(MarkdownText { width: 300; templateKey: "Replying to **%@**"; templateValues: ["**x** [a](http://b.test)"] })qml");
  ASSERT_TRUE(view);
  EXPECT_EQ(shownText(view.get()), QStringLiteral("Replying to **x** [a](http://b.test)"));
  // The span at the start shows that template values go through the conversion that preserves
  // whitespace.
  EXPECT_TRUE(view->property("convertedHtml").toString().startsWith(QLatin1String("<span style=\"white-space:pre-wrap\">Replying to <b>")));
}

TEST_F(MessageDisplayViews, NonUserBadgeReadsWebhookWhateverTheFlags) {
  struct Case {
    const char* properties;
    bool checkmark;
    const char* text;
  };
  const Case cases[] = {
      {"", false, "BOT"},
      {"flags: 65536", true, "BOT"},
      {"flags: 65536; isWebhook: true", true, "WEBHOOK"},
      {"flags: 1; isWebhook: true", false, "WEBHOOK"},
  };
  // The badge shows its text in capitals, unlike the "Bot" and "Webhook" keys it is made from. The
  // checkmark's visibility is read from its parent item, and the height must be 15 in every row.
  for (const Case& c : cases) {
    auto badge = make(QByteArray("NonUserBadge { ") + c.properties + " }");
    ASSERT_TRUE(badge);
    auto* text = badge->findChild<QObject*>(QStringLiteral("badgeText"));
    auto* checkmark = badge->findChild<QQuickItem*>(QStringLiteral("badgeCheckmark"));
    ASSERT_TRUE(text && checkmark);
    EXPECT_EQ(text->property("text").toString().toStdString(), c.text) << c.properties;
    EXPECT_EQ(checkmark->parentItem()->isVisible(), c.checkmark) << c.properties;
    EXPECT_EQ(qobject_cast<QQuickItem*>(badge.get())->height(), 15);
  }
}

}  // namespace
}  // namespace tarnwick

#include "MessageDisplayViewsTests.moc"
