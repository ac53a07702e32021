#include "runtime/Debug/DebugOverlay.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/Font/EmbeddedFonts.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Option/Options.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Sound/AudioDebugSeam.h"

namespace {

struct TimingState {
  std::vector<DebugTimingRecord> records;
  std::vector<size_t> open;  // indices of the open records, innermost last
  bool frameStarted = false;
  int64_t frameStart = 0;
  float measuredRate = 0.0f;
  int32_t bindingsAtStart = 0;
  uint32_t flushesAtStart = 0;
};
TimingState timing;

int32_t fontPage = -1;

Texture* FontTexture() {
  if (fontPage >= 0) {
    if (Texture* texture = TexturePage_GetTexture(fontPage)) return texture;
  }
  int32_t w = 0, h = 0;
  uint32_t* pixels = ReadPNG_Decode(kOlderFontPng, kOlderFontPngSize, &w, &h, false);
  if (pixels == nullptr) return nullptr;
  fontPage = TexturePage_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels), size_t(w) * size_t(h) * 4);
  ReadPNG_Free(pixels);
  return TexturePage_GetTexture(fontPage);
}

const int16_t* Glyph(unsigned char code) {
  if (code < kOlderFontFirst || code > kOlderFontLast) return nullptr;
  return kOlderFontRects[code - kOlderFontFirst];
}

int32_t WindowWidth() { return std::max(1, Display.displayWidth); }
int32_t WindowHeight() { return std::max(1, Display.displayHeight); }
// The window size the game asked for, which lays out the overlay.
float DefaultWidth() { return float(Window_GetDefaultWidth() > 0 ? Window_GetDefaultWidth() : WindowWidth()); }
float DefaultHeight() { return float(Window_GetDefaultHeight() > 0 ? Window_GetDefaultHeight() : WindowHeight()); }

// --- Tap patterns --------------------------------------------------------

int32_t tapProgress = 0;  // one counter serves both patterns

// Follows the pattern one click further; true when the click completed it.
template <size_t N>
bool FollowPattern(const TapStep (&pattern)[N], float mx, float my) {
  const int32_t column = int32_t(10.0f * mx / DefaultWidth()), row = int32_t(10.0f * my / DefaultHeight());
  if (column < 0 || column > 9 || row < 0 || row > 9) return false;
  const TapStep& step = pattern[size_t(std::clamp(tapProgress, 0, int32_t(N) - 1))];
  if (std::abs(column - step.column) > step.tolerance || std::abs(row - step.row) > step.tolerance) {
    tapProgress = 0;
    return false;
  }
  if (++tapProgress < int32_t(N)) return false;
  tapProgress = 0;
  return true;
}

// The pointer in the coordinates the panel is laid out in: the room's (or
// view 0's port's) size over the window's client size.
void OverlayPointer(float& mx, float& my) {
  mx = float(Input.deviceX[0]);
  my = float(Input.deviceY[0]);
  const CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  const int32_t clientWidth = Window_GetClientWidth(), clientHeight = Window_GetClientHeight();
  if (clientWidth <= 0 || clientHeight <= 0) return;
  float width = float(room->width), height = float(room->height);
  if (room->viewsEnabled && room->views[0].visible) {
    width = float(room->views[0].wport);
    height = float(room->views[0].hport);
  }
  mx = mx * width / float(clientWidth);
  my = my * height / float(clientHeight);
}

uint32_t Toggled(uint32_t flags, uint32_t bit) { return flags ^ bit; }

// The overlay's window-space drawing state around its drawing.
struct OverlayState {
  uint32_t saved[4];
  Matrix44 view, projection, world;
  static constexpr int32_t kOff[4] = {eRS_ZEnable, eRS_CullMode, eRS_FogEnable, eRS_Lighting};

  void Begin() {
    Batch_Flush();
    GPUState_Push();
    for (int i = 0; i < 4; ++i) {
      saved[i] = GPUState_GetRenderState(kOff[i]);
      GPUState_SetRenderState(kOff[i], 0);
    }
    GPUState_SetRenderState(eRS_AlphaBlendEnable, 1);
    Graphics_GetMatrix(eMatrix_View, &view);
    Graphics_GetMatrix(eMatrix_Projection, &projection);
    Graphics_GetMatrix(eMatrix_World, &world);
    const int32_t w = WindowWidth(), h = WindowHeight();
    Matrix44 newView, newProjection, identity;
    MatrixIdentity(newView);
    MatrixIdentity(identity);
    newView[12] = -float(w / 2) - 1.0f / float(w);
    newView[13] = 1.0f / float(h) - float(h / 2);
    newView[14] = 16000.0f;
    Matrix_BuildOrtho(newProjection, float(w), -float(h), 1.0f, 32000.0f);
    Graphics_SetMatrices(&identity, &newView, &newProjection);
  }
  void End() {
    Batch_Flush();
    for (int i = 0; i < 4; ++i) GPUState_SetRenderState(kOff[i], saved[i]);
    Graphics_SetMatrices(&world, &view, &projection);
    GPUState_Pop();
  }
};

void FillQuads(const std::vector<OverlayRectangle>& rectangles, uint32_t colour, float depth) {
  if (rectangles.empty()) return;
  const int32_t perCall = Batch_GetMaxVertices() / 6;
  for (size_t first = 0; first < rectangles.size(); first += size_t(perCall)) {
    const size_t count = std::min(rectangles.size() - first, size_t(perCall));
    auto* v = static_cast<BatchVertex16*>(Batch_Alloc(ePrim_TriangleList, nullptr, 16, int32_t(count * 6)));
    if (v == nullptr) return;
    for (size_t i = 0; i < count; ++i) {
      const OverlayRectangle& r = rectangles[first + i];
      const BatchVertex16 tl{r.x1, r.y1, depth, colour}, tr{r.x2, r.y1, depth, colour};
      const BatchVertex16 br{r.x2, r.y2, depth, colour}, bl{r.x1, r.y2, depth, colour};
      BatchVertex16* q = v + i * 6;
      q[0] = tl, q[1] = tr, q[2] = br, q[3] = br, q[4] = bl, q[5] = tl;
    }
  }
}

void DrawBars() {
  // A game held by the debugger has no frames to time.
  if (Debug_GamePaused()) return;
  const float W = DefaultWidth();
  for (const DebugTimingRecord& record : timing.records) {
    const int64_t end = record.end != 0 ? record.end : GetTimeMicroseconds();
    const float x1 = float(record.start - timing.frameStart) / kDebugTimingSpan * W;
    const float x2 = float(end - timing.frameStart) / kDebugTimingSpan * W;
    FillQuads({{x1, 10.0f, x2, 20.0f}}, record.colour, 0.5f);
  }
  if (auto* v = static_cast<BatchVertex16*>(Batch_Alloc(ePrim_LineList, nullptr, 16, 10))) {
    const float quarter = float(int32_t(W / 4));
    for (int k = 0; k <= 4; ++k) {
      v[k * 2] = {quarter * float(k), 8.0f, 0.4f, 0xFFFFFFFFu};
      v[k * 2 + 1] = {quarter * float(k), 20.0f, 0.4f, 0xFFFFFFFFu};
    }
  }
}

void DrawCentred(float y, float width, uint32_t colour, const char* text) {
  DebugFont_DrawText((width + 1.0f - DebugFont_TextWidth(text, int32_t(std::strlen(text)))) / 2.0f, y, 1, 1, colour,
                     text, int32_t(std::strlen(text)));
}

void DrawPanel() {
  const float W = DefaultWidth();
  DebugOverlay_FillRect(0, 0, W, 100, 0xC0000000u);
  // The star marks a data file whose object records carried the loader's
  // marker bit.
  DrawCentred(40, W, 0xFFFFFFFFu,
              ObjectSpriteMarkerBits != 0 ? "Kivo Games Runner v1.0(999)[r32908]*"
                                          : "Kivo Games Runner v1.0(999)[r32908] ");
  if (!GameHeader.gameName.empty()) {
    char line[2048];
    std::snprintf(line, sizeof line, "Game : %s v%d.%d", GameHeader.gameName.c_str(), GameOptions.gameVersionMajor,
                  GameOptions.gameVersionMinor);
    DrawCentred(54, W, 0xFFFFFFFFu, line);
  }
  DebugFont_DrawText(W - 80, 80, 1, 1, 0xFFFFFFFFu, "CLOSE", 5);
  if ((Settings.debugFlags & kDebugSwitchesFlag) != 0) {
    const bool fps = (Settings.debugFlags & kDebugFrameRateFlag) != 0;
    const bool audio = (Settings.debugFlags & kDebugAudioFlag) != 0;
    DebugFont_DrawText(10, 10, 1, 1, 0xFFFFFFFFu, fps ? "FPS : ON" : "FPS : OFF", 64);
    DebugFont_DrawText(10, 30, 1, 1, 0xFFFFFFFFu, audio ? "AUDIO : ON" : "AUDIO : OFF", 64);
  }
}

}  // namespace

void DebugOverlay_HandleInput() {
  if (!IO_MouseButtonReleased(1, 0)) return;
  float mx, my;
  OverlayPointer(mx, my);
  uint32_t& flags = Settings.debugFlags;
  if ((flags & kDebugPanelFlag) == 0) {
    if (FollowPattern(kPanelPattern, mx, my)) flags |= kDebugPanelFlag;
    return;
  }
  const float W = DefaultWidth();
  if (mx > W - 80.0f && mx < W - 16.0f && my >= 81.0f && my <= 95.0f)
    flags &= ~(kDebugPanelFlag | kDebugSwitchesFlag);
  if ((flags & kDebugSwitchesFlag) != 0) {
    if (mx >= 11.0f && mx <= 73.0f && my >= 11.0f && my <= 25.0f) flags = Toggled(flags, kDebugFrameRateFlag);
    else if (mx > 10.0f && mx < 74.0f && my > 30.0f && my < 46.0f) flags = Toggled(flags, kDebugAudioFlag);
    return;
  }
  if (FollowPattern(kSwitchesPattern, mx, my)) flags |= kDebugSwitchesFlag;
}

void DebugOverlay_ResetTapPatterns() { tapProgress = 0; }

void DebugTiming_FrameStart() {
  timing.records.clear();
  timing.records.reserve(kDebugTimingRecords);
  timing.open.clear();
  timing.frameStarted = true;
  timing.frameStart = GetTimeMicroseconds();
  timing.bindingsAtStart = TextureBindCount;
  timing.flushesAtStart = Batch_GetCounters().drawCalls;
  DebugTiming_Begin(0xFF000080u, "Total");
}

void DebugTiming_Begin(uint32_t colour, const char* label) {
  if (!timing.frameStarted) DebugTiming_FrameStart();
  if (timing.records.size() >= size_t(kDebugTimingRecords)) return;
  timing.records.push_back({GetTimeMicroseconds(), 0, colour, label});
  timing.open.push_back(timing.records.size() - 1);
}

void DebugTiming_End() {
  if (timing.open.empty()) return;
  timing.records[timing.open.back()].end = GetTimeMicroseconds();
  timing.open.pop_back();
}

const std::vector<DebugTimingRecord>& DebugTiming_Records() { return timing.records; }
float DebugOverlay_MeasuredFrameRate() { return timing.measuredRate; }

float DebugFont_TextWidth(const char* text, int32_t length) {
  float width = 0;
  for (int32_t i = 0; i < length && text[i] != 0; ++i)
    if (const int16_t* glyph = Glyph(static_cast<unsigned char>(text[i]))) width += float(glyph[2]);
  return width;
}

float DebugOverlay_LineHeight() {
  const int16_t* glyph = Glyph('@');
  return float(glyph != nullptr ? glyph[3] : 0) + 2.0f;
}

float DebugFont_DrawText(float x, float y, float xScale, float yScale, uint32_t colour, const char* text,
                         int32_t maximum) {
  const int32_t length = std::min(maximum, int32_t(std::strlen(text)));
  Texture* texture = FontTexture();
  const float start = float(int32_t(x));
  x = start;
  if (texture == nullptr || length <= 0) return 0;
  auto* v = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, texture, 24, length * 6));
  if (v == nullptr) return 0;
  int32_t written = 0;
  for (int32_t i = 0; i < length; ++i) {
    const unsigned char code = static_cast<unsigned char>(text[i]);
    if (code == '\t') {
      x = float(int32_t((x + 63.0f) / 64.0f) * 64);
      continue;
    }
    const int16_t* g = Glyph(code);
    if (g == nullptr) continue;
    const float w = float(g[2]) * xScale, h = float(g[3]) * yScale;
    if (code != ' ') {
      const float u1 = float(g[0]) / 256.0f, v1 = float(g[1]) / 128.0f;
      const float u2 = float(g[0] + g[2]) / 256.0f, v2 = float(g[1] + g[3]) / 128.0f;
      const BatchVertex24 tl{u1, v1, colour, x, y, 0.7f}, tr{u2, v1, colour, x + w, y, 0.7f};
      const BatchVertex24 br{u2, v2, colour, x + w, y + h, 0.7f}, bl{u1, v2, colour, x, y + h, 0.7f};
      BatchVertex24* q = v + written * 6;
      q[0] = tl, q[1] = tr, q[2] = br, q[3] = br, q[4] = bl, q[5] = tl;
      ++written;
    }
    x += w;
  }
  if (written < length) Batch_Unreserve((length - written) * 6);
  return x - start;
}

float DebugFont_DrawOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* text) {
  const int32_t length = int32_t(std::strlen(text));
  for (const float dx : {-1.0f, 1.0f})
    for (const float dy : {-1.0f, 1.0f}) DebugFont_DrawText(x + dx, y + dy, 1, 1, outline, text, length);
  return DebugFont_DrawText(x, y, 1, 1, colour, text, length) + 2.0f;
}

void DebugOverlay_FillRect(float x, float y, float width, float height, uint32_t colour) {
  if (auto* v = static_cast<BatchVertex16*>(Batch_Alloc(ePrim_TriangleStrip, nullptr, 16, 4))) {
    v[0] = {x, y + height, 0.0f, colour};
    v[1] = {x, y, 0.0f, colour};
    v[2] = {x + width, y + height, 0.0f, colour};
    v[3] = {x + width, y, 0.0f, colour};
  }
}

void DebugOverlay_FillRectangles(const std::vector<OverlayRectangle>& rectangles, uint32_t colour) {
  if (rectangles.empty() || GR_D3D_Device == nullptr) return;
  // ARGB in, the vertex colour's alpha-blue-green-red out.
  const uint32_t packed = (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
  OverlayState state;
  state.Begin();
  FillQuads(rectangles, packed, 0.5f);
  state.End();
}

void DebugOverlay_Draw() {
  if (!timing.frameStarted) DebugTiming_FrameStart();
  // Every section still open ends here, the frame's "Total" with them.
  const int64_t now = GetTimeMicroseconds();
  for (size_t index : timing.open) timing.records[index].end = now;
  timing.open.clear();
  const float previousRate = timing.measuredRate;
  const int64_t total = timing.records.front().end - timing.records.front().start;
  if (total > 0) timing.measuredRate = 1000000.0f / float(total);
  DebugOverlay_HandleInput();
  const uint32_t flags = Settings.debugFlags;
  constexpr uint32_t kDrawnFlags = kDebugFrameRateFlag | kDebugPanelFlag | kDebugAudioFlag | kDebugSyncGroupFlag;
  if ((flags & kDrawnFlags) != 0 && GR_D3D_Device != nullptr) {
    OverlayState state;
    state.Begin();
    if ((flags & kDebugFrameRateFlag) != 0) {
      DrawBars();
      char line[128];
      std::snprintf(line, sizeof line, "%dfps\t\t(%d)(%u)", int32_t(previousRate),
                    TextureBindCount - timing.bindingsAtStart,
                    Batch_GetCounters().drawCalls - timing.flushesAtStart);
      DebugFont_DrawOutlined(0, 0, 0xFF000000u, 0xFFFFFFFFu, line);
    }
    if ((flags & kDebugPanelFlag) != 0) DrawPanel();
    if ((flags & kDebugAudioFlag) != 0) DrawAudioDebug();
    if ((flags & kDebugSyncGroupFlag) != 0) DrawAudioSyncGroupDebug();
    state.End();
  }
  timing.frameStarted = false;
}
