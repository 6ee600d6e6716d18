// The OpenGL 3.3 core entry points. Mesa's libGL exports them all, and its dispatch follows whichever
// context is current (GLX or the offscreen driver's EGL), so they are called directly.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
