// The virtual-key block of saved games, as game save and load call it.
//
// Stand-in until virtual keys arrive: the block is written as the tag 852
// and no record, and a saved block is read past (its records are 44 bytes:
// two 16-bit and ten 32-bit values). The first call logs that virtual keys
// are not saved.
#pragma once

class IBuffer;

void VirtualKey_Save(IBuffer& buffer);
// False (nothing changed) when the tag is not 852 or the block is damaged.
bool VirtualKey_Load(IBuffer& buffer);
// Reads past a block without changing anything; false when it is damaged.
bool VirtualKey_SkipSaved(IBuffer& buffer);
