// The parts of a game description that come from the compiled game itself
// (its generated code table and variable names, game/CodeTable.h), so that
// code entry N of the file is always entry N of the script table.
#pragma once

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// Fills the code chunk (one entry per code-table entry, named as its
// function, without byte code), the scripts (name and code index, in the
// table's order), the global-script list (the table's global scripts in
// order), the variable chunk (every game variable as global and as
// instance slot) and an empty function chunk.
void DescribeCompiledGame(GameDescription& game);

}  // namespace datawriter
