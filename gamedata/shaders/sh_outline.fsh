// A clear pixel next to an opaque one (within `thick` texels, looked for in
// `accuracy` directions, never outside the sprite's own uvs) takes the
// outline colour; `tol` is the alpha that still counts as clear.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord);
  if (c.a > tol) {
    outColour = c * vColour;
    return;
  }
  float steps = clamp(accuracy, 1.0, 64.0);
  float found = 0.0;
  for (float i = 0.0; i < 64.0; i += 1.0) {
    if (i >= steps) break;
    float angle = 6.2831853 * i / steps;
    vec2 at = clamp(vTexcoord + vec2(cos(angle), sin(angle)) * size * thick, uvs.xy, uvs.zw);
    found = max(found, texture(ts_BaseTexture, at).a);
  }
  outColour = found > tol ? vec4(oColor, found * vColour.a) : vec4(0.0);
}
