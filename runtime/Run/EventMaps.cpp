#include "runtime/Run/EventMaps.h"

int32_t AsyncLoadMapId = -1;
int32_t EventDataMapId = -1;
int32_t IapDataMapId = -1;
