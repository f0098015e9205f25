#pragma once

#include <QQuickImageProvider>

namespace tarnwick {

// Draws our symbol SVGs at the size asked for, tinted with one colour: "image://symbol/<name>/<colour>".
class SymbolImageProvider : public QQuickImageProvider {
 public:
  SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace tarnwick
