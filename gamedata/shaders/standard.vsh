// Sprites, surfaces and shapes: position, colour and texture coordinates.
in vec3 POSITION0;
in vec4 COLOR0;
in vec2 TEXCOORD0;

void main() {
  vec4 p = vec4(POSITION0, 1.0);
  gl_Position = p * ts_Matrices[MATRIX_WORLD_VIEW_PROJECTION];
  vColour = COLOR0;
  vTexcoord = TEXCOORD0;
  vPosition = POSITION0.xy;
  vProjective = vec3(TEXCOORD0, 1.0);
}
