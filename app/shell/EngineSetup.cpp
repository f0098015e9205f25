/*
 * Sets the process-wide controls style and gives an engine the module path and image providers the
 * views rely on.
 */
#include "app/shell/EngineSetup.h"

#include <QQuickStyle>

#include "app/core/SymbolImageProvider.h"
#include "app/message/EmojiImages.h"

namespace tarnwick {

void configureQuickControls() { QQuickStyle::setStyle(QStringLiteral("Fusion")); }

void prepareEngine(QQmlEngine& engine) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  // The engine takes ownership of its providers, so each engine gets new ones.
  engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
  engine.addImageProvider(QLatin1String(EmojiImages::providerName), new EmojiImageProvider);
}

}  // namespace tarnwick
