#include "gamedata/tool/SoundChunkWriter.h"

namespace datawriter {

void WriteSoundChunkContent(ImageWriter& writer, const std::vector<std::optional<SoundDescription>>& sounds) {
  ImageWriter::RecordTable table(writer, uint32_t(sounds.size()));
  for (const auto& sound : sounds) {
    if (!sound) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    writer.Text(sound->name);
    writer.I32(sound->kind);
    writer.Text(sound->extension);
    writer.Text(sound->fileName ? sound->fileName : OptionalText(sound->name));
    writer.I32(sound->effects);
    writer.F32(sound->volume);
    writer.F32(sound->pan);
    writer.U32(sound->group);
    writer.U32(sound->audioEntry);
  }
}

void WriteAudioGroupChunkContent(ImageWriter& writer, const std::vector<std::string>& groups) {
  ImageWriter::RecordTable table(writer, uint32_t(groups.size()));
  for (const std::string& name : groups) {
    table.BeginRecord();
    writer.Text(name);
  }
}

void WriteAudioChunkContent(ImageWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& entries) {
  ImageWriter::RecordTable table(writer, uint32_t(entries.size()));
  for (const auto& entry : entries) {
    if (!entry) {
      table.SkipRecord();
      continue;
    }
    writer.Align(4);
    table.BeginRecord();
    writer.U32(uint32_t(entry->size()));
    writer.Bytes(entry->data(), entry->size());
  }
  writer.Align(4);
}

ChunkDescription SoundChunk(std::vector<std::optional<SoundDescription>> sounds) {
  return {"SOND", [sounds = std::move(sounds)](ImageWriter& writer) { WriteSoundChunkContent(writer, sounds); }};
}

ChunkDescription AudioGroupChunk(std::vector<std::string> groups) {
  return {"AGRP", [groups = std::move(groups)](ImageWriter& writer) { WriteAudioGroupChunkContent(writer, groups); }};
}

ChunkDescription AudioChunk(std::vector<std::optional<std::vector<uint8_t>>> entries) {
  return {"AUDO", [entries = std::move(entries)](ImageWriter& writer) { WriteAudioChunkContent(writer, entries); }};
}

std::vector<uint8_t> AudioGroupFile(const std::vector<std::optional<std::vector<uint8_t>>>& entries) {
  ImageWriter writer;
  writer.BeginChunk("AUDO");
  WriteAudioChunkContent(writer, entries);
  writer.EndChunk();
  return writer.Finish();
}

}  // namespace datawriter
