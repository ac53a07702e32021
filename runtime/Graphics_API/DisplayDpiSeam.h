// The screen's pixels per inch, as touch gestures measure distances.
//
// Stand-in until the platform services query the display: 96 both ways
// (the answer the platform gives when the screen cannot be asked), logged
// once.
#pragma once

float GetDisplayDpiX();
float GetDisplayDpiY();
