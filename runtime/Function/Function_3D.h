// The 3D built-ins: the legacy d3d_ set of older games (state switches,
// primitives, shapes, projections, world transforms, models and lights) and
// the light built-ins of camera-mode games.
#pragma once

// Registered only for games of the older data format.
void RegisterLegacy3DFunctions();
// Registered only in camera mode.
void RegisterLightFunctions();
