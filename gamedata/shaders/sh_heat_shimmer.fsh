void main() {
  vec2 uv = vTexcoord;
  uv.y += sin(uv.x / max(Texel.x, 1e-6) * 0.08 + Time * 0.003) * Texel.y * Power;
  uv.x += sin(uv.y / max(Texel.y, 1e-6) * 0.6 + Time * 0.005) * Texel.x * 0.5 * Power;
  outColour = texture(ts_BaseTexture, uv) * vColour;
}
