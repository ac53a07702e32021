#include "runtime/Graphics_API/DisplayCapsSeam.h"

uint32_t DisplaySupportedMultisampleBits = 0;
