// roomcontrol_favela_m7(set_up): the favela's flat layers; the ground quad's
// lower edge follows the view's height.
#include "game/scripts/FlatBackdrop.h"

GAME_SCRIPT(roomcontrol_favela_m7) {
  static constexpr backdrop::Backdrop kLook = backdrop::DawnBackdrop("favela", {82, 155, 178}, 80);
  return backdrop::Run(self, argument, kLook);
}
