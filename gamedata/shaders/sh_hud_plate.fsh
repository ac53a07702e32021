void main() {
  outColour = texture(ts_BaseTexture, vTexcoord) * vColour;
}
