#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/onboarding/OnboardingSheetState.h"
#include "tests/support/AppQmlStubs.h"
#include "tests/support/AppQuickScene.h"

namespace tarnwick {
namespace {

TARNWICK_QML_STUBS("OnboardingWelcomeView.qml") {
  return {{"sheet", QVariant::fromValue<QObject*>(new OnboardingSheetState(&context.owner))}};
}

}  // namespace
}  // namespace tarnwick
