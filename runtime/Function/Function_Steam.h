// The store built-ins (steam_*): their registration, which first starts the
// store client when the game data file asks for it.
#pragma once

void RegisterSteamFunctions();
