#include "runtime/Debug/ResourceCountsSeam.h"

int32_t CountMpGrids() { return 0; }
int32_t CountSurfaces() { return 0; }
int32_t CountPaths() { return 0; }
int32_t CountTimelines() { return 0; }
