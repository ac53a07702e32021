void main() {
  outColour = vec4(0.0, 0.0, 0.0, texture(ts_BaseTexture, vTexcoord).a * vColour.a);
}
