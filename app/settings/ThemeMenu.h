#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The appearance page's theme menu: the stored values it offers, in order, and their labels (the
// value with its first letter capitalised, shown as written).
QStringList themeChoices();
QString themeLabel(const QString& theme);
// The menu entry of a stored "theme"; -1 for a value the menu does not offer (the application then
// follows the system's appearance).
int themeIndex(const QString& storedTheme);

class ThemeMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList themes READ themes CONSTANT)
  Q_PROPERTY(QStringList labels READ labels CONSTANT)

 public:
  explicit ThemeMenu(QObject* parent = nullptr) : QObject(parent) {}

  QStringList themes() const { return themeChoices(); }
  QStringList labels() const;
  Q_INVOKABLE int indexOf(const QString& storedTheme) const { return themeIndex(storedTheme); }
};

}  // namespace tarnwick
