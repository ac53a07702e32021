// A soft disc of light with slowly turning rays at (u_sunpos, u_sunpos_y)
// in screen fractions; u_alpha and u_amplify scale what it adds.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec2 d = vTexcoord - vec2(u_sunpos, u_sunpos_y);
  d.x *= max(u_aspect, 1e-3);
  float r = length(d);
  float rays = 0.5 + 0.5 * sin(atan(d.y, d.x) * 12.0 + u_time * 6.2831);
  float glow = exp(-r * 6.0) + 0.15 * rays * exp(-r * 2.5);
  vec3 light = vec3(1.0, 0.9, 0.7) * glow * u_alpha * u_amplify;
  outColour = vec4(min(c.rgb + light, vec3(1.0)), max(c.a, clamp(glow * u_alpha, 0.0, 1.0)));
}
