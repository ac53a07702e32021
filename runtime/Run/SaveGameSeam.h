// Saved games, as the game built-ins start them.
//
// Stand-in until the saved-game module arrives: every entry has its final
// name and contract, does nothing and says so once on the debug output.
#pragma once

#include <cstdint>

// game_save: the game state into the file of that name in the save area.
void SaveGame(const char* name);
// game_save_buffer: the game state into the buffer at its position; false
// when no buffer has that index.
bool SaveGameToBuffer(int32_t buffer);
// game_load: reads the file and queues its state for the next step.
void LoadGame(const char* name);
// game_load_buffer: queues the buffer's state for the next step; false
// when it is not queued.
bool QueueGameLoad(int32_t buffer);
