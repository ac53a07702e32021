// ob_player, Draw: the jet's layers in order. Behind it the dash disc,
// afterimages, speed lines, ignition flame, back of the shield and bomb
// trajectory; the jet's own sprite in its bank frame (shaken a little with
// speed) and its highlight copy; in front the sonic cone, front of the
// shield, afterburner flame, laser charge glow, dash disc and railgun
// reticle; last the black mask below the ground line while the screen's
// white-or-black effect runs.
#include "game/objects/ob_player/Drawing.h"

GAME_EVENT(ob_player, Draw, 0) {
  if (!jet::Created(self)) return;
  // The ending scene's jet is a plain sprite until its scene is over.
  if (self[v::sprite_index] == jet::kEndingSceneJet) {
    if (!self[v::finalscene_done]) draw_self();
    return;
  }
  line(1); jet::DashDisc(self, jet::kWhite, 24);
  line(2); jet::Afterimages(self, self[v::alpha_m] > 0);
  line(3); jet::SpeedLinesLayer(self);
  line(4); draw_set_alpha(1);
  line(5); jet::IgnitionFlame(self);
  line(6); jet::ShieldBackHalf(self);
  line(7); jet::BombTrajectory(self, jet::SpecialWeapon());
  line(8); jet::JetSprite(self);
  line(9); jet::Highlight(self);
  line(10); jet::SonicCone(self);
  line(11); jet::ShieldFrontHalf(self);
  line(12); jet::AfterburnerFlame(self);
  line(13); jet::LaserChargeGlow(self, jet::SpecialWeapon());
  line(14); jet::DashDisc(self, 0, 12);
  line(15); jet::RailgunReticle(self);
  line(16); draw_set_colour(0);
  // Without a ground there is no line to mask below.
  if (round(global[v::white_black_screen]) > -1 && instance_exists(ob_ground)) {
    const Value groundY = ob_ground[v::y];
    draw_rectangle_colour(0, groundY, self[v::room_width], groundY + 300, 0, 0, 0, 0, false);
  }
  line(17); draw_set_colour(16777215);
}
