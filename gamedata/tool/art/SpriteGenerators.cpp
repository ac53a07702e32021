#include "gamedata/tool/art/SpriteGenerators.h"

#include <cstdlib>
#include <stdexcept>

#include "gamedata/tool/art/GeneratorSet.h"

namespace art {

namespace {

struct Generator {
  const char* name;
  PaintFrame paint;
  WriteFrame write;
};

void PaintNothing(const SpriteRequest&, int32_t, Canvas&) {}

const Generator kGenerators[] = {
    {"blank", PaintNothing, nullptr},     {"fill", PaintFill, nullptr},
    {"jet", PaintJet, nullptr},           {"machine", PaintMachine, nullptr},   {"plate", PaintPlate, nullptr},
    {"debris", PaintDebris, nullptr},     {"figure", PaintFigure, nullptr},     {"portrait", PaintPortrait, nullptr},
    {"projectile", PaintProjectile, nullptr}, {"beam", PaintBeam, nullptr},
    {"explosion", PaintExplosion, nullptr}, {"flame", PaintFlame, nullptr},
    {"smoke", PaintSmoke, nullptr},       {"ring", PaintRing, nullptr},
    {"glow", PaintGlow, nullptr},         {"hud", PaintHud, nullptr},
    {"panel", PaintPanel, nullptr},       {"icon", PaintIcon, nullptr},
    {"cursor", PaintCursor, nullptr},     {"loading", PaintLoading, nullptr},
    {"glyphs", PaintGlyphs, nullptr},     {"backdrop", PaintBackdrop, nullptr},
    {"mask", nullptr, WriteMask},         {"map", nullptr, WriteMap},
    {"lut", nullptr, WriteLut},
    {"segment", PaintSegment, nullptr},   {"keycap", PaintKeyCap, nullptr},     {"mouse", PaintMouse, nullptr},
};

const Generator* Find(const std::string& name) {
  for (const Generator& g : kGenerators)
    if (name == g.name) return &g;
  return nullptr;
}

}  // namespace

std::string SpriteRequest::Text(const std::string& key, const std::string& fallback) const {
  const auto found = parameters.find(key);
  return found == parameters.end() ? fallback : found->second;
}

float SpriteRequest::Number(const std::string& key, float fallback) const {
  const auto found = parameters.find(key);
  if (found == parameters.end()) return fallback;
  char* end = nullptr;
  const float value = std::strtof(found->second.c_str(), &end);
  return end != found->second.c_str() ? value : fallback;
}

bool IsKnownGenerator(const std::string& generator) { return Find(generator) != nullptr; }

datawriter::ImageDescription DrawSpriteFrame(const std::string& generator, const SpriteRequest& request,
                                             int32_t frame) {
  const Generator* g = Find(generator);
  if (g == nullptr) throw std::invalid_argument("unknown sprite generator '" + generator + "'");
  if (g->write) return g->write(request, frame);
  Canvas canvas(request.width, request.height);
  g->paint(request, frame, canvas);
  return canvas.ToImage();
}

const SidePalette& SideOf(const SpriteRequest& request) {
  const std::string side = request.Text("side");
  if (side == "player") return PlayerSide();
  if (side == "enemy") return EnemySide();
  return Hash(uint32_t(request.number), 7, 11) % 3 == 0 ? PlayerSide() : EnemySide();
}

float FramePhase(const SpriteRequest& request, int32_t frame) {
  return request.frames > 1 ? float(frame) / float(request.frames) : 0.0f;
}

Point Centre(const Canvas& canvas) { return {float(canvas.Width()) / 2, float(canvas.Height()) / 2}; }

}  // namespace art
