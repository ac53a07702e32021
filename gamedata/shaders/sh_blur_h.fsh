void main() {
  outColour = Gauss9(vTexcoord, vec2(blur_amount / max(resolution.x, 1.0), 0.0)) * vColour;
}
