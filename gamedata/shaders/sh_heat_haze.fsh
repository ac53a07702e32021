// Time is in milliseconds; the rows sway a few texels, more with Power.
void main() {
  vec2 uv = vTexcoord;
  float row = uv.y / max(Texel.y, 1e-6);
  uv.x += sin(row * 0.35 + Time * 0.004) * Texel.x * 2.0 * Power;
  outColour = texture(ts_BaseTexture, uv) * vColour;
}
