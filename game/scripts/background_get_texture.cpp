// background_get_texture(back): the texture of the background's image.
#include "game/lang/Game.h"

GAME_SCRIPT(background_get_texture) { return sprite_get_texture(argument[0], 0); }
