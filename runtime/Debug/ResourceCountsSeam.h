// Live counts of the resource kinds whose modules have not arrived yet, for
// the "ResourceCounts" debug event.
//
// Stand-in until those modules arrive: nothing of these kinds exists, so
// every count is 0. A module that lands answers its own count and takes its
// entry out of this file.
#pragma once

#include <cstdint>

int32_t CountMpGrids();
int32_t CountSurfaces();
int32_t CountPaths();
int32_t CountTimelines();
