// A 5x5 Gaussian over pixels of a u_resx x u_resy picture.
void main() {
  vec2 texel = 1.0 / max(vec2(u_resx, u_resy), vec2(1.0));
  const float w[5] = float[](0.0625, 0.25, 0.375, 0.25, 0.0625);
  vec4 sum = vec4(0.0);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      sum += texture(ts_BaseTexture, vTexcoord + vec2(x - 2, y - 2) * texel * 2.0) * w[x] * w[y];
    }
  }
  outColour = sum * vColour;
}
