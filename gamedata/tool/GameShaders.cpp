#include "gamedata/tool/GameShaders.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "gamedata/tool/Catalogue.h"

namespace datawriter {

namespace {

// The base texture takes sampler slot 0, further samplers the next ones.
constexpr const char* kBaseTexture = "ts_BaseTexture";

// Varyings every vertex program writes and every pixel program may read.
constexpr const char* kVaryings[] = {"vec4 vColour", "vec2 vTexcoord", "vec2 vPosition", "vec3 vProjective"};

constexpr const char kVertexPrelude[] =
    "#version 330 core\n"
    "// Matrices in the runtime's order: view, projection, world, world-view,\n"
    "// world-view-projection; points are row vectors.\n"
    "#define MATRIX_WORLD_VIEW_PROJECTION 4\n"
    "layout(std140, row_major) uniform Matrices_b0 { mat4 ts_Matrices[5]; };\n";

constexpr const char kPixelHelpers[] =
    "float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"
    "float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }\n"
    "float Noise(vec2 p) {\n"
    "  vec2 i = floor(p), f = fract(p);\n"
    "  vec2 u = f * f * (3.0 - 2.0 * f);\n"
    "  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),\n"
    "             mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);\n"
    "}\n"
    "vec4 Gauss9(vec2 uv, vec2 step) {\n"
    "  const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);\n"
    "  vec4 sum = texture(ts_BaseTexture, uv) * w[0];\n"
    "  for (int i = 1; i < 5; ++i) {\n"
    "    sum += texture(ts_BaseTexture, uv + step * float(i)) * w[i];\n"
    "    sum += texture(ts_BaseTexture, uv - step * float(i)) * w[i];\n"
    "  }\n"
    "  return sum;\n"
    "}\n";

struct UniformType {
  const char* name;
  uint32_t columns, size, alignment;  // std140
};
constexpr UniformType kUniformTypes[] = {
    {"float", 1, 4, 4}, {"vec2", 2, 8, 8}, {"vec3", 3, 12, 16}, {"vec4", 4, 16, 16}};

const UniformType* FindType(const std::string& name) {
  for (const UniformType& type : kUniformTypes) {
    if (name == type.name) return &type;
  }
  return nullptr;
}

bool ReadText(const std::string& path, std::string* text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  *text = bytes.str();
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The uniform block of the pixel program and its reflection: members in
// the catalogue's order with std140 offsets.
bool DeclareUniforms(const std::string& list, ShaderBlobDescription* pixel, std::string* declarations,
                     std::string* problem) {
  const std::vector<std::string> uniforms = Words(list);
  if (uniforms.empty()) return true;
  std::string block = "layout(std140) uniform Uniforms_b0 {\n";
  uint32_t offset = 0;
  for (const std::string& uniform : uniforms) {
    const size_t colon = uniform.find(':');
    const UniformType* type = colon == std::string::npos ? nullptr : FindType(uniform.substr(colon + 1));
    if (type == nullptr) {
      *problem = "uniform \"" + uniform + "\" is not name:float, name:vec2, name:vec3 or name:vec4";
      return false;
    }
    const std::string name = uniform.substr(0, colon);
    offset = (offset + type->alignment - 1) / type->alignment * type->alignment;
    pixel->variables.push_back({name, 0, offset, type->size, 3, type->columns, 1, 0});
    block += std::string("  ") + type->name + " " + name + ";\n";
    offset += type->size;
  }
  pixel->constantBuffers.push_back({"Uniforms_b0", 0, (offset + 15) / 16 * 16});
  *declarations += block + "};\n";
  return true;
}

void DeclareSampler(const std::string& name, uint32_t slot, ShaderBlobDescription* pixel, std::string* declarations) {
  const std::string bound = name + "_t" + std::to_string(slot);
  pixel->samplers.push_back({name, slot});
  *declarations += "uniform sampler2D " + bound + ";\n#define " + name + " " + bound + "\n";
}

std::string VaryingDeclarations(const char* direction) {
  std::string text;
  for (const char* varying : kVaryings) text += std::string(direction) + " " + varying + ";\n";
  return text;
}

// Inputs a vertex program reads: "in <type> <SEMANTIC><index>;" lines.
std::vector<ShaderBlobDescription::Named> VertexInputs(const std::string& code) {
  std::vector<ShaderBlobDescription::Named> inputs;
  std::istringstream lines(code);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string in, type, name;
    if (!(words >> in >> type >> name) || in != "in" || name.empty() || name.back() != ';') continue;
    name.pop_back();
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    const uint32_t index = digits < name.size() ? uint32_t(std::stoul(name.substr(digits))) : 0;
    inputs.push_back({name.substr(0, digits), index});
  }
  return inputs;
}

// The attribute names the game's vertex formats bind, by input semantic.
std::string AttributeName(const std::string& semantic) {
  if (semantic == "POSITION") return "in_Position";
  if (semantic == "COLOR") return "in_Colour";
  if (semantic == "NORMAL") return "in_Normal";
  return "in_TextureCoord";
}

bool Describe(const std::string& folder, const CatalogueRow& row, ShaderDescription* shader, std::string* problem) {
  shader->name = row.Cell("name");
  shader->type = kGameShaderType;
  std::string vertexBody, pixelBody;
  const std::string vertexFile = folder + "/" + row.Cell("vertex") + ".vsh";
  const std::string pixelFile = folder + "/" + shader->name + ".fsh";
  if (!ReadText(vertexFile, &vertexBody)) {
    *problem = vertexFile + " cannot be read";
    return false;
  }
  if (!ReadText(pixelFile, &pixelBody)) {
    *problem = pixelFile + " cannot be read";
    return false;
  }
  ShaderBlobDescription vertex, pixel;
  vertex.constantBuffers.push_back({"Matrices_b0", 0, 320});
  vertex.variables.push_back({"ts_Matrices", 0, 0, 320, 3, 4, 4, 5});
  vertex.inputs = VertexInputs(vertexBody);
  vertex.code = kVertexPrelude + VaryingDeclarations("out") + vertexBody;

  std::string declarations = VaryingDeclarations("in") + "layout(location = 0) out vec4 outColour;\n";
  DeclareSampler(kBaseTexture, 0, &pixel, &declarations);
  if (!DeclareUniforms(row.Cell("uniforms"), &pixel, &declarations, problem)) return false;
  uint32_t slot = 1;
  for (const std::string& sampler : Words(row.Cell("samplers"))) DeclareSampler(sampler, slot++, &pixel, &declarations);
  pixel.code = "#version 330 core\n" + declarations + kPixelHelpers + pixelBody;
  for (const auto& input : vertex.inputs) shader->attributes.push_back(AttributeName(input.name));
  shader->vertex = std::move(vertex);
  shader->pixel = std::move(pixel);
  return true;
}

}  // namespace

bool BuildGameShaders(const std::string& gamedata, std::vector<std::optional<ShaderDescription>>* shaders,
                      std::string* error) {
  Catalogue catalogue;
  if (!ReadCatalogue(gamedata + "/shaders.tsv", &catalogue, error)) return false;
  std::set<std::string> names;
  for (const CatalogueRow& row : catalogue.rows) {
    // The runtime numbers shaders by their place in the chunk, so the
    // numbers must run without a gap.
    const auto number = WholeNumber(row.Cell("number"));
    if (!number || *number != int64_t(shaders->size())) {
      *error = RowError(catalogue, row, "shader numbers run 0, 1, 2... without a gap");
      return false;
    }
    if (row.Cell("name").empty() || !names.insert(row.Cell("name")).second) {
      *error = RowError(catalogue, row, "shader names are present and unique");
      return false;
    }
    ShaderDescription shader;
    std::string problem;
    if (!Describe(gamedata + "/shaders", row, &shader, &problem)) {
      *error = RowError(catalogue, row, problem);
      return false;
    }
    shaders->push_back(std::move(shader));
  }
  return true;
}

}  // namespace datawriter
