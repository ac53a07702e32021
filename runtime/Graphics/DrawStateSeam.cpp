#include "runtime/Graphics/DrawStateSeam.h"

DrawStateRecord DrawState = {0, -1, false};

void MarkRenderStateDirty() { DrawState.renderStateDirty = true; }
