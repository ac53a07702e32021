// The runtime's input constants by their script names: keyboard virtual-key
// codes and gamepad buttons and axes, as the built-ins take and report them.
#pragma once

namespace game {

inline constexpr int vk_space = 32, vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40;
inline constexpr int vk_escape = 27, vk_enter = 13, vk_shift = 16;
inline constexpr int vk_nokey = 0, vk_anykey = 1;

inline constexpr int gp_face1 = 32769, gp_face2 = 32770, gp_face3 = 32771, gp_face4 = 32772;
inline constexpr int gp_shoulderl = 32773, gp_shoulderr = 32774, gp_shoulderlb = 32775, gp_shoulderrb = 32776;
inline constexpr int gp_select = 32777, gp_start = 32778, gp_stickl = 32779, gp_stickr = 32780;
inline constexpr int gp_padu = 32781, gp_padd = 32782, gp_padl = 32783, gp_padr = 32784;
inline constexpr int gp_axislh = 32785, gp_axislv = 32786, gp_axisrh = 32787, gp_axisrv = 32788;

inline constexpr int os_windows = 0, os_macosx = 1, os_console = 21;
inline constexpr int cr_none = -1;

// Drawing: primitive kinds, blend modes and a colour.
inline constexpr int pr_linestrip = 3, pr_trianglelist = 4, pr_trianglestrip = 5, pr_trianglefan = 6;
inline constexpr int bm_normal = 0, bm_add = 1, bm_subtract = 3;
inline constexpr int c_white = 16777215, c_black = 0, c_green = 32768;

}  // namespace game
