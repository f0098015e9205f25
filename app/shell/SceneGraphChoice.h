#pragma once

#include <QProcessEnvironment>

namespace tarnwick {

// How Qt Quick draws, chosen before the application object exists. On an X display where OpenGL can
// only be Mesa's software rasteriser (the machine has no GPU device, or LIBGL_ALWAYS_SOFTWARE asks for
// it), Qt Quick's own software renderer draws the windows and X's OpenGL integration is off, so that
// no GL library is loaded at all: the processor draws either way, and the rasteriser's compiler, the
// shaders it compiles for each drawing state and the textures it keeps in memory cost more than the
// application's own heap (bench/README.md). Videos are then drawn frame by frame as pictures
// (VideoFrameView). A choice the user made in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND,
// QT_XCB_GL_INTEGRATION) is kept.
bool softwareRendererChosen(const QProcessEnvironment& environment, bool gpuDevice);

// Whether the machine has a device a GPU driver made: a render node for every driver Mesa drives, or
// the proprietary driver of one vendor.
bool hasGpuDevice();

// Applies the choice for this process's environment and machine.
void chooseSceneGraph();

}  // namespace tarnwick
