// Shader blobs, programs and uniforms: reading the reflection tables,
// finding uniforms and samplers, the packing rules of uniform data, the
// shader table of the data file and the current shader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/ShaderChunkWriter.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/DisplayTestSupport.h"
#include "tests/unit/FileTestSupport.h"

void RegisterShaderFunctions();

namespace {

struct Variable {
  std::string name;
  uint32_t buffer, offset, size, type, columns, rows, elements;
};

// Writes a blob: header, tables, names and the code text.
class BlobBuilder {
 public:
  BlobBuilder& Buffer(const std::string& name, uint32_t slot, uint32_t size) {
    buffers_.push_back({name, slot, size});
    return *this;
  }
  BlobBuilder& Var(const Variable& v) {
    variables_.push_back(v);
    return *this;
  }
  BlobBuilder& Sampler(const std::string& name, uint32_t slot) {
    samplers_.push_back({name, slot});
    return *this;
  }
  BlobBuilder& Input(const std::string& name, uint32_t index) {
    inputs_.push_back({name, index});
    return *this;
  }
  std::vector<uint8_t> Build(const std::string& code = "void main() {}") const {
    std::vector<uint32_t> words(13, 0);
    const uint32_t cbOffset = 52;
    const uint32_t varOffset = cbOffset + 20 * uint32_t(buffers_.size());
    const uint32_t samplerOffset = varOffset + 32 * uint32_t(variables_.size());
    const uint32_t inputOffset = samplerOffset + 12 * uint32_t(samplers_.size());
    const uint32_t namesOffset = inputOffset + 20 * uint32_t(inputs_.size());
    std::vector<uint8_t> names;
    auto name = [&](const std::string& text) {
      const uint32_t at = namesOffset + uint32_t(names.size());
      names.insert(names.end(), text.begin(), text.end());
      names.push_back(0);
      return at;
    };
    std::vector<uint32_t> tables;
    for (const auto& b : buffers_) tables.insert(tables.end(), {name(b.name), b.slot, 0, 0, b.size});
    for (const auto& v : variables_) {
      tables.insert(tables.end(), {name(v.name), v.buffer, v.offset, v.size, v.type, v.columns, v.rows, v.elements});
    }
    for (const auto& s : samplers_) tables.insert(tables.end(), {name(s.name), s.slot, 0});
    for (const auto& i : inputs_) tables.insert(tables.end(), {name(i.name), i.slot, 0, 0, 0});
    const uint32_t codeOffset = namesOffset + uint32_t(names.size());
    words = {0,           uint32_t(buffers_.size()), uint32_t(variables_.size()), uint32_t(samplers_.size()),
             0,           uint32_t(inputs_.size()),  uint32_t(code.size()),       buffers_.empty() ? 0 : cbOffset,
             varOffset,   samplerOffset,             0,                           inputOffset,
             codeOffset};
    std::vector<uint8_t> blob(52 + 4 * tables.size());
    std::memcpy(blob.data(), words.data(), 52);
    std::memcpy(blob.data() + 52, tables.data(), 4 * tables.size());
    blob.insert(blob.end(), names.begin(), names.end());
    blob.insert(blob.end(), code.begin(), code.end());
    return blob;
  }

 private:
  struct Named {
    std::string name;
    uint32_t slot;
  };
  struct Sized {
    std::string name;
    uint32_t slot, size;
  };
  std::vector<Sized> buffers_;
  std::vector<Variable> variables_;
  std::vector<Named> samplers_;
  std::vector<Named> inputs_;
};

class ShaderTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("shader_set", &index)) RegisterShaderFunctions();
    DebugConsole = &debug_;
    Shader_DeleteAll();
    Shader_DeleteAllPrograms();
  }
  void TearDown() override {
    Shader_DeleteAll();
    Shader_DeleteAllPrograms();
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  // A linked shader of the given type whose vertex blob declares the
  // uniforms and samplers of the tests.
  Shader* AddShader(int32_t type = 0, const char* name = "sh_test") {
    vertex_ = BlobBuilder()
                  .Buffer("Globals", 0, 256)
                  .Var({"time", 0, 0, 4, 3, 1, 1, 0})
                  .Var({"_offsets", 0, 16, 40, 3, 2, 1, 3})  // float2[3]
                  .Var({"gm_Matrix", 0, 64, 64, 5, 4, 4, 0})
                  .Var({"Time", 0, 128, 4, 3, 1, 1, 0})
                  .Var({"stray", 5, 0, 4, 3, 1, 1, 0})  // names a buffer that does not exist
                  .Sampler("sampler__tex", 3)
                  .Sampler("ts_BaseTexture", 1)
                  .Input("POSITION", 0)
                  .Input("color", 0)
                  .Input("CUSTOM", 1)
                  .Build();
    pixel_ = BlobBuilder().Buffer("PixelGlobals", 1, 32).Var({"tint", 0, 0, 16, 3, 4, 1, 0}).Build();
    auto* shader = new Shader();
    shader->name = name;
    shader->type = type;
    shader->vertexBlob = vertex_.data();
    shader->vertexBytes = vertex_.size();
    shader->pixelBlob = pixel_.data();
    shader->pixelBytes = pixel_.size();
    Shader_Add(shader);
    EXPECT_TRUE(Shader_Link(shader));
    return shader;
  }
  static const ShaderUniform& Uniform(const Shader* shader, const char* name) {
    return ShaderProgram_Get(shader->program)->uniforms[Shader_GetUniformIndex(shader, name)];
  }

  RecordingConsole debug_;
  tagIConsole* savedDebug_ = DebugConsole;
  std::vector<uint8_t> vertex_, pixel_;
};

TEST_F(ShaderTest, ProgramTablesFollowTheBlobs) {
  const Shader* shader = AddShader();
  const ShaderProgram* p = ShaderProgram_Get(shader->program);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->constantBufferCount, 2);
  EXPECT_EQ(p->constantBuffers[1].stage, 1);
  EXPECT_EQ(p->uniformCount, 5) << "the stray variable is dropped";
  EXPECT_EQ(p->uniforms[4].buffer, 1) << "pixel variables index past the vertex buffers";
  ASSERT_EQ(p->inputCount, 3);
  EXPECT_EQ(p->inputs[0].usage, 1);
  EXPECT_EQ(p->inputs[1].usage, 2) << "semantic names compare ignoring case";
  EXPECT_EQ(p->inputs[2].usage, 4) << "unknown semantics read as texcoord";
  EXPECT_EQ(shader->baseTextureSlot, 1);
}

TEST_F(ShaderTest, UniformsAndSamplersAreFoundByExactName) {
  const Shader* shader = AddShader();
  struct Case {
    const char* name;
    int32_t uniform;
  } uniforms[] = {{"time", 0}, {"offsets", 1}, {"_offsets", 1}, {"Time", 3}, {"TIME", -1}, {"missing", -1}};
  for (const Case& c : uniforms) EXPECT_EQ(Shader_GetUniformIndex(shader, c.name), c.uniform) << c.name;
  EXPECT_EQ(Shader_GetSamplerSlot(shader, "tex"), 3) << "the register slot, not the list position";
  EXPECT_EQ(Shader_GetSamplerSlot(shader, "sampler__tex"), 3);
  EXPECT_EQ(Shader_GetSamplerSlot(shader, "Tex"), -1);
  EXPECT_EQ(Shader_GetSamplerSlot(nullptr, "tex"), -1);
  EXPECT_EQ(CallBuiltin("shader_get_uniform", {shader->index, "time"}).Real(), 0);
  EXPECT_EQ(CallBuiltin("shader_get_sampler_index", {shader->index, "tex"}).Real(), 3);
  EXPECT_EQ(CallBuiltin("shader_get_uniform", {7, "time"}).Real(), -1);
  EXPECT_EQ(LastError(), "Illegal shader handle");
}

TEST_F(ShaderTest, ShortVectorArraysTakeSixteenByteSlots) {
  const Shader* shader = AddShader();
  ASSERT_TRUE(Shader_Set(shader->index));
  const int32_t index = Shader_GetUniformIndex(shader, "offsets");
  const float values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_TRUE(Shader_SetUniformFloatArray(index, 6, values));
  const ShaderUniform& u = Uniform(shader, "offsets");
  float stored[10];
  std::memcpy(stored, u.data, 40);
  EXPECT_EQ(stored[0], 1);
  EXPECT_EQ(stored[1], 2);
  EXPECT_EQ(stored[4], 3);
  EXPECT_EQ(stored[5], 4);
  EXPECT_EQ(stored[8], 5);
  EXPECT_EQ(stored[9], 6);
  EXPECT_EQ(stored[2], 0) << "padding untouched";

  struct Case {
    int32_t count;
    const char* message;
  } refusals[] = {{1, "Trying to set too little data for shader uniform _offsets...\n"},
                  {14, "Trying to set too much data for shader uniform _offsets...\n"}};
  for (const Case& c : refusals) {
    debug_.text.clear();
    const float big[14] = {};
    Shader_SetUniformFloatArray(index, c.count, big);
    EXPECT_EQ(debug_.text, c.message);
    std::memcpy(stored, u.data, 40);
    EXPECT_EQ(stored[9], 6) << "value kept";
  }
}

TEST_F(ShaderTest, MatricesAreTransposedForTypeOneShaders) {
  float given[16];
  for (int i = 0; i < 16; ++i) given[i] = float(i);
  for (int32_t type : {0, 1}) {
    Shader_DeleteAll();
    const Shader* shader = AddShader(type);
    Shader_Set(shader->index);
    Matrix44 m;
    std::memcpy(m.m, given, 64);
    ASSERT_TRUE(Shader_SetUniformMatrices(Shader_GetUniformIndex(shader, "gm_Matrix"), 1, &m));
    float stored[16];
    std::memcpy(stored, Uniform(shader, "gm_Matrix").data, 64);
    EXPECT_EQ(stored[1], type == 1 ? 4.0f : 1.0f) << "type " << type;
    EXPECT_EQ(stored[4], type == 1 ? 1.0f : 4.0f);
    // More matrices than the uniform holds: only what fits is stored.
    Matrix44 many[3] = {m, m, m};
    EXPECT_TRUE(Shader_SetUniformMatrices(Shader_GetUniformIndex(shader, "gm_Matrix"), 3, many));
  }
}

TEST_F(ShaderTest, SettersNeedACurrentShaderAndAValidIndex) {
  const Shader* shader = AddShader();
  EXPECT_FALSE(Shader_SetUniformFloat(0, 1, 1, 0, 0, 0)) << "no current shader";
  Shader_Set(shader->index);
  EXPECT_FALSE(Shader_SetUniformFloat(-1, 1, 1, 0, 0, 0));
  EXPECT_FALSE(Shader_SetUniformFloat(99, 1, 1, 0, 0, 0));
  EXPECT_TRUE(Shader_SetUniformFloat(0, 1, 2.5f, 0, 0, 0));
  // More values than the uniform holds: only its own bytes are written.
  CallBuiltin("shader_set_uniform_f", {0, 1, 2, 3, 4, 5, 6});
  float stored[2];
  std::memcpy(stored, Uniform(shader, "time").data, 8);
  EXPECT_EQ(stored[0], 1.0f);
  EXPECT_EQ(stored[1], 0.0f) << "the next uniform is not touched";
  CallBuiltin("shader_set_uniform_i", {0, 7});
  int32_t asInt;
  std::memcpy(&asInt, Uniform(shader, "time").data, 4);
  EXPECT_EQ(asInt, 7);
  CallResult array = MakeNumberArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  CallBuiltin("shader_set_uniform_matrix_array", {Shader_GetUniformIndex(shader, "gm_Matrix"), Arg(array.value())});
  float matrix[16];
  std::memcpy(matrix, Uniform(shader, "gm_Matrix").data, 64);
  EXPECT_EQ(matrix[15], 16.0f);
  ClearErrors();
  CallBuiltin("shader_set_uniform_f_array", {0, 5});
  EXPECT_EQ(LastError(), "Illegal argument type");
}

TEST_F(ShaderTest, CurrentShaderFollowsSetAndReset) {
  const Shader* a = AddShader(0, "a");
  const Shader* b = AddShader(0, "b");
  EXPECT_EQ(CallBuiltin("shader_current", {}).Real(), -1);
  CallBuiltin("shader_set", {b->index});
  EXPECT_EQ(CallBuiltin("shader_current", {}).Real(), b->index);
  EXPECT_EQ(Shader_Current(), b);
  CallBuiltin("shader_set", {a->index});
  EXPECT_EQ(Shader_Current(), a);
  CallBuiltin("shader_reset", {0});
  EXPECT_EQ(Shader_Current(), nullptr);
  EXPECT_EQ(CallBuiltin("shader_current", {}).Real(), -1);
  ClearErrors();
  EXPECT_FALSE(Shader_Set(42));
  EXPECT_EQ(LastError(), "Illegal shader handle");
  EXPECT_EQ(CallBuiltin("shader_get_name", {a->index}).Text(), "a");
  EXPECT_EQ(CallBuiltin("shader_is_compiled", {a->index}).Real(), 1);
  EXPECT_EQ(CallBuiltin("shaders_are_supported", {}).Real(), 1);
}

TEST_F(ShaderTest, DamagedBlobsAreRefused) {
  std::vector<uint8_t> good = BlobBuilder().Buffer("G", 0, 16).Var({"v", 0, 0, 4, 3, 1, 1, 0}).Build();
  ShaderBlob blob;
  ASSERT_TRUE(ShaderBlob_Load(good.data(), good.size(), &blob));
  ShaderBlob_Free(&blob);
  struct Case {
    const char* what;
    size_t word;
    uint32_t value;
  } cases[] = {{"huge buffer count", 1, 0x40000000}, {"table past the end", 7, 0xFFFFFF00},
               {"code past the end", 6, 0x7FFFFFFF}, {"variable count", 2, 1000}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + 4 * c.word, &c.value, 4);
    EXPECT_FALSE(ShaderBlob_Load(bad.data(), bad.size(), &blob)) << c.what;
  }
  EXPECT_FALSE(ShaderBlob_Load(good.data(), 30, &blob)) << "cut header";
  std::vector<uint8_t> unterminated = good;
  unterminated.back() = 'x';
  unterminated.resize(unterminated.size() - std::string("void main() {}").size());
  while (!unterminated.empty() && unterminated.back() == 0) unterminated.pop_back();
  EXPECT_FALSE(ShaderBlob_Load(unterminated.data(), unterminated.size(), &blob)) << "unterminated name";
}

TEST_F(ShaderTest, ChunkWithZeroOffsetYieldsOneShaderFewer) {
  // File image: chunk body (count 3; offsets), then two records.
  std::vector<uint8_t> vertex = BlobBuilder().Input("POSITION", 0).Build();
  std::vector<uint8_t> pixel = BlobBuilder().Build();
  std::vector<uint8_t> file(16, 0);
  auto put = [&](size_t at, uint32_t value) { std::memcpy(file.data() + at, &value, 4); };
  auto append = [&](const void* bytes, size_t n) {
    const size_t at = file.size();
    file.insert(file.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + n);
    return uint32_t(at);
  };
  const uint32_t vertexAt = append(vertex.data(), vertex.size());
  const uint32_t pixelAt = append(pixel.data(), pixel.size());
  const uint32_t nameA = append("first", 6), nameB = append("second", 7), attribute = append("in_Position", 12);
  std::vector<uint32_t> recordA = {nameA, 0x80000001u, 0, 0, 0, 0, 0, 0, vertexAt, pixelAt, 1, attribute, 0};
  std::vector<uint32_t> recordB = {nameB, 2, 0, 0, 0, 0, 0, 0, vertexAt, 0, 0};
  const uint32_t atA = append(recordA.data(), 4 * recordA.size());
  const uint32_t atB = append(recordB.data(), 4 * recordB.size());
  put(0, 3);
  put(4, atA);
  put(8, 0);
  put(12, atB);
  ASSERT_TRUE(Shader_LoadAll(file.data(), 16, file.data(), file.size()));
  ASSERT_EQ(Shader_Count(), 2);
  EXPECT_STREQ(Shader_Get(0)->name, "first");
  EXPECT_EQ(Shader_Get(0)->type, 1);
  EXPECT_STREQ(Shader_Get(0)->attributes[0], "in_Position");
  EXPECT_EQ(Shader_Get(0)->errorText, nullptr);
  EXPECT_STREQ(Shader_Get(1)->name, "second");
  EXPECT_NE(Shader_Get(1)->errorText, nullptr) << "only a vertex blob: its text is the error";
  EXPECT_EQ(Shader_Get(1)->program, -1);

  put(4, uint32_t(file.size() - 2));  // a record that runs off the end
  EXPECT_FALSE(Shader_LoadAll(file.data(), 16, file.data(), file.size()));
}

TEST_F(ShaderTest, TextureHandlesNeverNameTexturesThatWereNotIssued) {
  Texture* texture = reinterpret_cast<Texture*>(1);
  for (int64_t handle : {int64_t(-1), int64_t(0), int64_t(5)}) {
    EXPECT_EQ(TextureRef_Resolve(handle, &texture), TextureRefResult::kNone);
    EXPECT_EQ(texture, nullptr);
  }
  EXPECT_EQ(TextureRef_Resolve(0x12345678, &texture), TextureRefResult::kInvalid);
  EXPECT_EQ(CallBuiltin("texture_get_texel_width", {0x12345678}).Real(), 1.0);
  CallBuiltin("texture_set_stage", {0, 0x12345678});
}

// ---------------------------------------------------------------------------
// The writer's "SHDR" chunk read back, and a game shader drawing.

size_t FindChunk(const std::vector<uint8_t>& image, const char tag[4], uint32_t* length) {
  size_t at = 8;
  while (at + 8 <= image.size()) {
    uint32_t size;
    std::memcpy(&size, image.data() + at + 4, 4);
    if (std::memcmp(image.data() + at, tag, 4) == 0) {
      *length = size;
      return at + 8;
    }
    at += 8 + size_t(size);
  }
  return std::string::npos;
}

// A pair that draws position-and-colour vertices tinted by a uniform.
datawriter::ShaderDescription TintShader() {
  datawriter::ShaderDescription shader;
  shader.name = "sh_tint";
  shader.type = 1;
  datawriter::ShaderBlobDescription vertex;
  vertex.inputs = {{"POSITION", 0}, {"COLOR", 0}};
  vertex.code =
      "#version 330 core\n"
      "in vec3 POSITION0;\n"
      "in vec4 COLOR0;\n"
      "out vec4 vColour;\n"
      "void main() { gl_Position = vec4(POSITION0, 1.0); vColour = COLOR0; }\n";
  datawriter::ShaderBlobDescription pixel;
  pixel.constantBuffers = {{"Tint_b0", 0, 16}};
  pixel.variables = {{"tint", 0, 0, 16, 3, 4, 1, 0}};
  pixel.code =
      "#version 330 core\n"
      "layout(std140) uniform Tint_b0 { vec4 tint; };\n"
      "in vec4 vColour;\n"
      "layout(location = 0) out vec4 outColour;\n"
      "void main() { outColour = vColour * tint; }\n";
  shader.vertex = vertex;
  shader.pixel = pixel;
  shader.attributes = {"in_Position", "in_Colour"};
  return shader;
}

std::vector<uint8_t> GameWithShaders() {
  datawriter::GameDescription game;
  datawriter::ShaderDescription broken;
  broken.name = "sh_broken";
  broken.vertexError = "line 3: syntax error";
  game.extraChunks.push_back(datawriter::ShaderChunk({TintShader(), std::nullopt, broken}));
  return datawriter::WriteGameData(game);
}

bool LoadShaders(const std::vector<uint8_t>& image) {
  uint32_t length = 0;
  const size_t at = FindChunk(image, "SHDR", &length);
  EXPECT_NE(at, std::string::npos);
  return at != std::string::npos && Shader_LoadAll(image.data() + at, length, image.data(), image.size());
}

TEST_F(ShaderTest, WrittenChunkReadsBack) {
  const std::vector<uint8_t> image = GameWithShaders();
  ASSERT_TRUE(LoadShaders(image));
  ASSERT_EQ(Shader_Count(), 2);
  const Shader* tint = Shader_Get(0);
  EXPECT_STREQ(tint->name, "sh_tint");
  EXPECT_EQ(tint->type, 1);
  ASSERT_EQ(tint->attributeCount, 2);
  EXPECT_STREQ(tint->attributes[1], "in_Colour");
  EXPECT_EQ(tint->errorText, nullptr);
  EXPECT_EQ(Shader_GetUniformIndex(tint, "tint"), 0);
  const Shader* broken = Shader_Get(1);
  ASSERT_NE(broken->errorText, nullptr);
  EXPECT_STREQ(broken->errorText, "line 3: syntax error");
  EXPECT_EQ(CallBuiltin("shader_is_compiled", {1}).Real(), 0);
  ClearErrors();
  CallBuiltin("shader_set", {1});
  EXPECT_NE(std::string(GetLastErrorText()).find("line 3: syntax error"), std::string::npos);
  EXPECT_NE(std::string(GetLastErrorText()).find("sh_broken"), std::string::npos);
}

class ShaderDeviceTest : public ShaderTest {
 protected:
  void SetUp() override {
    ShaderTest::SetUp();
    if (!OpenTestDisplay(16)) GTEST_SKIP() << "no OpenGL context for the graphics device";
  }
  void TearDown() override {
    CloseTestDisplay();
    ShaderTest::TearDown();
  }
};

TEST_F(ShaderDeviceTest, GameShaderDrawsWithItsUniforms) {
  const std::vector<uint8_t> image = GameWithShaders();
  ASSERT_TRUE(LoadShaders(image));
  ASSERT_EQ(Shader_Get(0)->errorText, nullptr) << debug_.text;
  Graphics_Clear(0xFF000000u, 1.0f, 0, 1);
  Shader_Set(0);
  CallBuiltin("shader_set_uniform_f", {0, 1, 0.5, 0, 1});
  VertexFormat_Begin();
  VertexFormat_Add(eType_Float3, eUsage_Position);
  VertexFormat_Add(eType_Colour, eUsage_Colour);
  const int32_t format = VertexFormat_End();
  struct V {
    float x, y, z;
    uint32_t colour;
  };
  const V quad[4] = {{-1, -1, 0.5f, 0xFFFFFFFFu}, {-1, 1, 0.5f, 0xFFFFFFFFu}, {1, 1, 0.5f, 0xFFFFFFFFu},
                     {1, -1, 0.5f, 0xFFFFFFFFu}};
  std::memcpy(Batch_Alloc(ePrim_TriangleFan, nullptr, format, 4), quad, sizeof quad);
  Batch_Flush();
  uint8_t* pixel = Texture_ReadPixels(Texture_GetBackBuffer(), 8, 8, 1, 1);
  ASSERT_NE(pixel, nullptr);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_NEAR(pixel[1], 128, 2);
  EXPECT_EQ(pixel[2], 0);
  MemoryManager::Free(pixel);
  EXPECT_EQ(debug_.text.find("Draw failed"), std::string::npos) << debug_.text;
  VertexFormat_Delete(format);
}

}  // namespace
