void main() {
  outColour = vec4(1.0, 1.0, 1.0, texture(ts_BaseTexture, vTexcoord).a * vColour.a);
}
