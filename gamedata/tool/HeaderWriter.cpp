// The header chunk and the options chunk: fixed layouts whose fields are
// placed by offset.
#include <algorithm>
#include <cstddef>

#include "gamedata/tool/DataWriter.h"

namespace datawriter {

namespace {

// Where the room order (count word, then the indices) sits for a format
// version, and where the fields of that version end.
struct HeaderLayout {
  uint32_t roomOrderAt;
  uint32_t fieldsEnd;
};

HeaderLayout HeaderLayoutOf(int format) {
  if (format <= 7) return {36, 60};
  if (format <= 9) return {100, 100};
  if (format == 10) return {104, 104};
  if (format == 11) return {112, 112};
  if (format == 12) return {120, 120};
  if (format == 13) return {124, 124};
  return {128, 128};
}

// The 40 bytes after the room order that come before the game speed.
constexpr uint32_t kBytesBeforeGameSpeed = 40;

}  // namespace

void WriteHeaderChunk(ImageWriter& writer, const HeaderDescription& header) {
  const int format = header.formatVersion;
  const HeaderLayout layout = HeaderLayoutOf(format);
  const uint32_t roomOrderEnd = layout.roomOrderAt + 4 + 4 * uint32_t(header.roomOrder.size());
  const uint32_t gameSpeedAt = roomOrderEnd + kBytesBeforeGameSpeed;
  const uint32_t size =
      format >= 14 ? gameSpeedAt + 4 : std::max(layout.fieldsEnd, roomOrderEnd);

  writer.BeginChunk(header.tag);
  const uint32_t base = writer.Position();
  writer.Zeros(size);
  writer.PatchU8(base + 0, header.debugOff);
  writer.PatchU8(base + 1, header.formatVersion);
  writer.PatchText(base + 8, header.configName);
  writer.PatchU32(base + 12, header.lastInstanceId);
  writer.PatchU32(base + 16, header.lastTileId);
  writer.PatchU32(base + 20, header.gameId);
  for (size_t i = 0; i < header.gameGuid.size(); ++i) {
    writer.PatchU8(base + 24 + uint32_t(i), header.gameGuid[i]);
  }
  writer.PatchText(base + 40, header.gameName);
  writer.PatchU32(base + 44, header.majorVersion);
  if (format >= 8) {
    writer.PatchU32(base + 60, header.windowWidth);
    writer.PatchU32(base + 64, header.windowHeight);
    writer.PatchU32(base + 68, header.flags);
  }
  if (format >= 10) writer.PatchText(base + 100, header.displayName);
  if (format >= 12) writer.PatchU64(base + 112, header.featureFlags);
  if (format >= 13) writer.PatchU32(base + 120, header.storeAppId);
  // The room order goes last: in the oldest formats it overlays fields of
  // the newer ones, and the reader of such a file sees the order.
  writer.PatchU32(base + layout.roomOrderAt, uint32_t(header.roomOrder.size()));
  for (size_t i = 0; i < header.roomOrder.size(); ++i) {
    writer.PatchU32(base + layout.roomOrderAt + 4 + 4 * uint32_t(i), uint32_t(header.roomOrder[i]));
  }
  if (format >= 14) writer.PatchF32(base + gameSpeedAt, header.gameSpeed);
  writer.EndChunk();
}

namespace {

void WriteConstants(ImageWriter& writer, const std::vector<ConstantDescription>& constants) {
  writer.U32(uint32_t(constants.size()));
  for (const ConstantDescription& constant : constants) {
    writer.Text(constant.name);
    writer.Text(constant.value);
  }
}

void WriteCurrentOptions(ImageWriter& writer, const OptionsDescription& options) {
  writer.I32(options.marker);
  writer.I32(options.layoutVersion);
  writer.U64(options.flags);
  writer.I32(options.scale);
  writer.U32(options.windowColour);
  writer.I32(options.colourDepthCode);
  writer.I32(options.resolutionCode);
  writer.I32(options.frequencyCode);
  writer.I32(options.storedInteger1);
  writer.I32(options.storedInteger2);
  writer.Zeros(8);
  writer.Text(options.storedText);
  writer.U32(options.loadImageAlpha);
  WriteConstants(writer, options.constants);
}

// The older layout: one word per setting, flags as 0 or 1.
void WriteOlderOptions(ImageWriter& writer, const OptionsDescription& options) {
  auto flag = [&](int bit) { writer.U32((options.flags >> bit) & 1); };
  flag(0);
  flag(1);
  flag(2);
  flag(3);
  flag(4);
  writer.I32(options.scale);
  flag(5);
  flag(6);
  writer.U32(options.windowColour);
  flag(7);
  writer.I32(options.colourDepthCode);
  writer.I32(options.resolutionCode);
  writer.I32(options.frequencyCode);
  flag(8);
  writer.I32(options.storedInteger1);
  for (int bit = 9; bit <= 14; ++bit) flag(bit);
  writer.I32(options.storedInteger2);
  flag(15);
  flag(16);
  writer.Zeros(8);
  writer.Text(options.storedText);
  flag(17);
  writer.U32(options.loadImageAlpha);
  flag(18);
  writer.Zeros(4);
  flag(20);
  flag(21);
  flag(22);
  flag(23);
  WriteConstants(writer, options.constants);
}

}  // namespace

void WriteOptionsChunk(ImageWriter& writer, const OptionsDescription& options) {
  writer.BeginChunk("OPTN");
  if (options.olderLayout) {
    WriteOlderOptions(writer, options);
  } else {
    WriteCurrentOptions(writer, options);
  }
  writer.EndChunk();
}

}  // namespace datawriter
