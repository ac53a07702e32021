// Perspective quads: the normal carries (u*q, v*q, q), divided per pixel so
// that the texture follows the quad's perspective.
in vec3 POSITION0;
in vec4 COLOR0;
in vec3 NORMAL0;

void main() {
  vec4 p = vec4(POSITION0.xy, 0.0, 1.0);
  gl_Position = p * ts_Matrices[MATRIX_WORLD_VIEW_PROJECTION];
  vColour = COLOR0;
  vTexcoord = NORMAL0.xy / max(NORMAL0.z, 1e-6);
  vPosition = POSITION0.xy;
  vProjective = NORMAL0;
}
