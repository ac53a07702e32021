void main() {
  outColour = texture(ts_BaseTexture, vProjective.xy / max(vProjective.z, 1e-6)) * vColour;
}
