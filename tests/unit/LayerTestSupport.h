// The layer era for a test: layers and data-format switches on and the
// global layer state fresh, all put back when the test ends.
#pragma once

#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/Layer.h"

class LayerEra {
 public:
  LayerEra() {
    ResetLayerGlobals();
    LayerSystemActive = true;
    NewDataFormat = true;
  }
  ~LayerEra() {
    LayerSystemActive = false;
    NewDataFormat = false;
    ResetLayerGlobals();
  }
  LayerEra(const LayerEra&) = delete;
  LayerEra& operator=(const LayerEra&) = delete;
};
