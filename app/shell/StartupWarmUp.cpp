#include "app/shell/StartupWarmUp.h"

#include <QFontDatabase>

namespace tarnwick {

StartupWarmUp::StartupWarmUp()
    : thread_([] {
        // Safe from any thread: the font database guards itself.
        QFontDatabase::families();
      }) {}

StartupWarmUp::~StartupWarmUp() { thread_.join(); }

}  // namespace tarnwick
