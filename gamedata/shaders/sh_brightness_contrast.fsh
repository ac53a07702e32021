// Amounts from -1 to 1; 0 leaves the picture as it is.
void main() {
  vec4 c = texture(ts_BaseTexture, vTexcoord) * vColour;
  vec3 rgb = (c.rgb - 0.5) * (1.0 + contrast_amount) + 0.5 + brightness_amount;
  outColour = vec4(clamp(rgb, 0.0, 1.0), c.a);
}
