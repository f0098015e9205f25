/*
 * Defines the double's log category, which by default passes warnings and above.
 */
#include "tests/fakeservice/FakeServiceLog.h"

Q_LOGGING_CATEGORY(fakeServiceLog, "tarnwick.fakeservice", QtWarningMsg)
