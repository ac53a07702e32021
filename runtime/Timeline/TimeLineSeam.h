// Time-line names. Stand-in until the time-line module arrives: the game
// has no time lines yet.
#pragma once

// The time line's name, "<undefined>" when there is none.
const char* GetTimeLineName(int index);
