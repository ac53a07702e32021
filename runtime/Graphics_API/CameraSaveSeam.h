// The camera block of saved games, as game save and load call it.
//
// Stand-in until the camera manager arrives: the block is written as an
// empty camera table (its slot count 0), and a saved table is read past
// when every slot is empty. The first call logs that cameras are not saved.
#pragma once

class IBuffer;

// The camera table: its slot count, then per slot a flag and the camera.
void CameraManager_Write(IBuffer& buffer);
// Replaces the cameras by the saved ones; false when the block is damaged.
bool CameraManager_Read(IBuffer& buffer);
// Reads past a block without changing anything; false when it is damaged
// (a load checks the whole save before it replaces anything).
bool CameraManager_SkipSaved(IBuffer& buffer);
