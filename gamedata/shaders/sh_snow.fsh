// Three layers of flakes, nearer ones bigger and faster.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  float flakes = 0.0;
  for (float layer = 1.0; layer <= 3.0; layer += 1.0) {
    vec2 p = vec2(vTexcoord.x * u_aspect, vTexcoord.y) * (6.0 * layer) + vec2(u_x, u_y) * layer;
    p.y -= u_time * (0.4 + 0.3 * layer);
    p.x += sin(p.y * 0.7 + layer) * 0.3;
    vec2 cell = floor(p);
    vec2 centre = vec2(Hash(cell), Hash(cell + 19.0));
    float size = 0.05 + 0.04 / layer;
    flakes += (1.0 - smoothstep(size * 0.5, size, length(fract(p) - centre))) * step(0.5, Hash(cell + 3.0));
  }
  flakes = clamp(flakes, 0.0, 1.0) * 0.8;
  outColour = vec4(mix(c.rgb, vec3(1.0), flakes), max(c.a, flakes));
}
