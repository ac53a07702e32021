// The GUI layer's transform as the input needs it: window pixels to GUI
// coordinates through the inverse of the GUI matrix that the screen drawing
// keeps.
//
// Stand-in until the screen drawing keeps its GUI matrices: the GUI layer is
// taken as the window itself (the identity), logged once.
#pragma once

// The position on the GUI layer of a window position (no rounding).
void TransformToGuiCoords(float windowX, float windowY, float* guiX, float* guiY);
