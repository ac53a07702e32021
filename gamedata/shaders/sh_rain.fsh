// Streaks in columns, slanted by u_dir, scrolled with the camera (u_x).
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec2 uv = vTexcoord;
  uv.x += uv.y * u_dir * 0.3 + u_x * 0.001;
  float column = floor(uv.x * 180.0);
  float seed = Hash(vec2(column, 7.0));
  float fall = fract(uv.y * 2.0 - u_time * (6.0 + seed * 4.0) + seed);
  float streak = step(0.55, seed) * smoothstep(0.0, 0.02, fall) * (1.0 - smoothstep(0.06, 0.1, fall));
  outColour = vec4(mix(c.rgb, vec3(0.8, 0.86, 1.0), streak * 0.5), max(c.a, streak * 0.4));
}
