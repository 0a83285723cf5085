#pragma once

#include <GLES2/gl2.h>

#include "engine/platform/shader_cache.h"

// Logs any pending GL error with the file, the operation and the line where it was noticed.
#define ENGINE_CHECK_GL(operation) ::engine::logGraphicsError(glGetError(), __FILE__, operation, __LINE__)
