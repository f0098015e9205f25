/*
 * Builds a DialogView from inline QML, once without and once with a description, and measures the
 * result. The description decides the title's alignment and whether the description item is
 * visible, while the width of 440 and the margins of 16 stay the same. A deliberately narrow child
 * shows that content is neither stretched nor centred.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include "tests/support/AppTestServices.h"

namespace tarnwick {
namespace {

// The caller owns the returned item. It is null when the QML fails to compile, with the
// component's errors in the failure message, so callers assert on it before use.
std::unique_ptr<QQuickItem> makeDialog(QQmlEngine& engine, const QString& description) {
  QQmlComponent component(&engine);
  component.setData(QByteArrayLiteral(R"(
import QtQuick
import Tarnwick
DialogView {
    title: "Join a server"
    Rectangle { objectName: "narrowContent"; implicitWidth: 50; implicitHeight: 20 }
}
)"),
                    QUrl::fromLocalFile(QStringLiteral("/virtual/DialogInTest.qml")));
  // Initial properties are set before the component completes, so the dialog never exists with
  // another description first.
  auto* object = component.createWithInitialProperties({{QStringLiteral("description"), description}});
  EXPECT_NE(object, nullptr) << component.errorString().toStdString();
  return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(object));
}

TEST(DialogView, TheTitleIsLeadingAlignedWithoutADescriptionAndCentredWithOne) {
  test::AppTestServices services;
  QQmlEngine engine;
  services.provide(engine);
  for (const QString& description : {QString(), QStringLiteral("Enter an invite below to join an existing server.")}) {
    SCOPED_TRACE(description.toStdString());
    // Declared after the engine, so the dialog is destroyed before the engine it was created in.
    auto dialog = makeDialog(engine, description);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->implicitWidth(), 440);
    auto* title = dialog->findChild<QQuickItem*>(QStringLiteral("dialogTitle"));
    auto* shownDescription = dialog->findChild<QQuickItem*>(QStringLiteral("dialogDescription"));
    ASSERT_TRUE(title && shownDescription);
    const int alignment = title->property("horizontalAlignment").toInt();
    EXPECT_EQ(alignment, description.isEmpty() ? Qt::AlignLeft : Qt::AlignHCenter);
    // 440 less 16 on each side is 408. With the full width taken, horizontalAlignment alone
    // decides where the text sits.
    EXPECT_EQ(title->width(), 440 - 32) << "the title spans the width";
    EXPECT_EQ(shownDescription->isVisible(), !description.isEmpty());

    // Content narrower than the dialog stays at the leading edge, 16 from it.
    auto* content = dialog->findChild<QQuickItem*>(QStringLiteral("narrowContent"));
    ASSERT_NE(content, nullptr);
    // Mapped into the dialog's coordinates, because the item's own x is relative to whichever
    // parent the dialog gives it.
    EXPECT_EQ(content->mapToItem(dialog.get(), QPointF(0, 0)).x(), 16);
    EXPECT_EQ(content->width(), 50);
  }
}

}  // namespace
}  // namespace tarnwick
