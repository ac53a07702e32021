// The chunks of the code and its names: "CODE", "VARI", "FUNC", the script
// resources "SCPT" and the code-index lists "GLOB" and "GMEN".
#include "gamedata/tool/DataWriter.h"

namespace datawriter {

namespace {

// Format version from which code entries carry locals, arguments and a
// relative byte-code offset, and the name tables keep counts and scopes.
constexpr int kScopedFormat = 15;

void WriteScopedCodeEntries(ImageWriter& writer, const std::vector<CodeEntryDescription>& code) {
  ImageWriter::RecordTable table(writer, uint32_t(code.size()));
  std::vector<uint32_t> offsetFields(code.size());
  for (size_t i = 0; i < code.size(); ++i) {
    const CodeEntryDescription& entry = code[i];
    table.BeginRecord();
    writer.Text(entry.name);
    writer.U32(uint32_t(entry.byteCode.size()));
    writer.U16(entry.localsCount);
    writer.U16(entry.argumentWord);
    offsetFields[i] = writer.Reserve32();
    writer.U32(entry.parentOffset);
  }
  // The byte code follows the entries; an entry without any points where
  // its code would start.
  for (size_t i = 0; i < code.size(); ++i) {
    // The offset counts from the offset field itself (entry byte 12).
    writer.PatchU32(offsetFields[i], writer.Position() - offsetFields[i]);
    writer.Bytes(code[i].byteCode.data(), code[i].byteCode.size());
    writer.Align(4);
  }
}

void WriteOlderCodeEntries(ImageWriter& writer, const std::vector<CodeEntryDescription>& code) {
  ImageWriter::RecordTable table(writer, uint32_t(code.size()));
  for (const CodeEntryDescription& entry : code) {
    table.BeginRecord();
    writer.Text(entry.name);
    writer.U32(uint32_t(entry.byteCode.size()));
    writer.Bytes(entry.byteCode.data(), entry.byteCode.size());
    writer.Align(4);
  }
}

}  // namespace

void WriteCodeChunk(ImageWriter& writer, const std::vector<CodeEntryDescription>& code,
                    int formatVersion) {
  writer.BeginChunk("CODE");
  if (formatVersion >= kScopedFormat) {
    WriteScopedCodeEntries(writer, code);
  } else {
    WriteOlderCodeEntries(writer, code);
  }
  writer.EndChunk();
}

void WriteVariableChunk(ImageWriter& writer, const VariableTableDescription& variables,
                        int formatVersion) {
  writer.BeginChunk("VARI");
  const bool scoped = formatVersion >= kScopedFormat;
  if (scoped) {
    writer.I32(variables.globalCount);
    writer.I32(variables.instanceCount);
    writer.I32(variables.localsCount);
  }
  for (const VariableDescription& variable : variables.records) {
    writer.Text(variable.name);
    if (scoped) {
      writer.I32(variable.scope);
      writer.I32(variable.id);
    }
    writer.U32(0);  // occurrences
    writer.U32(0);  // first occurrence
  }
  writer.EndChunk();
}

void WriteFunctionChunk(ImageWriter& writer, const FunctionTableDescription& functions,
                        int formatVersion) {
  writer.BeginChunk("FUNC");
  const bool scoped = formatVersion >= kScopedFormat;
  if (scoped) writer.U32(uint32_t(functions.functions.size()));
  for (const std::string& name : functions.functions) {
    writer.Text(name);
    writer.U32(0);  // occurrences
    writer.U32(0);  // first occurrence
  }
  if (scoped) {
    writer.U32(uint32_t(functions.codeLocals.size()));
    for (const CodeLocalsDescription& code : functions.codeLocals) {
      writer.U32(uint32_t(code.locals.size()));
      writer.Text(code.codeName);
      for (const auto& [index, name] : code.locals) {
        writer.I32(index);
        writer.Text(name);
      }
    }
  }
  writer.EndChunk();
}

void WriteScriptChunk(ImageWriter& writer, const std::vector<std::optional<ScriptDescription>>& scripts) {
  writer.BeginChunk("SCPT");
  ImageWriter::RecordTable table(writer, uint32_t(scripts.size()));
  for (const std::optional<ScriptDescription>& script : scripts) {
    if (!script.has_value()) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    writer.Text(script->name);
    writer.I32(script->codeIndex);
  }
  writer.EndChunk();
}

void WriteCodeIndexChunk(ImageWriter& writer, const char* tag, const std::vector<int32_t>& indices) {
  writer.BeginChunk(tag);
  writer.U32(uint32_t(indices.size()));
  for (int32_t index : indices) writer.I32(index);
  writer.EndChunk();
}

}  // namespace datawriter
