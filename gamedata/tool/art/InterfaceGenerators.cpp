// HUD pieces, menu panels, icons, pointers and glyph sheets: thin lines,
// flat panels with a one-pixel light edge, one accent per state.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "gamedata/tool/art/GeneratorSet.h"
#include "gamedata/tool/art/GlyphSheets.h"

namespace art {

namespace {

constexpr float kTau = 6.28318530718f;

// Fill level of a gauge frame: frame 0 empty, the last frame full.
float FillLevel(const SpriteRequest& request, int32_t frame) {
  return request.frames > 1 ? float(frame) / float(request.frames - 1) : 1.0f;
}

Colour StateColour(float level) {
  return level < 0.25f ? HudDanger() : level < 0.5f ? HudWarning() : HudNormal();
}

std::vector<Point> RegularPolygon(int corners, float innerRatio) {
  std::vector<Point> points;
  const int steps = innerRatio > 0 ? corners * 2 : corners;
  for (int i = 0; i < steps; ++i) {
    const float r = (innerRatio > 0 && i % 2 == 1) ? innerRatio : 1.0f;
    const float a = float(i) / float(steps) * kTau - kTau / 4;
    points.push_back({std::cos(a) * r * 0.5f, std::sin(a) * r * 0.5f});
  }
  return points;
}

// Seven segments (a top, b upper right, c lower right, d bottom, e lower
// left, f upper left, g middle) for the digits.
const uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawSegments(Canvas& canvas, uint8_t segments, Colour colour) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float l = w * 0.2f, r = w * 0.8f, t = h * 0.12f, m = h * 0.5f, b = h * 0.88f;
  const float stroke = std::max(1.5f, w * 0.14f);
  const Point ends[7][2] = {{{l, t}, {r, t}}, {{r, t}, {r, m}}, {{r, m}, {r, b}}, {{l, b}, {r, b}},
                            {{l, m}, {l, b}}, {{l, t}, {l, m}}, {{l, m}, {r, m}}};
  for (int s = 0; s < 7; ++s)
    if (segments & (1u << s)) canvas.StrokeLine(ends[s][0], ends[s][1], stroke, Solid(colour));
}

}  // namespace

const std::string* SpriteFontGlyphs(const std::string& set) {
  static const std::map<std::string, std::string> kStrings = {
      {"full",
       " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#¥%&()*,_-./:;<=>?`"
       "ÀÁÂÃÄÅÆÇÈÉÊËÌÍσÏÐÑÒÓÔÕÖ×ØÙÚÛΩ♪α‿à♥âãäåæçèéêëì✧îïðñòʘôõಠ÷øù▀ûÜýþÿ«»ćęëěďđńňóőöĄ˘ŁĽŚ§ŠŞŤŹĺŽŻ°ą˛Îśˇ¸"
       "šşťź˝žżŔĹĆČĘĚĎĐŃŇŐ×ŘŮŰŢßŕáăířůúűüýţЂЃЄЅІЉЊЋЎツБГДЖЗИЙЛМПФЦЧШЩЪЫЬЭЮЯбвгджзийклмнптфцчшщъыьэюя№ѣѓєљњћќўџђ"
       "АВЕЁКНОРСТУХаеёорсух[]'+@"},
      {"gamepad", " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*,_-./:;<=>?^]["},
      {"big", " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*,_-./:;<=>?^€ƐƸƧ'"},
      {"plain", " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*,_-./:;<=>?^"},
  };
  const auto found = kStrings.find(set);
  return found == kStrings.end() ? nullptr : &found->second;
}

// The warning signs: a danger triangle with its bar of exclamation, or a
// wrong-way chevron pointing back into the room (right; the display mirrors
// it at the right edge). "phase" says what the frames do: "in" grows and
// brightens the sign, "out" shrinks and fades it, "idle" pulses it.
void PaintWarningSign(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const std::string phase = request.Text("phase", "idle");
  const float step = request.frames > 1 ? float(frame) / float(request.frames - 1) : 1.0f;
  const float grow = phase == "in" ? 0.4f + 0.6f * step : phase == "out" ? 1.0f - 0.6f * step : 1.0f;
  const float pulse = phase == "idle" ? 0.75f + 0.25f * std::cos(step * 6.2831853f) : 1.0f;
  const float alpha = (phase == "out" ? 1.0f - 0.8f * step : phase == "in" ? 0.5f + 0.5f * step : 1.0f) * pulse;
  const bool danger = request.Text("shape", "danger") == "danger";
  const bool white = request.Text("tint", "") == "white";  // a plain white copy, tinted when drawn
  const Colour colour = WithAlpha(white ? Hex(0xFFFFFF) : danger ? HudDanger() : HudWarning(), alpha);
  const Point c = Centre(canvas);
  const float size = std::min(w, h) * 0.9f * grow;
  if (danger) {
    canvas.FillPolygon(Place({{0, -0.5f}, {0.5f, 0.4f}, {-0.5f, 0.4f}}, c, size, 0), Solid(colour));
    canvas.FillRect(c.x - size * 0.05f, c.y - size * 0.2f, size * 0.1f, size * 0.35f, Solid(Hex(0x10141C, alpha)));
    canvas.FillCircle({c.x, c.y + size * 0.27f}, size * 0.06f, Solid(Hex(0x10141C, alpha)));
  } else {
    const std::vector<Point> chevron = {{0.5f, 0}, {-0.1f, -0.45f}, {-0.1f, -0.2f}, {-0.5f, -0.2f},
                                        {-0.5f, 0.2f}, {-0.1f, 0.2f}, {-0.1f, 0.45f}};
    canvas.FillPolygon(Place(chevron, c, size, 0), Solid(colour));
  }
  canvas.Outline(Hex(0x2A1600, 0.9f * alpha));
}

void PaintHud(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float level = FillLevel(request, frame);
  const Colour state = StateColour(level);
  const std::string style = request.Text("style", w >= h * 2.5f ? "bar" : h >= w * 2.5f ? "vbar" : "gauge");
  if (style == "arrow") {
    // Edge arrows: frame 0 points left, 1 right, 2 up, 3 down.
    static const float kDegrees[4] = {180, 0, 90, 270};
    const std::vector<Point> arrow = {{0.45f, 0}, {-0.3f, -0.4f}, {-0.15f, 0}, {-0.3f, 0.4f}};
    canvas.FillPolygon(Place(arrow, Centre(canvas), std::min(w, h) * 0.9f, kDegrees[frame % 4]), Solid(HudWarning()));
    canvas.Outline(Hex(0x2A1600, 0.9f));
    return;
  }
  if (style == "sign") {
    PaintWarningSign(request, frame, canvas);
    return;
  }
  if (style == "corner") {
    // One bracket of a box per frame: 0 top left, 1 top right, 2 bottom
    // right, 3 bottom left; the box's edges run off the piece's two sides.
    const bool right = frame % 4 == 1 || frame % 4 == 2, bottom = frame % 4 >= 2;
    const float t = std::max(1.0f, std::min(w, h) * 0.25f);
    canvas.FillRect(right ? w - t : 0, 0, t, h, Solid(Hex(0xFFFFFF)));
    canvas.FillRect(0, bottom ? h - t : 0, w, t, Solid(Hex(0xFFFFFF)));
    return;
  }
  if (style == "hazard") {
    // A segment of a hazard strip: diagonal bands that move one band width
    // over the frames, so the frames tile seamlessly and loop.
    const float band = h, phase = request.frames > 0 ? float(frame) / float(request.frames) * band * 2 : 0;
    canvas.FillRect(0, 0, w, h, Solid(Hex(0x10141C)));
    canvas.FillDistance(0, 0, w, h, [=](float x, float y) {
      const float u = std::fmod(x + y + phase, band * 2);
      return u < band ? -1.0f : 1.0f;
    }, Solid(HudDanger()));
    return;
  }
  if (style == "bossbar") {
    // Frame 0 the current health fill, 1 the trailing fill of health just
    // lost, 2 the empty bar with its frame; the fills are drawn as parts.
    if (frame == 2) {
      canvas.FillRect(0, 0, w, h, Solid(Hex(0x0E1620, 0.8f)));
      canvas.StrokePolygon({{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {0.5f, h - 0.5f}}, 1.0f,
                           Solid(WithAlpha(Hex(0xDFF7FF), 0.9f)));
    } else {
      const Colour fill = frame == 0 ? HudDanger() : WithAlpha(Hex(0xFFF1E0), 0.85f);
      canvas.FillRect(0, 2, w, h - 4, Linear(fill, Mix(fill, Hex(0x000000), 0.35f), {0, 2}, {0, h - 2}));
    }
    return;
  }
  if (style == "highlight") {
    // The band behind a selected menu row: a faint accent wash between thin
    // light lines, so the row's white text stays readable on it.
    const Colour accent = HudNormal();
    canvas.FillRect(0, 0, w, h, Solid(WithAlpha(accent, 0.25f)));
    canvas.FillRect(0, 0, w, 1, Solid(WithAlpha(accent, 0.8f)));
    canvas.FillRect(0, h - 1, w, 1, Solid(WithAlpha(accent, 0.8f)));
    return;
  }
  if (style == "bar" || style == "vbar" || style == "slider") {
    // A bar: dark trough, fill from the left (or the bottom), light edge. A
    // slider shows a setting, not a state: it keeps the normal colour.
    const bool vertical = style == "vbar";
    const Colour tone = style == "slider" ? HudNormal() : state;
    canvas.FillRect(0, 0, w, h, Solid(Hex(0x0E1620, 0.75f)));
    const Paint fill = Linear(tone, Mix(tone, Hex(0x000000), 0.35f), {0, 2}, {vertical ? w : 0, vertical ? 2 : h - 2});
    if (vertical)
      canvas.FillRect(2, 2 + (h - 4) * (1 - level), w - 4, (h - 4) * level, fill);
    else
      canvas.FillRect(2, 2, (w - 4) * level, h - 4, fill);
    canvas.StrokePolygon({{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {0.5f, h - 0.5f}}, 1.0f,
                         Solid(WithAlpha(Hex(0xDFF7FF), 0.9f)));
    return;
  }
  // A round gauge: a ring track and an arc filled clockwise from the top.
  const Point c = Centre(canvas);
  const float r = std::min(w, h) * 0.4f, thickness = std::max(2.0f, r * 0.22f);
  canvas.Ring(c, r, thickness, Solid(Hex(0x0E1620, 0.7f)));
  canvas.FillDistance(0, 0, w, h, [=](float x, float y) {
    float a = std::atan2(x - c.x, c.y - y);
    if (a < 0) a += kTau;
    const float ring = std::fabs(std::hypot(x - c.x, y - c.y) - r) - thickness / 2;
    return a <= level * kTau + 1e-4f ? ring : 1e9f;
  }, Solid(state));
  canvas.Glow(c, r * 0.5f, WithAlpha(state, 0.35f));
}

void PaintPanel(const SpriteRequest&, int32_t frame, Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const bool focused = frame % 2 == 1;
  canvas.FillRect(0, 0, w, h, Linear(Hex(0x16233A, 0.88f), Hex(0x0B111D, 0.92f), {0, 0}, {0, h}));
  canvas.FillRect(0, 0, w, std::max(2.0f, h * 0.05f), Solid(focused ? HudWarning() : HudNormal()));
  canvas.StrokePolygon({{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {0.5f, h - 0.5f}}, 1.0f,
                       Solid(WithAlpha(Hex(0xE6F6FF), focused ? 1.0f : 0.55f)));
}

// A skull that fades and swells in over the frames and rests on the last.
void PaintSkull(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const Point c = Centre(canvas);
  const float t = request.frames > 1 ? float(frame) / float(request.frames - 1) : 1.0f;
  const float r = std::min(canvas.Width(), canvas.Height()) * (0.28f + 0.14f * t);
  const Colour bone = WithAlpha(Hex(0xF2F4F8), 0.35f + 0.65f * t), hollow = Hex(0x0B111D);
  canvas.FillEllipse({c.x, c.y - r * 0.15f}, r, r * 0.9f, Solid(bone));
  canvas.FillRect(c.x - r * 0.55f, c.y + r * 0.45f, r * 1.1f, r * 0.5f, Solid(bone));
  canvas.FillCircle({c.x - r * 0.4f, c.y - r * 0.05f}, r * 0.26f, Solid(hollow));
  canvas.FillCircle({c.x + r * 0.4f, c.y - r * 0.05f}, r * 0.26f, Solid(hollow));
  canvas.FillPolygon({{c.x, c.y + r * 0.2f}, {c.x - r * 0.12f, c.y + r * 0.42f}, {c.x + r * 0.12f, c.y + r * 0.42f}},
                     Solid(hollow));
  for (int tooth = 1; tooth < 4; ++tooth) {
    canvas.FillRect(c.x - r * 0.55f + r * 1.1f * float(tooth) / 4 - 0.5f, c.y + r * 0.6f, 1, r * 0.35f, Solid(hollow));
  }
}

void PaintIcon(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  if (request.Text("style", "") == "skull") {
    PaintSkull(request, frame, canvas);
    return;
  }
  const Point c = Centre(canvas);
  const float size = std::min(canvas.Width(), canvas.Height()) * 0.8f;
  const uint32_t pick = Hash(uint32_t(request.number), uint32_t(frame), 17);
  static const uint32_t kColours[] = {0x8FE9FF, 0xFFC83D, 0xFF6B5E, 0x8CF28C, 0xD7B5FF, 0xFFFFFF};
  const Colour colour = Hex(kColours[pick % 6]);
  std::vector<Point> shape;
  switch ((pick / 7) % 6) {
    case 0: shape = RegularPolygon(5, 0.45f); break;                                           // star
    case 1: shape = RegularPolygon(4, 0.0f); break;                                            // diamond
    case 2: shape = RegularPolygon(3, 0.0f); break;                                            // triangle
    case 3: shape = RegularPolygon(6, 0.0f); break;                                            // hexagon
    case 4: shape = {{-0.5f, 0.1f}, {0, -0.4f}, {0.5f, 0.1f}, {0.5f, 0.35f}, {0, -0.15f}, {-0.5f, 0.35f}}; break;  // chevron
    default: shape = RegularPolygon(4, 0.3f); break;                                           // cross star
  }
  // The frame number turns the glyph too, so frames of one icon sprite
  // stay told apart even when they draw the same shape.
  canvas.FillCircle(c, size * 0.5f, Solid(Hex(0x101A28, 0.85f)));
  canvas.Ring(c, size * 0.5f - 0.5f, 1.0f, Solid(WithAlpha(colour, 0.9f)));
  canvas.FillPolygon(Place(shape, c, size * 0.7f, float(frame % 4) * 90.0f), Solid(colour));
}

void PaintCursor(const SpriteRequest&, int32_t, Canvas& canvas) {
  const float s = float(std::min(canvas.Width(), canvas.Height()));
  canvas.FillPolygon({{1, 1}, {s * 0.85f, s * 0.55f}, {s * 0.5f, s * 0.6f}, {s * 0.35f, s * 0.95f}},
                     Solid(Hex(0xFFFFFF)));
  canvas.Outline(Hex(0x10202E));
}

void PaintLoading(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const Point c = Centre(canvas);
  const float r = std::min(canvas.Width(), canvas.Height()) * 0.36f;
  const int dots = 8, lit = request.frames > 1 ? frame * dots / request.frames : 0;
  for (int i = 0; i < dots; ++i) {
    const float a = float(i) / float(dots) * kTau;
    const int behind = (lit - i + dots) % dots;
    canvas.FillCircle({c.x + std::cos(a) * r, c.y + std::sin(a) * r}, r * 0.18f,
                      Solid(WithAlpha(HudNormal(), 1.0f - float(behind) / float(dots))));
  }
}

void PaintGlyphs(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const std::string set = request.Text("glyphs", "digits");
  const std::string* text = SpriteFontGlyphs(set);
  if (text != nullptr) {
    // A text font: one character per frame in the order of the glyph
    // string the game gives font_add_sprite_ext.
    DrawSheetGlyph(canvas, *text, size_t(frame), std::max(6, int(float(canvas.Height()) * 0.8f)));
    return;
  }
  // Digit sheets ("0123456789" with an optional ":") as seven-segment
  // figures; a colon is two dots.
  const Colour ink = Hex(0xFFFFFF);
  // One figure in every frame ("digit=3"), its frames brightening in, as
  // the start countdown's counts pop up and hold on their last frame.
  const int digit = int(request.Number("digit", -1));
  if (digit >= 0 && digit < 10) {
    const float brightness = request.frames > 1 ? 0.4f + 0.6f * float(frame) / float(request.frames - 1) : 1.0f;
    DrawSegments(canvas, kDigitSegments[digit], WithAlpha(Hex(0xDFF7FF), brightness));
    return;
  }
  if (frame < 10) {
    DrawSegments(canvas, kDigitSegments[frame], ink);
    return;
  }
  const Point c = Centre(canvas);
  const float r = std::max(1.0f, float(canvas.Width()) * 0.09f);
  canvas.FillCircle({c.x, c.y - float(canvas.Height()) * 0.18f}, r, Solid(ink));
  canvas.FillCircle({c.x, c.y + float(canvas.Height()) * 0.18f}, r, Solid(ink));
}

}  // namespace art

namespace art {

// One segment of a round progress ring, pointing right from the sprite's
// centre so that drawing it rotated about the centre lays out the ring:
// frame 0 filled, frame 1 an empty outline. White, for the caller's tint.
void PaintSegment(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const Point c = Centre(canvas);
  const float outer = std::min(canvas.Width(), canvas.Height()) * 0.47f;
  const float inner = outer * 0.72f;
  const float half = kTau / std::max(1.0f, request.Number("segments", 36.0f)) * 0.36f;
  std::vector<Point> quad;
  for (float a : {-half, half}) quad.push_back({c.x + std::cos(a) * inner, c.y + std::sin(a) * inner});
  for (float a : {half, -half}) quad.push_back({c.x + std::cos(a) * outer, c.y + std::sin(a) * outer});
  if (frame == 0) {
    canvas.FillPolygon(quad, Solid(Hex(0xFFFFFF)));
  } else {
    canvas.StrokePolygon(quad, 1.0f, Solid(Hex(0xFFFFFF, 0.8f)));
  }
}

// A key cap in three pieces that the tip drawing joins on a surface: frame 0
// the left end (9 pixels), frame 1 a one-pixel middle slice it stretches,
// frame 2 the right end. Opaque light grey, so a label cut out of it reads.
void PaintKeyCap(const SpriteRequest&, int32_t frame, Canvas& canvas) {
  const float h = float(canvas.Height());
  const Colour body = Hex(0xE8EEF4);
  const float top = h * 0.12f, height = h * 0.76f, radius = 4.0f;
  if (frame == 0) canvas.FillRoundRect(0, top, 9 + radius * 2, height, radius, Solid(body));
  if (frame == 1) canvas.FillRect(0, top, 1, height, Solid(body));
  if (frame == 2) canvas.FillRoundRect(-radius * 2, top, float(canvas.Width()) + radius * 2, height, radius, Solid(body));
  // Nothing of a neighbouring piece may show: keep each piece to its width.
  const int32_t width = frame == 0 ? 9 : frame == 1 ? 1 : canvas.Width();
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = width; x < canvas.Width(); ++x) canvas.Put(x, y, Colour{});
}

// The mouse of the control tips: frame 0 the mouse with motion marks
// (steering), frame 1 its left button lit (firing), frame 2 its right
// button lit (the roll).
void PaintMouse(const SpriteRequest&, int32_t frame, Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const Point c{w * 0.5f, h * 0.5f};
  const float rx = w * 0.26f, ry = h * 0.38f;
  canvas.FillEllipse(c, rx, ry, Solid(Hex(0xE8EEF4)));
  canvas.StrokeLine({c.x, c.y - ry}, {c.x, c.y - ry * 0.15f}, 1.0f, Solid(Hex(0x101A28)));
  canvas.StrokeLine({c.x - rx, c.y - ry * 0.15f}, {c.x + rx, c.y - ry * 0.15f}, 1.0f, Solid(Hex(0x101A28)));
  if (frame == 1 || frame == 2) {
    const float left = frame == 1 ? c.x - rx * 0.85f : c.x + 1.5f;
    canvas.FillRect(left, c.y - ry * 0.8f, rx * 0.8f, ry * 0.55f, Solid(HudWarning()));
  }
  if (frame == 0) {
    canvas.StrokeLine({1, c.y}, {c.x - rx - 2, c.y}, 1.5f, Solid(HudNormal()));
    canvas.StrokeLine({c.x + rx + 2, c.y}, {w - 1, c.y}, 1.5f, Solid(HudNormal()));
  }
}

}  // namespace art
