// The sprite fonts of the controller: the glyph strings (UTF-8, one frame
// of the font's sprite per character, in string order) and the fonts the
// start-up makes before the display set-up replaces three of them.
#pragma once

#include "game/lang/Game.h"

namespace game::display {

// Every letter the game's texts use. The display set-up's string closes the
// brackets in the order "][" that its sprites are drawn in; the start-up's
// string has "[]".
inline constexpr const char* kGlyphsFull = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#¥%&()*,_-./:;<=>?`ÀÁÂÃÄÅÆÇÈÉÊËÌÍσÏÐÑÒÓÔÕÖ×ØÙÚÛΩ♪α‿à♥âãäåæçèéêëì✧îïðñòʘôõಠ÷øù▀ûÜýþÿ«»ćęëěďđńňóőöĄ˘ŁĽŚ§ŠŞŤŹĺŽŻ°ą˛Îśˇ¸šşťź˝žżŔĹĆČĘĚĎĐŃŇŐ×ŘŮŰŢßŕáăířůúűüýţЂЃЄЅІЉЊЋЎツБГДЖЗИЙЛМПФЦЧШЩЪЫЬЭЮЯбвгджзийклмнптфцчшщъыьэюя№ѣѓєљњћќўџђАВЕЁКНОРСТУХаеёорсух]['+@";
inline constexpr const char* kGlyphsFullStartUp =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#¥%&()*,_-./:;<=>?`ÀÁÂÃÄÅÆÇÈÉÊËÌÍσÏÐÑÒÓÔÕÖ×ØÙÚÛΩ♪α‿à♥âãäåæçèéêëì✧îïðñòʘôõಠ÷øù▀ûÜýþÿ«»ćęëěďđńňóőöĄ˘ŁĽŚ§ŠŞŤŹĺŽŻ°ą˛Îśˇ¸šşťź˝žżŔĹĆČĘĚĎĐŃŇŐ×ŘŮŰŢßŕáăířůúűüýţЂЃЄЅІЉЊЋЎツБГДЖЗИЙЛМПФЦЧШЩЪЫЬЭЮЯбвгджзийклмнптфцчшщъыьэюя№ѣѓєљњћќўџђАВЕЁКНОРСТУХаеёорсух[]'+@";
// Big headings: the letters, digits and a few signs.
inline constexpr const char* kGlyphsBig = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*,_-./:;<=>?^€ƐƸƧ'";
// Plain ASCII letters, digits and signs; the gamepad font at start-up has
// the two brackets as well.
inline constexpr const char* kGlyphsPlain = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*,_-./:;<=>?^";
inline constexpr const char* kGlyphsGamepadStartUp = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*,_-./:;<=>?^][";

struct SpriteFont {
  Slot font;
  int sprite;
  const char* glyphs;
  bool proportional;
  int separation;
};

// The fonts in the order the start-up makes them.
inline const SpriteFont kStartUpFonts[] = {
    {v::cfont_default, 1257, kGlyphsFullStartUp, true, 2},
    {v::cfont_default_540, 1257, kGlyphsFullStartUp, true, 2},
    {v::cfont_gamepad, 1261, kGlyphsGamepadStartUp, true, 2},
    {v::cfont_big, 1262, kGlyphsBig, true, 2},
    {v::cfont_big_540, 1262, kGlyphsBig, true, 2},
    {v::cfont_giant, 1264, kGlyphsPlain, true, 2},
    {v::cfont_domihud, 864, "0123456789:", false, 2},
    {v::cfont_versus, 1265, "0123456789", true, -4},
    {v::cfont_versus_red, 1265, "0123456789", true, -4},
    {v::cfont_versus_white, 1265, "0123456789", true, -4},
    {v::cfont_versus_720, 1268, "0123456789", true, -4},
    {v::cfont_versus_red_720, 1268, "0123456789", true, -4},
    {v::cfont_versus_white_720, 1268, "0123456789", true, -4},
    {v::cfont_digital_clock_540, 1272, "0123456789:", true, 2},
    {v::cfont_digital_clock_720, 1271, "0123456789:", true, 3},
    {v::cfont_scoreattack_font, 1273, "0123456789:", true, 3},
};

inline void CreateFonts() {
  for (const SpriteFont& font : kStartUpFonts) {
    // A font whose sprite the data does not carry yet is left unmade.
    if (!sprite_exists(font.sprite)) continue;
    global[font.font] = font_add_sprite_ext(font.sprite, font.glyphs, font.proportional, font.separation);
  }
}

// Replaces a start-up font with the display's own; a sprite the data does
// not carry yet leaves the font as it is.
inline void ReplaceFont(Slot font, int sprite, const char* glyphs, int separation) {
  if (!sprite_exists(sprite)) return;
  font_replace_sprite_ext(global[font], sprite, glyphs, true, separation);
}

}  // namespace game::display
