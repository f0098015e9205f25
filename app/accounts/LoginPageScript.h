#pragma once

#include <QString>

namespace tarnwick {

// The script put into the login page's main frame before the page's own scripts run. It stands in
// for the page's local storage so that the moment the page stores its session token (JSON text under
// "token") the parsed value is posted to "tkEvt"; a write that is not JSON posts nothing and is still
// stored. It logs through the page's console (which the view never forwards) and never a token's
// value. When the page has loaded it restyles the sign-in box over `backgroundBase64` (PNG): square
// corners and inner padding when `shrink`, 12-pixel corners otherwise.
QString composeLoginPageScript(const QString& backgroundBase64, bool shrink);

// The application image "LoginBackground" as Base64 PNG; empty when it cannot be made.
QString loginBackgroundBase64();

}  // namespace tarnwick
