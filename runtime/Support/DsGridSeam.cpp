// SEAM: trivial bodies until the data structures module provides ds grids.
// No grid can be created yet, so LoadCSV answers -1.
#include "runtime/Support/DsGridSeam.h"

int CreateDsGrid(int, int) { return -1; }

CDS_Grid* FindDsGrid(int) { return nullptr; }

void FreeDsGrid(int) {}

void SetCellFromText(CDS_Grid*, int, int, const char*) {}
