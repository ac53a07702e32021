// f_str: how far the grey takes over; f_cap: how much colour survives.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec3 grey = vec3(Luma(c.rgb));
  outColour = vec4(mix(c.rgb, grey, clamp(f_str * (1.0 - f_cap), 0.0, 1.0)), c.a);
}
