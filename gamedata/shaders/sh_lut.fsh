// The table is 256x16: sixteen 16x16 slices side by side, red across a
// slice, green down it, blue choosing the slice; neighbouring slices are
// blended so that blue has no steps.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec3 cell = clamp(c.rgb, 0.0, 1.0) * 15.0;
  float slice = floor(cell.b);
  vec2 at = vec2((slice * 16.0 + cell.r + 0.5) / 256.0, (cell.g + 0.5) / 16.0);
  vec2 next = at + vec2(min(slice + 1.0, 15.0) - slice, 0.0) * (16.0 / 256.0);
  vec3 graded = mix(texture(s_Lut, at).rgb, texture(s_Lut, next).rgb, cell.b - slice);
  outColour = vec4(graded, c.a);
}
