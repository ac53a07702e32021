#include "runtime/Graphics_API/DisplaySeam.h"

void Display_BeforeDialog() {}
