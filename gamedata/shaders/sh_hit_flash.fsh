// u_str from near 0 to about 2: up to 1 it whitens, above it also glows.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec3 lit = mix(c.rgb, vec3(1.0), clamp(u_str, 0.0, 1.0)) + vec3(0.25, 0.2, 0.2) * max(u_str - 1.0, 0.0);
  outColour = vec4(min(lit, vec3(1.0)), c.a);
}
