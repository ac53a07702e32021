// The shape of the sprite in the drawing colour (a shadow, a silhouette).
void main() {
  outColour = vec4(vColour.rgb, texture(ts_BaseTexture, vTexcoord).a * vColour.a);
}
