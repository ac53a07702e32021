// The water sprite tiles inside its texture window (u_X1, u_Y1)-(u_X2, u_Y2):
// coordinates are made local to the window, waved, wrapped and put back.
void main() {
  vec2 origin = vec2(u_X1, u_Y1);
  vec2 span = max(vec2(u_X2, u_Y2) - origin, vec2(1e-6));
  vec2 local = (vTexcoord - origin) / span;
  vec2 cells = max(vec2(u_W, u_H), vec2(1.0)) / 64.0;
  local += u_Amount * vec2(sin(local.y * 6.2831 * cells.y + u_Time), cos(local.x * 6.2831 * cells.x + u_Time));
  local.x += u_off;
  outColour = texture(ts_BaseTexture, origin + fract(local) * span) * vColour;
}
