#pragma once

#include <QLoggingCategory>

// The double's own log: warnings in tests; the executable also shows what it serves.
// It names operations and routes, never tokens, frame texts or message contents.
Q_DECLARE_LOGGING_CATEGORY(fakeServiceLog)
