#include "gamedata/tool/art/Palette.h"

#include <iterator>

namespace art {

namespace {

const EnvironmentPalette kEnvironments[] = {
    {"ocean_sunset", Hex(0x2B2F6B), Hex(0xF29A5C), Hex(0x1F4E79), Hex(0xFFD27F)},
    {"desert", Hex(0x4F8AC9), Hex(0xF3D9A4), Hex(0xC7954F), Hex(0xFFF1C1)},
    {"islands", Hex(0x3C8DDB), Hex(0xBFE8F5), Hex(0x2E8B57), Hex(0xFFFFFF)},
    {"city_night", Hex(0x0B1026), Hex(0x3B3F6E), Hex(0x1A1A2E), Hex(0xFFC857)},
    {"favela_dawn", Hex(0x5B6FA8), Hex(0xF6B89A), Hex(0x8C5A4A), Hex(0xFFE3B3)},
    {"capitol_dusk", Hex(0x3A2C5A), Hex(0xD9788A), Hex(0x4A3B4F), Hex(0xFFB38A)},
    {"valley", Hex(0x6FA8DC), Hex(0xDDEFD5), Hex(0x5C7F3A), Hex(0xF7F7E8)},
    {"orbit", Hex(0x02030A), Hex(0x1B2A52), Hex(0x30343F), Hex(0x9AD1FF)},
    {"dam", Hex(0x5D7C99), Hex(0xCAD6DE), Hex(0x6B6E70), Hex(0xE8F0F2)},
    {"backshore", Hex(0x4C6E8A), Hex(0xE6D3B8), Hex(0x8A7A5C), Hex(0xFFF4DE)},
};

}  // namespace

const SidePalette& PlayerSide() {
  static const SidePalette side{Hex(0xEAF4FF), Hex(0x7FA7C9), Hex(0x3FD8FF), Hex(0x9FF3FF)};
  return side;
}

const SidePalette& EnemySide() {
  static const SidePalette side{Hex(0xD8483B), Hex(0x7A2A24), Hex(0xFF9A2E), Hex(0xFFC45C)};
  return side;
}

const EnvironmentPalette& Environment(const std::string& name) {
  for (const EnvironmentPalette& e : kEnvironments)
    if (name == e.name) return e;
  return kEnvironments[0];
}

const EnvironmentPalette& EnvironmentFor(uint32_t seed) { return kEnvironments[seed % std::size(kEnvironments)]; }

Colour HudNormal() { return Hex(0x8FE9FF); }
Colour HudWarning() { return Hex(0xFFC83D); }
Colour HudDanger() { return Hex(0xFF4B3E); }

}  // namespace art
