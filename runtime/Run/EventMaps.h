// The ds map ids that the event dispatch hands to the event being run: each
// is -1 except while an asynchronous, event-data or purchase event runs.
#pragma once

#include <cstdint>

extern int32_t AsyncLoadMapId;  // async_load
extern int32_t EventDataMapId;  // event_data
extern int32_t IapDataMapId;    // iap_data
