// The glow texture scrolls along the band and is added where it is opaque.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec4 glow = texture(samplerTex, vec2(vTexcoord.x + time, vTexcoord.y));
  outColour = vec4(min(c.rgb + glow.rgb * glow.a, vec3(1.0)), c.a);
}
