// Slow layered noise, drifting with the view (u_x, u_y) and time.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec2 p = vec2(vTexcoord.x * u_aspect, vTexcoord.y) * 3.0 + vec2(u_x, u_y) * 2.0;
  float fog = Noise(p + vec2(u_time * 0.01, 0.0)) * 0.6 + Noise(p * 2.3 - vec2(0.0, u_time * 0.013)) * 0.4;
  float amount = smoothstep(0.35, 0.9, fog) * 0.45;
  outColour = vec4(mix(c.rgb, vec3(0.86, 0.9, 0.94), amount), max(c.a, amount));
}
