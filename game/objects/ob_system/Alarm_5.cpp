// ob_system, alarm 5: the gamepad controls back to the first-run values,
// stored and read back.
#include "game/objects/ob_system/SettingsFile.h"

GAME_EVENT(ob_system, Alarm, 5) {
  settings::WithConfigFile([] {
    const bool console = settings::OnConsole();
    const double options[] = {1, 1, console ? 0.1 : 0.3, 0};
    const double buttons[] = {gp_shoulderrb, gp_shoulderlb, double(console ? gp_face1 : gp_face3),
                              double(console ? gp_face2 : gp_face1), gp_shoulderl, gp_padu, gp_padr, gp_padd, gp_padl};
    for (int i = 0; i < 4; ++i) ini_write_real("gamepad", settings::kPadOptions[i].key, options[i]);
    ini_write_real("gamepad", "pad_toggle", 0);
    for (int i = 0; i < 9; ++i) ini_write_real("gamepad", settings::kPadButtons[i].key, buttons[i]);
    for (const settings::Key& key : settings::kPadWritten) global[key.variable] = ini_read_real("gamepad", key.key, key.startDefault);
  });
}
