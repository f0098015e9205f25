// What the views of the shell need to be created on their own in the QML load test.
#include <QQmlComponent>

#include "app/shell/MainWindowController.h"
#include "tests/support/AppQmlStubs.h"

namespace tarnwick {
namespace {

// The main window's content takes the window's controller, which the window makes before it.
TARNWICK_QML_STUBS("ContentView.qml") {
  auto* controller = new MainWindowController(context.services.mainWindow, &context.owner);
  return {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller)}};
}

// A sheet's guard takes the sheet it guards.
TARNWICK_QML_STUBS("BlocksWindow.qml") {
  QQmlComponent component(&context.engine);
  component.setData("import QtQuick.Controls\nPopup { modal: true }", QUrl(QStringLiteral("qrc:/tests/Sheet.qml")));
  QObject* sheet = component.create();
  sheet->setParent(&context.owner);
  return {{QStringLiteral("popup"), QVariant::fromValue(sheet)}};
}

}  // namespace
}  // namespace tarnwick
