// The noise texture pushes rows sideways and splits red from blue; the
// sky colour bleeds into the torn rows.
void main() {
  vec2 uv = vTexcoord;
  vec4 noise = texture(dispTex, uv * effectScale + vec2(0.0, flipUp - flipDown));
  uv.x += (noise.r - 0.5) * displace * intensity;
  vec4 c = texture(ts_BaseTexture, uv);
  float split = filterRadius * intensity;
  c.r = texture(ts_BaseTexture, uv + vec2(split, 0.0)).r;
  c.b = texture(ts_BaseTexture, uv - vec2(split, 0.0)).b;
  c.rgb = mix(c.rgb, skyColor.rgb, clamp(noise.g * intensity * 0.25 * skyColor.a, 0.0, 1.0));
  outColour = c * vColour;
}
