void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  outColour = vec4(vec3(Luma(c.rgb) * 0.35), c.a);
}
