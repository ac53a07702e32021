// Aircraft, machines, their wreckage and the people who fly them.
#include <algorithm>
#include <cmath>

#include "gamedata/tool/art/GeneratorSet.h"

namespace art {

namespace {

constexpr float kTau = 6.28318530718f;

// The jet seen from above, nose towards +x, one unit long.
const std::vector<Point> kFuselage = {{0.5f, 0},     {0.38f, -0.05f}, {0.1f, -0.07f}, {-0.42f, -0.06f}, {-0.48f, -0.04f},
                                      {-0.48f, 0.04f}, {-0.42f, 0.06f}, {0.1f, 0.07f},  {0.38f, 0.05f}};
const std::vector<Point> kWings = {{0.12f, -0.06f}, {-0.18f, -0.36f}, {-0.27f, -0.36f}, {-0.2f, -0.06f},
                                   {-0.2f, 0.06f},  {-0.27f, 0.36f},  {-0.18f, 0.36f},  {0.12f, 0.06f}};
const std::vector<Point> kTailplanes = {{-0.33f, -0.05f}, {-0.45f, -0.18f}, {-0.5f, -0.18f}, {-0.47f, -0.05f},
                                        {-0.47f, 0.05f},  {-0.5f, 0.18f},   {-0.45f, 0.18f}, {-0.33f, 0.05f}};
// The fin, seen from the side, standing up (towards -y).
const std::vector<Point> kFin = {{-0.28f, 0}, {-0.44f, -0.22f}, {-0.5f, -0.22f}, {-0.49f, 0}};

Colour AccentOf(const SpriteRequest& request, const SidePalette& side) {
  const std::string accent = request.Text("accent");
  if (accent == "flame") return Hex(0xFFB347);
  if (accent == "lightning") return Hex(0xB38CFF);
  if (accent == "laser") return Hex(0x3FD8FF);
  return side.accent;
}

// One jet: `roll` turns it about its length (0 shows its side with the fin
// up, a quarter turn shows it from above), `heading` turns the whole picture.
void DrawJet(Canvas& canvas, const SpriteRequest& request, Point at, float scale, float heading, float roll) {
  const SidePalette& side = SideOf(request);
  const Colour accent = AccentOf(request, side);
  const float spread = std::sin(roll), upright = std::cos(roll);
  // The underside shows darker while the jet is upside down.
  const Colour body = upright >= 0 ? side.body : Mix(side.body, side.shade, 0.45f);
  const float wingScale = std::max(0.08f, std::fabs(spread));
  canvas.Glow(Place({{-0.5f, 0}}, at, scale, heading)[0], scale * 0.16f, WithAlpha(side.glow, 0.9f));
  canvas.FillPolygon(Place(kWings, at, scale, heading, wingScale), Solid(Mix(body, side.shade, 0.3f)));
  canvas.FillPolygon(Place(kTailplanes, at, scale, heading, wingScale), Solid(Mix(body, side.shade, 0.3f)));
  if (std::fabs(upright) > 0.05f)
    canvas.FillPolygon(Place(kFin, at, scale, heading, upright), Solid(Mix(body, side.shade, 0.15f)));
  const std::vector<Point> fuselage = Place(kFuselage, at, scale, heading);
  const Point tail = Place({{-0.5f, 0}}, at, scale, heading)[0], nose = Place({{0.5f, 0}}, at, scale, heading)[0];
  canvas.FillPolygon(fuselage, Linear(body, Mix(body, side.shade, 0.5f), nose, tail));
  // An accent stripe along the spine and a bright cockpit.
  canvas.StrokeLine(Place({{0.3f, 0}}, at, scale, heading)[0], Place({{-0.3f, 0}}, at, scale, heading)[0],
                    std::max(1.0f, scale * 0.03f), Solid(accent));
  const Point canopy = Place({{0.24f, -0.03f * upright}}, at, scale, heading)[0];
  canvas.FillEllipse(canopy, scale * 0.08f, scale * 0.035f, Solid(Hex(0xBFF6FF)));
  canvas.Glow(canopy, scale * 0.06f, WithAlpha(Hex(0xFFFFFF), 0.6f));
  canvas.Outline(WithAlpha(Mix(side.shade, Hex(0x000000), 0.5f), 0.85f));
}

// A shot-down jet: the same silhouette burnt dark, with smoke drifting off
// it a little differently on every frame.
void ScorchWreck(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) canvas.Put(x, y, Scale(canvas.Get(x, y), 0.4f));
  Random random(uint32_t(request.number) * 7u + uint32_t(frame));
  const float w = float(canvas.Width()), h = float(canvas.Height());
  for (int i = 0; i < 4; ++i)
    canvas.FillCircle({w * random.Range(0.2f, 0.8f), h * random.Range(0.2f, 0.6f)}, h * random.Range(0.1f, 0.2f),
                      Solid(Hex(0x4A4A4A, 0.6f)));
  canvas.Glow({w * random.Range(0.4f, 0.6f), h * 0.5f}, h * 0.3f, Hex(0xFF7A2A, 0.8f));
}

}  // namespace

void PaintJet(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const std::string mode = request.Text("mode", "roll");
  const float phase = FramePhase(request, frame);
  const float w = float(canvas.Width()), h = float(canvas.Height());
  if (mode == "heading") {
    DrawJet(canvas, request, Centre(canvas), std::min(w, h) * 0.85f, phase * 360.0f, kTau / 4);
    return;
  }
  const float roll = mode == "roll" ? phase * kTau : 0.0f;
  DrawJet(canvas, request, Centre(canvas), std::min(w * 0.9f, h * 0.9f / 0.72f), 0.0f, roll);
  if (request.Text("wreck") == "1") ScorchWreck(request, frame, canvas);
}

void PaintPlate(const SpriteRequest& request, int32_t, Canvas& canvas) {
  // An armour plate seen edge-on: a thick arc that bulges to the right (the
  // sprite's heading, outwards from whatever it guards), cool metal with a
  // glowing rim.
  const SidePalette& side = request.Text("side").empty() ? PlayerSide() : SideOf(request);
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float outer = h * 0.8f, band = w * 0.35f, reach = std::asin(std::min(1.0f, h * 0.46f / outer));
  const Point centre{w * 0.85f - outer, h * 0.5f};
  std::vector<Point> arc;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = -reach + 2 * reach * float(i) / kSteps;
    arc.push_back({centre.x + std::cos(a) * outer, centre.y + std::sin(a) * outer});
  }
  for (int i = kSteps; i >= 0; --i) {
    const float a = -reach + 2 * reach * float(i) / kSteps;
    arc.push_back({centre.x + std::cos(a) * (outer - band), centre.y + std::sin(a) * (outer - band)});
  }
  canvas.FillPolygon(arc, Linear(side.body, side.shade, {w, 0}, {0, 0}));
  canvas.StrokePolygon(arc, 1.0f, Solid(WithAlpha(side.accent, 0.9f)));
  canvas.Glow({w * 0.8f, h * 0.5f}, h * 0.3f, WithAlpha(side.glow, 0.6f));
}

void PaintMachine(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  // "seed" makes a damaged or alternate form the same machine as another.
  Random random(uint32_t(request.Number("seed", float(request.number))));
  const SidePalette& side = request.Text("side").empty() ? EnemySide() : SideOf(request);
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const Colour hull = Mix(Desaturate(side.body, 0.55f), Hex(0x50545C), 0.45f);
  const Colour dark = Mix(hull, Hex(0x101218), 0.5f);
  // The hull's outline follows the kind of machine: a boat's hull narrows
  // to its keel, a submarine is a long capsule, anything else a chamfered
  // slab; proportions vary with the seed.
  const std::string shape = request.Text("shape");
  const float hullW = w * random.Range(0.6f, 0.86f), hullH = h * random.Range(0.36f, 0.56f);
  const float left = (w - hullW) / 2, top = h * 0.5f - hullH * 0.35f, cut = std::min(hullW, hullH) * 0.25f;
  const Paint hullPaint = Linear(hull, dark, {0, top}, {0, top + hullH});
  if (shape == "boat") {
    canvas.FillPolygon({{left, top}, {left + hullW, top}, {left + hullW * 0.9f, top + hullH}, {left + hullW * 0.12f, top + hullH}},
                       hullPaint);
    canvas.FillRect(left, top + hullH * 0.55f, hullW, std::max(1.0f, hullH * 0.08f), Solid(Hex(0xB8322A)));
  } else if (shape == "sub") {
    canvas.FillRoundRect(left, top, hullW, hullH, hullH / 2, hullPaint);
    canvas.FillRoundRect(left + hullW * 0.4f, top - hullH * 0.45f, hullW * 0.18f, hullH * 0.6f, hullH * 0.1f, Solid(dark));
  } else {
    canvas.FillPolygon({{left + cut, top}, {left + hullW - cut, top}, {left + hullW, top + cut}, {left + hullW, top + hullH},
                        {left, top + hullH}, {left, top + cut}},
                       hullPaint);
  }
  // Tracks under a tank; wheels under some other machines.
  if (shape == "tank" || (shape.empty() && random.Unit() < 0.5f)) {
    const int wheels = shape == "tank" ? 5 : 3 + int(random.Unit() * 3);
    const float r = std::min(hullW / float(wheels) / 2.2f, h * 0.1f);
    if (shape == "tank")
      canvas.FillRoundRect(left - r * 0.3f, top + hullH - r * 0.6f, hullW + r * 0.6f, r * 2.2f, r, Solid(Scale(dark, 0.7f)));
    for (int i = 0; i < wheels; ++i)
      canvas.FillCircle({left + hullW * (float(i) + 0.5f) / float(wheels), top + hullH + r * 0.4f}, r, Solid(dark));
  }
  // A turret with a barrel that swings a little over the frames.
  const Point turret{w * random.Range(0.35f, 0.65f), top};
  const float turretR = std::min(hullW, hullH) * 0.32f;
  canvas.FillCircle(turret, turretR, Solid(Mix(hull, side.body, 0.35f)));
  const float aim = 0.4f + 0.15f * std::sin(FramePhase(request, frame) * kTau);
  canvas.StrokeLine(turret, {turret.x + std::cos(aim) * turretR * 2.2f, turret.y - std::sin(aim) * turretR * 2.2f},
                    std::max(2.0f, turretR * 0.35f), Solid(dark));
  // Panel lines and warning lights that blink through the animation.
  for (int i = 1; i < 4; ++i)
    canvas.StrokeLine({left + hullW * float(i) / 4, top + hullH * 0.2f}, {left + hullW * float(i) / 4, top + hullH * 0.8f},
                      1.0f, Solid(WithAlpha(dark, 0.6f)));
  const bool lit = request.frames == 1 || frame % 2 == 0;
  canvas.Glow({left + hullW * 0.15f, top + hullH * 0.35f}, std::max(2.0f, hullH * 0.18f),
              WithAlpha(lit ? side.accent : side.shade, 0.9f));
  canvas.ShadeVertical(top, top + hullH, 0.15f);
  canvas.Outline(WithAlpha(Hex(0x0A0A0F), 0.8f));
  if (request.Text("damaged") == "1") ScorchWreck(request, frame, canvas);
}

// A standing war machine of roughly human shape (the final bosses): legs,
// torso, head with a glowing eye, two arms whose swing follows the frames.
// `pose` leans it (idle, dash, attack, charge, intro); "sword" draws the
// boss's blade alone, turning once over the frames.
void PaintFigure(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height()), u = std::min(w, h * 0.75f);
  const float phase = FramePhase(request, frame) * kTau;
  const std::string pose = request.Text("pose", "idle");
  const bool trueForm = request.Text("form") == "true";
  const Colour armour = trueForm ? Hex(0x2B2540) : Mix(Desaturate(EnemySide().body, 0.5f), Hex(0x3A3A44), 0.5f);
  const Colour trim = trueForm ? Hex(0xB06CFF) : EnemySide().accent;
  const Point c = Centre(canvas);
  if (pose == "sword") {
    const std::vector<Point> blade = {{0.5f, 0}, {0.3f, -0.05f}, {-0.3f, -0.05f}, {-0.32f, -0.12f}, {-0.36f, -0.12f},
                                      {-0.36f, 0.12f}, {-0.32f, 0.12f}, {-0.3f, 0.05f}, {0.3f, 0.05f}};
    canvas.FillPolygon(Place(blade, c, std::min(w, h) * 0.9f, phase * 180.0f / 3.14159265f), Linear(Hex(0xF4F8FF), trim, {0, 0}, {w, h}));
    canvas.Glow(c, std::min(w, h) * 0.3f, WithAlpha(trim, 0.6f));
    canvas.Outline(WithAlpha(Hex(0x10101A), 0.9f));
    return;
  }
  const float lean = pose == "dash" ? 25.0f : pose == "attack" ? -10.0f : pose == "charge" ? 8.0f : 0.0f;
  const float crouch = pose == "charge" || pose == "intro" ? 0.08f : 0.0f;
  const Point hip{c.x, c.y + u * (0.12f + crouch)};
  // Legs, then torso and head leaning with the pose, then the arms.
  for (float side : {-1.0f, 1.0f}) {
    const float stride = std::sin(phase + (side > 0 ? 0.0f : 3.14159f)) * u * 0.04f;
    canvas.StrokeLine(hip, {hip.x + side * u * 0.1f + stride, c.y + u * 0.5f}, u * 0.09f, Solid(Scale(armour, 0.8f)));
  }
  const std::vector<Point> torso = {{0.0f, -0.02f}, {0.42f, -0.16f}, {0.48f, 0.0f}, {0.42f, 0.16f}, {0.0f, 0.1f}};
  canvas.FillPolygon(Place(torso, hip, u, 90.0f - lean), Linear(Scale(armour, 1.2f), armour, {0, hip.y - u * 0.5f}, {0, hip.y}));
  const Point neck = Place({{0.5f, 0}}, hip, u, 90.0f - lean)[0];
  canvas.FillEllipse({neck.x, neck.y - u * 0.05f}, u * 0.07f, u * 0.08f, Solid(armour));
  canvas.Glow({neck.x + u * 0.02f, neck.y - u * 0.06f}, u * 0.05f, WithAlpha(trim, 1.0f));
  const Point shoulder = Place({{0.4f, 0}}, hip, u, 90.0f - lean)[0];
  for (float side : {-1.0f, 1.0f}) {
    const float swing = (pose == "attack" ? 70.0f : 20.0f) * std::sin(phase) * side + (side > 0 ? -30.0f : 210.0f);
    const float radians = swing * 3.14159265f / 180.0f;
    const Point hand{shoulder.x + std::cos(radians) * u * 0.3f, shoulder.y + std::sin(radians) * u * 0.3f + u * 0.1f};
    canvas.StrokeLine(shoulder, hand, u * 0.07f, Solid(Scale(armour, 1.1f)));
    canvas.FillCircle(hand, u * 0.045f, Solid(trim));
  }
  canvas.StrokeLine(Place({{0.1f, 0}}, hip, u, 90.0f - lean)[0], Place({{0.4f, 0}}, hip, u, 90.0f - lean)[0],
                    std::max(1.0f, u * 0.02f), Solid(trim));
  canvas.Outline(WithAlpha(Hex(0x0A0A12), 0.9f));
}

void PaintDebris(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  Random random(uint32_t(request.number) * 31u + uint32_t(frame));
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const Colour metal = Hex(0x5A5F68), hot = Hex(0xFF8A3D);
  const int shards = 1 + int(random.Unit() * 3);
  for (int s = 0; s < shards; ++s) {
    std::vector<Point> shard;
    const int corners = 3 + int(random.Unit() * 3);
    for (int c = 0; c < corners; ++c) shard.push_back({random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)});
    std::sort(shard.begin(), shard.end(), [](Point a, Point b) { return std::atan2(a.y, a.x) < std::atan2(b.y, b.x); });
    const Point at{w * random.Range(0.35f, 0.65f), h * random.Range(0.35f, 0.65f)};
    const float scale = std::min(w, h) * random.Range(0.45f, 0.8f);
    canvas.FillPolygon(Place(shard, at, scale, FramePhase(request, frame) * 360.0f + random.Range(0, 360)),
                       Linear(metal, Mix(metal, hot, 0.6f), {0, 0}, {w, h}));
  }
  canvas.Outline(WithAlpha(Hex(0x151515), 0.8f));
}

void PaintPortrait(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  static const uint32_t kSkins[] = {0xF1C9A5, 0xD9A47E, 0xA86F4C, 0x7A4B2E, 0xE8D0C0};
  static const uint32_t kSchemes[] = {0x3FA7D6, 0xD64545, 0x59C36A, 0xF2A93B, 0x8E6CD9, 0x4A4E57, 0xE0E0E0};
  // One colour scheme per character: every picture of a character shares
  // the seed of its name, so its face, blink and mouth layers line up.
  const std::string character = request.Text("character");
  // Without a named character, each frame is a different person (a sheet
  // of characters picked by frame).
  uint32_t seed = uint32_t(request.number) * 31u + uint32_t(frame);
  if (!character.empty()) {
    seed = 2166136261u;
    for (char ch : character) seed = (seed ^ uint8_t(ch)) * 16777619u;
  }
  const std::string part = request.Text("part", "face");
  const float w = float(canvas.Width()), h = float(canvas.Height()), u = std::min(w, h);
  const Colour skin = Hex(kSkins[Hash(seed, 1, 5) % 5]);
  const Colour scheme = Hex(kSchemes[Hash(seed, 2, 5) % 7]);
  const Colour hair = Mix(Hex(kSchemes[Hash(seed, 3, 5) % 7]), Hex(0x1B1B1B), 0.55f);
  const Point head{w / 2, h * 0.42f};
  if (part == "face") {
    // Shoulders, neck, head, hair: a simple geometric bust.
    canvas.FillPolygon({{w * 0.12f, h}, {w * 0.24f, h * 0.74f}, {w * 0.76f, h * 0.74f}, {w * 0.88f, h}},
                       Linear(scheme, Mix(scheme, Hex(0x000000), 0.4f), {0, h * 0.74f}, {0, h}));
    canvas.FillRect(w * 0.43f, h * 0.6f, w * 0.14f, h * 0.16f, Solid(Mix(skin, Hex(0x000000), 0.2f)));
    canvas.FillEllipse(head, u * 0.2f, u * 0.24f, Solid(skin));
    canvas.FillPolygon({{head.x - u * 0.22f, head.y}, {head.x - u * 0.18f, head.y - u * 0.22f}, {head.x, head.y - u * 0.29f},
                        {head.x + u * 0.19f, head.y - u * 0.21f}, {head.x + u * 0.22f, head.y - u * 0.02f},
                        {head.x + u * 0.1f, head.y - u * 0.14f}, {head.x - u * 0.12f, head.y - u * 0.12f}},
                       Solid(hair));
  }
  if (part == "face" || part == "blink") {
    // A blink layer closes the eyes on its middle frame.
    const bool closed = part == "blink" && (request.frames == 1 || frame == request.frames / 2);
    for (float side : {-1.0f, 1.0f}) {
      const Point eye{head.x + side * u * 0.08f, head.y + u * 0.01f};
      if (closed) {
        canvas.FillEllipse(eye, u * 0.035f, u * 0.035f, Solid(skin));
        canvas.StrokeLine({eye.x - u * 0.03f, eye.y}, {eye.x + u * 0.03f, eye.y}, std::max(1.0f, u * 0.012f),
                          Solid(Hex(0x222222)));
      } else {
        canvas.FillEllipse(eye, u * 0.025f, u * 0.03f, Solid(Hex(0x1E2A33)));
      }
    }
  }
  if (part == "face" || part == "mouth") {
    // A mouth layer opens wider frame by frame.
    const float open = part == "mouth" && request.frames > 1 ? float(frame) / float(request.frames - 1) : 0.0f;
    canvas.FillEllipse({head.x, head.y + u * 0.13f}, u * 0.06f, std::max(0.6f, u * 0.04f * open + 0.6f),
                       Solid(Hex(0x6B2E2E)));
  }
  if (part == "helmet" || part == "visor") {
    // The flight helmet comes down over the head (or only its visor
    // closes) as the frames advance.
    const float t = request.frames > 1 ? float(frame) / float(request.frames - 1) : 1.0f;
    const float drop = (1 - t) * h * (part == "helmet" ? 0.6f : 0.15f);
    const Point top{head.x, head.y - drop};
    if (part == "helmet")
      canvas.FillEllipse({top.x, top.y - u * 0.03f}, u * 0.25f, u * 0.28f, Linear(Hex(0xDDE6EE), Hex(0x6F7C88), {0, top.y - u * 0.3f}, {0, top.y + u * 0.25f}));
    canvas.FillRoundRect(top.x - u * 0.2f, top.y - u * 0.08f, u * 0.4f, u * 0.16f, u * 0.06f,
                         Linear(Hex(0x9FF3FF, 0.85f), Hex(0x2B6F9A, 0.85f), {0, top.y - u * 0.08f}, {0, top.y + u * 0.08f}));
    canvas.Outline(WithAlpha(Hex(0x101018), 0.9f));
  }
  if (part == "face") canvas.Outline(WithAlpha(Hex(0x101018), 0.9f));
}

}  // namespace art
