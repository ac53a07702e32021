// return_card_icon(n, what): an upgrade's card icon (what 0), its 720-line
// icon (what 1), or the colour of rarity n (what 2).
#include "game/lang/Game.h"

namespace game {
namespace {

// The icons of upgrade numbers 0 to 30; 31 and any other number take the
// defaults.
constexpr int kIcons[][2] = {
    {1247, 1248}, {1247, 1248}, {1247, 1248}, {735, 768},  {735, 768},  {719, 754},  {719, 754},  {1241, 1242},
    {1243, 1244}, {716, 751},   {716, 751},   {716, 751},  {1243, 1244}, {1249, 1250}, {1249, 1250}, {717, 752},
    {717, 752},   {705, 740},   {713, 748},   {706, 741},  {714, 749},  {737, 770},  {708, 743},  {709, 744},
    {733, 766},   {725, 760},   {712, 747},   {710, 745},  {732, 765},  {718, 753},  {718, 753}};
constexpr int kDefaultIcon[2] = {704, 739};

}  // namespace
}  // namespace game

GAME_SCRIPT(return_card_icon) {
  const Value n = argument[0];
  const Value what = argument[1];
  const int* icons = kDefaultIcon;
  line(1); for (int i = 0; i < int(std::size(kIcons)); ++i) {
    if (n == i) icons = kIcons[i];
  }
  line(40); if (what == 0) return icons[0];
  line(41); if (what == 1) return icons[1];
  line(42); if (what == 2) {
    if (n == 1) return 16777215;
    if (n == 2) return make_colour_rgb(116, 214, 245);
    if (n == 3) return make_colour_rgb(197, 105, 255);
    if (n == 4) return make_colour_rgb(249, 217, 35);
  }
  line(50); return 0;
}
