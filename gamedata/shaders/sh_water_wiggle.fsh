void main() {
  vec2 uv = vTexcoord + u_Amount * vec2(sin(vTexcoord.y * 40.0 + u_Time), cos(vTexcoord.x * 40.0 + u_Time));
  outColour = texture(ts_BaseTexture, uv) * vColour;
}
