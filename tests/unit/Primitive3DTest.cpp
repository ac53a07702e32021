// The 3D primitive builder, the shapes, the graphics recorder and the
// drawing of models: long primitives cut without gaps, strips and fans as
// lists, re-colouring, and a lit, fogged, depth-tested scene against its
// golden image.
#include <filesystem>
#include <random>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/D3DModel.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsRecorder.h"
#include "runtime/Graphics_API/Primitive3D.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/IO/Sandbox.h"
#include "tests/unit/GoldenImage.h"
#include "tests/unit/Graphics3DTestSupport.h"

namespace {

class Primitive3DTest : public Graphics3DTest {
 protected:
  void TearDown() override {
    Primitive3D_SetRecorder(nullptr);
    D3DModel_DestroyAll();
    Graphics3DTest::TearDown();
  }
};

// Vertex i of a numbered run: x carries the number.
Vertex3D Numbered(int i) { return Vertex3D{float(i), 0, 0, 0, 0, 0, 0, 0, 0}; }

TEST_F(Primitive3DTest, LongPrimitivesAreCutWithoutGapsOrSplitTriangles) {
  struct Case {
    int32_t kind;
    int count;
    int waitingBeforeEnd;  // what the last piece holds
    size_t lines, triangles;
  };
  const Case cases[] = {
      {ePrim_LineStrip, 2500, 502, 2 * 2499, 0},
      {ePrim_TriangleStrip, 1500, 502, 0, 3 * 1498},
      {ePrim_TriangleFan, 1500, 502, 0, 3 * 1498},
      {ePrim_TriangleList, 2000, 2, 0, 2000},
      {ePrim_LineList, 2500, 500, 2500, 0},
  };
  for (const Case& c : cases) {
    GraphicsRecorder recorder;
    Primitive3D_SetRecorder(&recorder);
    Primitive3D_Begin(c.kind, -1);
    for (int i = 0; i < c.count; ++i) Primitive3D_Vertex(float(i), 0, 0);
    EXPECT_EQ(c.waitingBeforeEnd, Primitive3D_VertexCount()) << c.kind;
    Primitive3D_End();
    Primitive3D_SetRecorder(nullptr);
    EXPECT_EQ(c.lines, recorder.lines.vertices.size()) << c.kind;
    EXPECT_EQ(c.triangles, recorder.triangles.vertices.size()) << c.kind;
    // Each line segment or strip triangle joins consecutive vertices, so
    // no joint between pieces is lost.
    if (c.kind == ePrim_LineStrip) {
      for (size_t i = 0; i < recorder.lines.vertices.size(); i += 2) {
        ASSERT_EQ(recorder.lines.vertices[i].x + 1, recorder.lines.vertices[i + 1].x) << i;
      }
    }
    if (c.kind == ePrim_TriangleFan) {
      for (size_t i = 0; i < recorder.triangles.vertices.size(); i += 3) {
        ASSERT_EQ(0.0f, recorder.triangles.vertices[i].x) << i;
        ASSERT_EQ(recorder.triangles.vertices[i + 1].x + 1, recorder.triangles.vertices[i + 2].x) << i;
      }
    }
  }
}

TEST_F(Primitive3DTest, RecorderTurnsStripsAndFansIntoListsKeepingTheWinding) {
  GraphicsRecorder recorder;
  Vertex3D v[5];
  for (int i = 0; i < 5; ++i) v[i] = Numbered(i);
  GraphicsRecorder_AddPrimitive(&recorder, ePrim_TriangleStrip, 5, v);
  ASSERT_EQ(9u, recorder.triangles.vertices.size());
  const float second[3] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(second[i], recorder.triangles.vertices[3 + size_t(i)].x);
  GraphicsRecorder_AddPrimitive(&recorder, ePrim_LineStrip, 4, v);
  EXPECT_EQ(6u, recorder.lines.vertices.size());
  GraphicsRecorder_AddPrimitive(&recorder, ePrim_TriangleStrip, 2, v);  // too short: nothing
  GraphicsRecorder_AddPrimitive(&recorder, 9, 3, v);                    // unknown kinds are points
  EXPECT_EQ(9u, recorder.triangles.vertices.size());
  EXPECT_EQ(3u, recorder.points.vertices.size());
}

TEST_F(Primitive3DTest, RecolouringChangesOnlyVerticesInTheDrawColour) {
  SetDrawColour(0x00FF00);
  GraphicsRecorder recorder;
  recorder.colourKey = int32_t(Primitive3D_DrawColourKey());
  Primitive3D_SetRecorder(&recorder);
  Primitive3D_Begin(ePrim_TriangleList, -1);
  Primitive3D_Vertex(0, 0, 0);
  Primitive3D_VertexColour(1, 0, 0, 0x00FF00, 1);  // the same colour, given explicitly
  Primitive3D_Vertex(0, 1, 0);
  Primitive3D_End();
  Primitive3D_SetRecorder(nullptr);
  GraphicsRecorder_Draw(&recorder, 0, 0, 0);
  ASSERT_NE(nullptr, recorder.triangles.buffer);

  GraphicsRecorder_ReplaceColour(&recorder, 0xFF0000FFu);
  EXPECT_EQ(nullptr, recorder.triangles.buffer);  // rebuilt at the next draw
  EXPECT_EQ(0xFF0000FEu, recorder.triangles.vertices[0].colour);
  EXPECT_EQ(0xFF00FF01u, recorder.triangles.vertices[1].colour);
  EXPECT_EQ(0xFF0000FEu, recorder.triangles.vertices[2].colour);

  GraphicsRecorder onlyExplicit;
  onlyExplicit.colourKey = 0;
  Vertex3D v = Numbered(0);
  v.colour = 0;  // a key of 0 must not capture a black vertex either
  GraphicsRecorder_AddPrimitive(&onlyExplicit, ePrim_PointList, 1, &v);
  onlyExplicit.colourKey = 1;
  GraphicsRecorder_ReplaceColour(&onlyExplicit, 0xFFFFFFFFu);
  EXPECT_EQ(0u, onlyExplicit.points.vertices[0].colour);
}

TEST_F(Primitive3DTest, RecorderDrawLeavesTheWorldAndRepeatAsFound) {
  CallBuiltin("d3d_transform_set_rotation_z", {30});
  const Matrix44 before = World();
  GPUState_SetTexRepeat(false);
  GraphicsRecorder recorder;
  Vertex3D v[3] = {Numbered(0), Numbered(1), Numbered(2)};
  GraphicsRecorder_AddPrimitive(&recorder, ePrim_TriangleList, 3, v);
  GraphicsRecorder_Draw(&recorder, 10, 0, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], World()[i]) << i;
  EXPECT_FALSE(Graphics_GetTexRepeat());
}

TEST_F(Primitive3DTest, ShapesClampTheirStepsAndSkipDegenerateWalls) {
  struct Case {
    int steps;
    int drawnSteps;
  };
  for (const Case c : {Case{200, 128}, Case{2, 3}, Case{24, 24}}) {
    GraphicsRecorder recorder;
    Primitive3D_SetRecorder(&recorder);
    Shape3D_Cylinder({0, 0, 0, 10, 10, 10}, -1, 1, 1, false, c.steps);
    Primitive3D_SetRecorder(nullptr);
    // A side strip of 2 (steps + 1) vertices.
    EXPECT_EQ(size_t(3 * (2 * (c.drawnSteps + 1) - 2)), recorder.triangles.vertices.size()) << c.steps;
  }
  GPUState_SetTexRepeat(false);
  GraphicsRecorder recorder;
  Primitive3D_SetRecorder(&recorder);
  Shape3D_Wall({5, 5, 0, 5, 5, 10}, -1, 1, 1);
  Shape3D_Block({0, 0, 0, 1, 1, 1}, -1, 1, 1);
  Primitive3D_SetRecorder(nullptr);
  EXPECT_EQ(36u, recorder.triangles.vertices.size());  // the block alone
  EXPECT_FALSE(Graphics_GetTexRepeat());
  // Every block face points away from the centre.
  for (size_t i = 0; i < 36; ++i) {
    const Vertex3D& p = recorder.triangles.vertices[i];
    EXPECT_GT((p.x - 0.5f) * p.nx + (p.y - 0.5f) * p.ny + (p.z - 0.5f) * p.nz, 0.0f) << i;
  }
}

TEST_F(Primitive3DTest, EntryTextureCoordinatesMapIntoTheEntrysArea) {
  const int32_t page = MakePage(64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFFu));
  TexturePageEntry entry{};
  entry.sourceX = 16, entry.sourceY = 8, entry.sourceWidth = 32, entry.sourceHeight = 16;
  entry.page = int16_t(page);
  TexturePageEntry_Register(&entry);
  GraphicsRecorder recorder;
  Primitive3D_SetRecorder(&recorder);
  Primitive3D_Begin(ePrim_PointList, int64_t(reinterpret_cast<intptr_t>(&entry)));
  Primitive3D_VertexTexture(0, 0, 0, 1, 1);
  Primitive3D_VertexTexture(0, 0, 0, 0, 0);
  Primitive3D_End();
  // A number that names neither a page nor an issued entry draws untextured
  // and is never read as an entry.
  Primitive3D_Begin(ePrim_PointList, 0x7FFF0000);
  Primitive3D_VertexTexture(0, 0, 0, 1, 1);
  Primitive3D_End();
  Primitive3D_SetRecorder(nullptr);
  TexturePageEntry_Unregister(&entry);
  ASSERT_EQ(3u, recorder.points.vertices.size());
  EXPECT_FLOAT_EQ(48.0f / 64.0f, recorder.points.vertices[0].u);  // the entry's right edge
  EXPECT_FLOAT_EQ(24.0f / 32.0f, recorder.points.vertices[0].v);
  EXPECT_FLOAT_EQ(16.0f / 64.0f, recorder.points.vertices[1].u);
  EXPECT_FLOAT_EQ(1.0f, recorder.points.vertices[2].u);
}

TEST_F(Primitive3DTest, EndTwiceDrawsTheSameVerticesAgain) {
  GraphicsRecorder recorder;
  Primitive3D_SetRecorder(&recorder);
  Primitive3D_Begin(ePrim_TriangleList, -1);
  for (int i = 0; i < 3; ++i) Primitive3D_Vertex(float(i), 0, 0);
  Primitive3D_End();
  Primitive3D_End();
  Primitive3D_SetRecorder(nullptr);
  EXPECT_EQ(6u, recorder.triangles.vertices.size());
}

TEST_F(Primitive3DTest, ModelKeepsARecorderPerTextureAndRecoloursOnDrawColourChange) {
  D3DModel* model = D3DModel_Get(D3DModel_Create());
  D3DModelCommand block{};
  block.kind = eModel_Block;
  const float box[8] = {0, 0, 0, 1, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) block.values[i].f = box[i];
  D3DModel_AddCommand(model, block);

  const int32_t page = MakePage(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
  SetDrawColour(0x0000FF);
  D3DModel_Draw(model, 0, 0, 0, -1);
  D3DModel_Draw(model, 0, 0, 0, page);
  EXPECT_EQ(2, model->recorderCount);
  GraphicsRecorder* untextured = model->recordersHead;
  EXPECT_EQ(nullptr, untextured->texture);
  EXPECT_EQ(TexturePage_GetTexture(page), model->recordersTail->texture);
  D3DModel_Draw(model, 0, 0, 0, -1);
  EXPECT_EQ(2, model->recorderCount);
  EXPECT_EQ(untextured, model->recordersHead);

  SetDrawColour(0x00FF00);
  D3DModel_Draw(model, 0, 0, 0, -1);
  EXPECT_EQ(Primitive3D_DrawColourKey(), untextured->triangles.vertices[0].colour);

  // A model of explicit colours only has key 0 and ignores the draw colour.
  D3DModel* coloured = D3DModel_Get(D3DModel_Create());
  D3DModelCommand c{};
  c.kind = eModel_PrimitiveBegin;
  c.values[0].f = ePrim_PointList;
  D3DModel_AddCommand(coloured, c);
  c = {};
  c.kind = eModel_VertexColour;
  c.values[3].i = 0x123456;
  c.values[4].f = 1;
  D3DModel_AddCommand(coloured, c);
  c = {};
  c.kind = eModel_PrimitiveEnd;
  D3DModel_AddCommand(coloured, c);
  D3DModel_Draw(coloured, 0, 0, 0, -1);
  EXPECT_EQ(0, coloured->recordersHead->colourKey);
  SetDrawColour(0xFFFFFF);
  D3DModel_Draw(coloured, 0, 0, 0, -1);
  EXPECT_EQ(0xFF123457u, coloured->recordersHead->points.vertices[0].colour);
}

TEST_F(Primitive3DTest, ModelBuiltinsBuildSaveLoadAndDraw) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() /
                                     ("model_builtins_" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(save);
  SetSaveAreaFolder((save.string() + "/").c_str());
  const double model = CallBuiltin("d3d_model_create", {}).Real();
  CallBuiltin("d3d_model_cylinder", {model, 0, 0, 0, 10, 10, 20, 1, 2, 0.7, 24});
  CallBuiltin("d3d_model_primitive_begin", {model, 2.4});
  CallBuiltin("d3d_model_vertex_colour", {model, 1, 2, 3, double(0xFFFFFF), 0.5});
  CallBuiltin("d3d_model_primitive_end", {model});
  CallBuiltin("d3d_model_save", {model, "ship.d3d"});

  const double loaded = CallBuiltin("d3d_model_create", {}).Real();
  EXPECT_EQ(1.0, CallBuiltin("d3d_model_load", {loaded, "ship.d3d"}).Real());
  const D3DModel* m = D3DModel_Get(int32_t(loaded));
  ASSERT_NE(nullptr, m);
  ASSERT_EQ(4u, m->commands.size());
  EXPECT_EQ(1, m->commands[0].values[8].i);   // closed, read as a flag
  EXPECT_EQ(24, m->commands[0].values[9].i);  // steps
  EXPECT_EQ(2.0f, m->commands[1].values[0].f);
  EXPECT_EQ(0xFFFFFF, m->commands[2].values[3].i);

  EXPECT_EQ(0.0, CallBuiltin("d3d_model_load", {loaded, "missing.d3d"}).Real());
  EXPECT_NE(std::string::npos, debug_.text.find("d3d_model_load - unable to find file missing.d3d\n"));

  CallBuiltin("d3d_model_draw", {model, 0, 0, 0, -1});
  EXPECT_EQ(1, D3DModel_Get(int32_t(model))->recorderCount);
  CallBuiltin("d3d_model_destroy", {model});
  EXPECT_EQ(nullptr, D3DModel_Get(int32_t(model)));
  EXPECT_EQ(model, CallBuiltin("d3d_model_create", {}).Real());  // the freed slot is reused
  CallBuiltin("d3d_model_draw", {1000, 0, 0, 0, -1});          // no such model: nothing
  SetSaveAreaFolder(nullptr);
  std::filesystem::remove_all(save);
}

TEST_F(Primitive3DTest, RecolouredModelDrawsItsTrianglesAndLinesInTheNewColour) {
  D3DModel* model = D3DModel_Get(D3DModel_Create());
  auto add = [model](uint32_t kind, std::initializer_list<float> values) {
    D3DModelCommand c{};
    c.kind = kind;
    int i = 0;
    for (float v : values) c.values[i++].f = v;
    D3DModel_AddCommand(model, c);
  };
  add(eModel_PrimitiveBegin, {float(ePrim_TriangleList)});
  add(eModel_Vertex, {4, 4, 0});
  add(eModel_Vertex, {28, 4, 0});
  add(eModel_Vertex, {4, 28, 0});
  add(eModel_PrimitiveEnd, {});
  add(eModel_PrimitiveBegin, {float(ePrim_LineList)});
  add(eModel_Vertex, {2, 40.5f, 0});
  add(eModel_Vertex, {60, 40.5f, 0});
  add(eModel_PrimitiveEnd, {});
  add(eModel_PrimitiveBegin, {float(ePrim_PointList)});
  add(eModel_Vertex, {50.5f, 50.5f, 0});
  add(eModel_PrimitiveEnd, {});
  SetDrawColour(0x0000FF);
  D3DModel_Draw(model, 0, 0, 0, -1);
  SetDrawColour(0x00FF00);
  Clear(0xFF000000u);
  D3DModel_Draw(model, 0, 0, 0, -1);
  const std::vector<uint32_t> pixels = ReadTarget();
  auto at = [&pixels](int x, int y) { return pixels[size_t(y) * kSize + size_t(x)] & 0x00FFFFFFu; };
  EXPECT_EQ(0x00FF00u, at(8, 8));    // triangle
  EXPECT_EQ(0x00FF00u, at(30, 40));  // line
  // The point list is re-coloured too (see the vertex test above); points
  // are not checked on screen because the device draws none at present.
  EXPECT_EQ(0u, at(40, 10));         // outside everything
}

// A lit, fogged, depth-tested scene: a model of a block drawn in front of a
// ground floor, a sphere and a user primitive, seen in perspective.
TEST_F(Primitive3DTest, LitFoggedDepthTestedSceneMatchesItsGoldenImage) {
  DrawIntoDepthSurface();
  Set3DMode(true);
  GPUState_SetHidden(true);
  Clear(0xFF302010u);
  const float from[3] = {0, -60, 40}, to[3] = {0, 0, 0}, up[3] = {0, 0, 1};
  SetProjectionExt(from, to, up, 60, 1, 1, 400);
  Light_DefineDirection(0, 1, 1, -1, 0xFFFFFF);
  Light_Enable(0, true);
  Light_DefineAmbient(0x303030);
  Light_SetLighting(true);
  GPUState_SetFog(true, 0x302010, 60, 140);

  SetDrawColour(0x40C040);
  Shape3D_Floor({-60, -60, 0, 60, 60, 0}, -1, 1, 1);
  D3DModel* model = D3DModel_Get(D3DModel_Create());
  D3DModelCommand block{};
  block.kind = eModel_Block;
  const float box[8] = {-10, -10, 0, 10, 10, 20, 1, 1};
  for (int i = 0; i < 8; ++i) block.values[i].f = box[i];
  D3DModel_AddCommand(model, block);
  SetDrawColour(0x2040E0);
  D3DModel_Draw(model, -15, 0, 0, -1);
  SetDrawColour(0xE0E0E0);
  Shape3D_Ellipsoid({10, 20, 0, 30, 40, 20}, -1, 1, 1, 16);
  // Drawn last but farther away: the sphere and block stay in front of it.
  Primitive3D_Begin(ePrim_TriangleList, -1);
  Primitive3D_VertexNormalColour(-50, 45, 0, 0, -1, 0, 0x0000FF, 1);
  Primitive3D_VertexNormalColour(50, 45, 0, 0, -1, 0, 0x0000FF, 1);
  Primitive3D_VertexNormalColour(0, 45, 60, 0, -1, 0, 0x0000FF, 1);
  Primitive3D_End();
  Light_SetLighting(false);
  GPUState_SetFog(false, 0, 0, 0);
  ExpectMatchesGolden(ReadTarget(), kSize, kSize, "scene_3d.png");
}

TEST_F(Primitive3DTest, DepthTestKeepsTheNearerSurfaceWhateverTheOrder) {
  DrawIntoDepthSurface();
  Set3DMode(true);
  GPUState_SetHidden(true);
  Clear(0xFF000000u);
  const float from[3] = {0, 0, -50}, to[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  SetProjectionExt(from, to, up, 60, 1, 1, 400);
  auto quad = [](float z, uint32_t colour) {
    Primitive3D_Begin(ePrim_TriangleFan, -1);
    Primitive3D_VertexColour(-10, -10, z, colour, 1);
    Primitive3D_VertexColour(10, -10, z, colour, 1);
    Primitive3D_VertexColour(10, 10, z, colour, 1);
    Primitive3D_VertexColour(-10, 10, z, colour, 1);
    Primitive3D_End();
  };
  quad(0, 0x0000FF);   // near, red
  quad(20, 0x00FF00);  // far, green, drawn after
  const uint32_t centre = ReadTarget()[size_t(kSize / 2) * kSize + kSize / 2];
  EXPECT_EQ(0xFF0000FFu, centre);
}

}  // namespace
