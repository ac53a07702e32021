// The ds map ids that the event dispatch hands to the event being run.
//
// Stand-in until the asynchronous event dispatch arrives: each id is -1
// except while an asynchronous, event-data or purchase event runs (tests set
// them directly).
#pragma once

#include <cstdint>

extern int32_t AsyncLoadMapId;  // async_load
extern int32_t EventDataMapId;  // event_data
extern int32_t IapDataMapId;    // iap_data
