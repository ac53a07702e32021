#include "gamedata/tool/ExtensionChunkWriter.h"

namespace datawriter {

namespace {

// Writes a table of records and then each present record after it.
template <typename T, typename WriteRecord>
void WriteRecords(ImageWriter& writer, const std::vector<std::optional<T>>& records, WriteRecord write) {
  ImageWriter::RecordTable table(writer, uint32_t(records.size()));
  for (const std::optional<T>& record : records) {
    if (!record) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    write(*record);
  }
}

void WriteFunction(ImageWriter& writer, const ExtensionFunctionDescription& function) {
  writer.Text(function.name);
  writer.I32(function.id);
  writer.I32(function.kind);
  writer.I32(function.resultType);
  writer.Text(function.externalName);
  writer.U32(uint32_t(function.argumentTypes.size()));
  for (int32_t type : function.argumentTypes) writer.I32(type);
}

void WriteFile(ImageWriter& writer, const ExtensionFileDescription& file) {
  writer.Text(file.name);
  writer.Text(file.finalFunction);
  writer.Text(file.initFunction);
  writer.I32(file.kind);
  WriteRecords(writer, file.functions, [&](const ExtensionFunctionDescription& f) { WriteFunction(writer, f); });
}

void WritePackage(ImageWriter& writer, const ExtensionPackageDescription& package) {
  writer.Text(package.name);
  writer.Text(package.secondText);
  writer.Text(package.thirdText);
  WriteRecords(writer, package.files, [&](const ExtensionFileDescription& file) { WriteFile(writer, file); });
}

}  // namespace

void WriteExtensionChunkContent(ImageWriter& writer,
                                const std::vector<std::optional<ExtensionPackageDescription>>& packages) {
  WriteRecords(writer, packages, [&](const ExtensionPackageDescription& package) { WritePackage(writer, package); });
}

ChunkDescription ExtensionChunk(std::vector<std::optional<ExtensionPackageDescription>> packages) {
  return ChunkDescription{"EXTN", [packages = std::move(packages)](ImageWriter& writer) {
                            WriteExtensionChunkContent(writer, packages);
                          }};
}

}  // namespace datawriter
