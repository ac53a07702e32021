void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  outColour = vec4(mix(c.rgb, vec3(1.0), 0.75), c.a);
}
