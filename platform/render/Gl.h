#pragma once
// OpenGL ES 3.0, linked from libGLESv2; the window makes an ES 3.0 context current.
#include <GLES3/gl3.h>
