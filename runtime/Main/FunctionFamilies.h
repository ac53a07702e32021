// Registration of every built-in function family, in the fixed order that
// gives each built-in its index.
#pragma once

// Registers the families, logging each family's name on StartupConsole
// first ("HighScore..", "Game..", ... "Kivo..", then "Fini"). Run by the
// header pass of the game data loader once the header's switches are known
// (the no-external-calls switch decides whether the external_* built-ins
// exist). Every life registers afresh: ShutdownRunner frees the table.
void InitTSLFunctions();
