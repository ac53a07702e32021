// The gpu_ built-in family and the registration of the graphics-3D family.
#pragma once

// Registers the legacy alpha-blend pair (older data files), the flush
// built-ins and, for data files of the current format, the gpu_ family;
// then makes the draw colour opaque white.
void RegisterD3DFunctions();
