#include "app/shell/StartupWarmUp.h"

#include <QFontDatabase>
#include <QSslSocket>

namespace tarnwick {

StartupWarmUp::StartupWarmUp()
    : thread_([] {
        // Both are safe from any thread: the font database and the TLS backends guard themselves.
        QFontDatabase::families();
        QSslSocket::supportsSsl();
      }) {}

StartupWarmUp::~StartupWarmUp() { thread_.join(); }

}  // namespace tarnwick
