// The frame-timing recorder and the debug overlay drawn over everything at
// the end of each frame: coloured bars of where the frame's time went, a
// line with the frame rate and the frame's texture bindings and batch
// flushes, and the information panel; text in the older built-in font.
#pragma once

#include <cstdint>
#include <vector>

// Debug flag bits (RunSettings::debugFlags).
inline constexpr uint32_t kDebugPanelFlag = 0x1;
inline constexpr uint32_t kDebugFrameRateFlag = 0x2;
inline constexpr uint32_t kDebugSwitchesFlag = 0x8;
inline constexpr uint32_t kDebugAudioFlag = 0x10;
inline constexpr uint32_t kDebugSyncGroupFlag = 0x20;

inline constexpr int32_t kDebugTimingRecords = 1024;
// The span of the bars across the window: a fifteenth of a second.
inline constexpr float kDebugTimingSpan = 66666.664f;

struct DebugTimingRecord {
  int64_t start, end;
  uint32_t colour;  // alpha on top, then blue, green, red
  const char* label;
};

void DebugTiming_FrameStart();
void DebugTiming_Begin(uint32_t colour, const char* label);
void DebugTiming_End();
// A section open for the scope's life.
class DebugTimingScope {
 public:
  DebugTimingScope(uint32_t colour, const char* label) { DebugTiming_Begin(colour, label); }
  ~DebugTimingScope() { DebugTiming_End(); }
  DebugTimingScope(const DebugTimingScope&) = delete;
  DebugTimingScope& operator=(const DebugTimingScope&) = delete;
};
// Text drawing's section: alpha 0, so its bar is timed but not seen.
inline constexpr uint32_t kDebugTimingTextColour = 0x00FFFF00u;
// The records of the frame so far (tests).
const std::vector<DebugTimingRecord>& DebugTiming_Records();
// The measured frame rate of the last drawn overlay.
float DebugOverlay_MeasuredFrameRate();

// Once per frame, just before presenting: closes the frame's timing,
// answers the pointer and draws what the flags show.
void DebugOverlay_Draw();
// A release of mouse button 1 this step: on the panel's "CLOSE" and
// switches when they show, else one step further along the tap pattern
// that opens the panel (or, while it is open, shows its switches).
void DebugOverlay_HandleInput();
// The tap patterns: clicks on cells of a 10 x 10 grid over the window, in
// order, open the panel and then show its switches, a way in on devices
// with nothing but a pointer. Corners first, so that ordinary play does
// not complete them. A click counts when both its column and its row lie
// within the step's tolerance.
struct TapStep {
  uint8_t column, row, tolerance, unused;
};
inline constexpr TapStep kPanelPattern[7] = {{0, 0, 1, 0}, {9, 0, 1, 0}, {9, 9, 1, 0}, {0, 9, 1, 0},
                                             {0, 0, 1, 0}, {9, 9, 1, 0}, {5, 5, 1, 0}};
inline constexpr TapStep kSwitchesPattern[8] = {{0, 0, 1, 0}, {9, 0, 1, 0}, {0, 0, 1, 0}, {9, 0, 1, 0},
                                                {0, 9, 1, 0}, {9, 9, 1, 0}, {0, 9, 1, 0}, {9, 9, 1, 0}};
// Progress along the tap patterns back to the start (tests).
void DebugOverlay_ResetTapPatterns();

// Text in the overlay font; answers the width drawn.
float DebugFont_DrawText(float x, float y, float xScale, float yScale, uint32_t colour, const char* text,
                         int32_t maximum);
float DebugFont_TextWidth(const char* text, int32_t length);
// The height of one line of the overlay font (its "@" glyph and 2 pixels),
// by which the audio debug displays lay out their lines.
float DebugOverlay_LineHeight();
float DebugFont_DrawOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* text);

void DebugOverlay_FillRect(float x, float y, float width, float height, uint32_t colour);

// A rectangle in window pixels.
struct OverlayRectangle {
  float x1, y1, x2, y2;
};
// Fills the rectangles in the colour (ARGB) over the frame, in window space.
void DebugOverlay_FillRectangles(const std::vector<OverlayRectangle>& rectangles, uint32_t colour);
