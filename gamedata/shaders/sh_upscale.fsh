// Sharp bilinear: nearest inside a source pixel, blended only across a
// thin band at its edges, so scaled pixels stay crisp without shimmering.
void main() {
  vec2 size = max(rubyTextureSize, vec2(1.0));
  vec2 texel = vTexcoord * size;
  vec2 whole = floor(texel);
  vec2 part = clamp((texel - whole - 0.5) * 4.0, -0.5, 0.5);
  outColour = texture(ts_BaseTexture, (whole + 0.5 + part) / size) * vColour;
}
