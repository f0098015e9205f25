#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// Symbol names ("gear", "bolt.horizontal.fill") name the SVG files we ship: `app/<subsystem>/icons/
// <name>.svg`, served as `:/icons/<name>.svg`. Views draw them with SymbolIcon, which tints them; a
// name without a file draws an empty tile, never a broken image. Symbols are drawn in black on
// nothing; white painted over black cuts it away (the cross in "xmark.circle.fill").
class IconMap : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The resource path of a symbol's SVG, or "" when we ship none.
  static QString resourcePath(const QString& name);
  Q_INVOKABLE bool has(const QString& name) const { return !resourcePath(name).isEmpty(); }
  // The image source that draws the symbol in `color` ("#rrggbb" or "#aarrggbb"), or "" for an unknown name.
  Q_INVOKABLE QString source(const QString& name, const QString& color) const;
};

}  // namespace tarnwick
