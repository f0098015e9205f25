#pragma once

namespace tarnwick {

// What the login page's browser engine needs before the application object exists: contexts shared
// between threads, and, only when running as root (where the engine refuses to start otherwise),
// its sandbox turned off. The engine itself is loaded only while the login screen is shown.
void prepareBrowserEngine();

// Whether the browser engine's library has been loaded into this process (once loaded, it stays).
bool browserEngineLoaded();

}  // namespace tarnwick
