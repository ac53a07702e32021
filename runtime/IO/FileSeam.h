// Former name of the sandboxed whole-file operations, kept for the files
// that still include it; new code includes runtime/IO/Sandbox.h.
#pragma once

#include "runtime/IO/Sandbox.h"
