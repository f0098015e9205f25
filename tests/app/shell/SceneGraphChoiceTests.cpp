/*
 * Checks softwareRendererChosen against a table of environments, each paired with whether a GPU
 * device exists. The function gets both as arguments, so the cases run without a display and do
 * not depend on the machine's hardware.
 */
#include <utility>
#include <vector>

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "app/shell/SceneGraphChoice.h"

namespace tarnwick {
namespace {

struct ChoiceCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> environment;
  bool gpuDevice;
  bool software;
};

TEST(SceneGraphChoice, SoftwareRendererOnlyOnAnXDisplayWhoseOpenGLCanOnlyBeSoftwareAndNoChoiceOfTheUsers) {
  // Neighbouring rows differ in little, to show which setting wins: LIBGL_ALWAYS_SOFTWARE at "1"
  // outweighs a GPU but "0" does not, and a named platform outweighs the display variables, so
  // "xcb" counts as X even beside WAYLAND_DISPLAY.
  const std::vector<ChoiceCase> cases{
      {"X without a GPU", {{"DISPLAY", ":0"}}, false, true},
      {"X named as the platform, without a GPU", {{"QT_QPA_PLATFORM", "xcb"}}, false, true},
      {"X with a GPU", {{"DISPLAY", ":0"}}, true, false},
      {"X with a GPU, software OpenGL asked for", {{"DISPLAY", ":0"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}}, true, true},
      {"X with a GPU, software OpenGL turned off", {{"DISPLAY", ":0"}, {"LIBGL_ALWAYS_SOFTWARE", "0"}}, true, false},
      {"a Wayland session", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, false},
      {"X named in a Wayland session", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, true},
      {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, false, false},
      {"no display at all", {}, false, false},
      {"the user's scene graph", {{"DISPLAY", ":0"}, {"QT_QUICK_BACKEND", "rhi"}}, false, false},
      {"the user's graphics interface", {{"DISPLAY", ":0"}, {"QSG_RHI_BACKEND", "opengl"}}, false, false},
      {"the user's GL integration", {{"DISPLAY", ":0"}, {"QT_XCB_GL_INTEGRATION", "xcb_egl"}}, false, false},
  };
  for (const ChoiceCase& choice : cases) {
    // Starts empty instead of copying the system's environment, so the DISPLAY of the machine
    // running the tests cannot change a result.
    QProcessEnvironment environment;
    for (const auto& [name, value] : choice.environment)
      environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    EXPECT_EQ(softwareRendererChosen(environment, choice.gpuDevice), choice.software) << choice.name;
  }
}

}  // namespace
}  // namespace tarnwick
