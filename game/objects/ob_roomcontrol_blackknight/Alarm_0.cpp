// ob_roomcontrol_blackknight, Alarm 0: the background hit flash is over.
#include "game/objects/WaveMission.h"

GAME_EVENT(ob_roomcontrol_blackknight, Alarm, 0) { wave::EndBackgroundHit(); }
