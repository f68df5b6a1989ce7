#pragma once
// The one place the GLES 3.0 header is included.
#include <GLES3/gl3.h>
