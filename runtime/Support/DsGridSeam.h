// The ds grid operations that CSV loading needs.
//
// SEAM: the data structures module provides the ds grids. Until it lands,
// DsGridSeam.cpp gives trivial bodies (no grid can be created), and these
// declarations are the contract that module fills in.
#pragma once

class CDS_Grid;

// Index of a new ds grid of width x height cells in the first free slot of
// the grid table, cells at the grid's default value; -1 when none was made.
int CreateDsGrid(int width, int height);
// The grid at `index`, or null when the index names no grid.
CDS_Grid* FindDsGrid(int index);
// Frees the grid's cells, deletes it and clears its table slot.
void FreeDsGrid(int index);
// Stores a new string value holding a copy of `text` in the cell; nothing
// for a null grid or text or a cell outside the grid.
void SetCellFromText(CDS_Grid* grid, int column, int row, const char* text);
