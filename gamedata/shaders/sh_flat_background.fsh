// Shifted by (u_s, v_s) to pick a picture or scroll the shadows, wiggled by
// u_Amount over time.
void main() {
  vec2 uv = vTexcoord + vec2(u_s, v_s);
  uv += u_Amount * vec2(sin(uv.y * 30.0 + u_Time), cos(uv.x * 30.0 + u_Time));
  outColour = texture(ts_BaseTexture, uv) * vColour;
}
