void main() {
  outColour = Gauss9(vTexcoord, vec2(0.0, blur_amount / max(resolution.y, 1.0))) * vColour;
}
