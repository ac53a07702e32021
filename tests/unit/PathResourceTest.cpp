// Paths: the computed polyline, lengths and positions, the edits, the path
// table, and the "PATH" chunk from hand-laid bytes and from the writer.
#include "runtime/Path/Path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/tool/PathChunkWriter.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Run/GameData.h"
#include "runtime/Support/Error.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

class PathResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Path_FreeAll();
    ResetErrorState();
  }
  void TearDown() override {
    Path_FreeAll();
    ResetErrorState();
  }
};

CPath Square(bool closed) {
  CPath path;
  path.SetClosed(closed);
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 100.0f}}) {
    path.AddPoint(x, y, 100.0f);
  }
  return path;
}

TEST_F(PathResourceTest, ANewPathHasTheDefaults) {
  CPath path;
  EXPECT_EQ(path.GetKind(), 0);
  EXPECT_TRUE(path.GetClosed());
  EXPECT_EQ(path.GetPrecision(), 4);
  EXPECT_EQ(path.GetLength(), 0.0f);
  const PathPoint at = path.GetPosition(0.3f);
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_EQ(at.y, 0.0f);
  EXPECT_EQ(at.speed, 100.0f);
  EXPECT_EQ(path.GetPoint(-1).speed, 1.0f);
}

TEST_F(PathResourceTest, AClosedStraightSquareIsFourHundredLong) {
  CPath path = Square(true);
  EXPECT_EQ(path.ComputedPoints().size(), 5u);
  EXPECT_EQ(path.GetLength(), 400.0f);
  EXPECT_EQ(path.GetTime(), 400.0f);
  const struct {
    float t, x, y;
  } cases[] = {{0.5f, 100, 100}, {0.125f, 50, 0}, {-1.0f, 0, 0}, {2.0f, 0, 0}, {0.875f, 0, 50}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(path.XAt(c.t), c.x) << c.t;
    EXPECT_FLOAT_EQ(path.YAt(c.t), c.y) << c.t;
  }
  path.SetClosed(false);
  EXPECT_EQ(path.GetLength(), 300.0f);
  EXPECT_FLOAT_EQ(path.XAt(2.0f), 0.0f);
  EXPECT_FLOAT_EQ(path.YAt(2.0f), 100.0f) << "fraction 2 gives the last point";
}

TEST_F(PathResourceTest, SpeedFactorsSlowTheTimeAndInterpolate) {
  CPath path;
  path.SetClosed(false);
  path.AddPoint(0, 0, 100);
  path.AddPoint(100, 0, 50);
  EXPECT_FLOAT_EQ(path.GetTime(), 100.0f / 0.75f);
  EXPECT_FLOAT_EQ(path.SpeedAt(0.5f), 75.0f);
}

TEST_F(PathResourceTest, SmoothPathsFollowTheSubdividedCurve) {
  // Open, three collinear points: the ends stay exact.
  CPath line;
  line.SetClosed(false);
  line.SetKind(1);
  line.AddPoint(0, 0, 100);
  line.AddPoint(50, 0, 100);
  line.AddPoint(100, 0, 100);
  const std::vector<PathComputedPoint>& points = line.ComputedPoints();
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points.front().x, 0.0f);
  EXPECT_EQ(points.back().x, 100.0f);
  EXPECT_FLOAT_EQ(line.GetLength(), 100.0f);

  // Precision 0: only the two ends.
  line.SetPrecision(0);
  EXPECT_EQ(line.ComputedPoints().size(), 2u);

  // Closed square: starts on the curve about P1, not at P0, ends on a copy.
  CPath square = Square(true);
  square.SetKind(1);
  square.SetPrecision(1);
  const std::vector<PathComputedPoint>& curve = square.ComputedPoints();
  // One midpoint per corner at depth 1, then the copy of the first.
  ASSERT_EQ(curve.size(), 5u);
  // (A + 2D + G) / 4 with A = (50, 0), D = (100, 0), G = (100, 50).
  EXPECT_FLOAT_EQ(curve[0].x, 87.5f);
  EXPECT_FLOAT_EQ(curve[0].y, 12.5f);
  EXPECT_EQ(curve[4].x, curve[0].x);
  EXPECT_EQ(curve[4].y, curve[0].y);

  // One open point: two computed points, both the point.
  CPath single;
  single.SetClosed(false);
  single.SetKind(1);
  single.AddPoint(7, 8, 100);
  ASSERT_EQ(single.ComputedPoints().size(), 2u);
  EXPECT_EQ(single.ComputedPoints()[1].x, 7.0f);
}

TEST_F(PathResourceTest, SettersClampAndEditsTransformAboutTheCentre) {
  CPath path;
  const struct {
    int32_t precision, stored;
  } precisions[] = {{12, 8}, {-3, 0}, {5, 5}};
  for (const auto& p : precisions) {
    path.SetPrecision(p.precision);
    EXPECT_EQ(path.GetPrecision(), p.stored) << p.precision;
  }
  for (const int32_t kind : {2, -1}) {
    path.SetKind(kind);
    EXPECT_EQ(path.GetKind(), 0) << kind;
  }

  CPath square = Square(true);
  square.AddPoint(150, 50, 100);  // right of the centre (75, 50)
  square.Rotate(90);
  EXPECT_NEAR(square.GetPoint(4).x, 75.0f, 1e-3);
  EXPECT_NEAR(square.GetPoint(4).y, -25.0f, 1e-3) << "a point to the right moves up";

  CPath edits = Square(false);
  edits.InsertPoint(9, 1, 1, 100);  // out of range: nothing
  edits.DeletePoint(-1);
  EXPECT_EQ(edits.GetNumPoints(), 4);
  edits.Append(&edits);
  EXPECT_EQ(edits.GetNumPoints(), 8) << "appended to itself, the points double";
  edits.Reverse();
  EXPECT_EQ(edits.GetPoint(0).x, 0.0f);
  EXPECT_EQ(edits.GetPoint(0).y, 100.0f);
  edits.Shift(10, 0);
  edits.Mirror();
  EXPECT_EQ(edits.GetPoint(0).x, 110.0f);
  edits.Scale(2, 1);
  EXPECT_EQ(edits.GetPoint(0).x, 160.0f);
}

TEST_F(PathResourceTest, TheTableKeepsIndicesStableAndRefusesSelfAssignment) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Path_Add(), i);
  EXPECT_STREQ(Path_GetName(3), "__newpath3");
  GetPath(3)->AddPoint(1, 2, 100);
  EXPECT_FALSE(Path_Assign(3, 3));
  EXPECT_NE(std::string(GetLastErrorText()).find("ERROR: Can not assign a path to itself!"), std::string::npos);
  EXPECT_EQ(GetPath(3)->GetNumPoints(), 1);
  EXPECT_TRUE(Path_Assign(1, 3));
  EXPECT_EQ(GetPath(1)->GetNumPoints(), 1);
  EXPECT_STREQ(Path_GetName(1), "__newpath1") << "the target keeps its name";

  EXPECT_TRUE(Path_Delete(2));
  EXPECT_FALSE(Path_Delete(2));
  EXPECT_FALSE(Path_Exists(2));
  EXPECT_STREQ(Path_GetName(2), "<undefined>");
  EXPECT_EQ(Path_Add(), 4) << "new paths take the next index, not the gap";
  EXPECT_TRUE(Path_Assign(2, 3)) << "an empty target gets a new path";
  EXPECT_EQ(Path_Duplicate(9), -1);
  EXPECT_EQ(Path_Duplicate(3), 5);
  EXPECT_EQ(Path_Find("__newpath5"), 5);
  EXPECT_EQ(Path_Find("__NEWPATH5"), -1);
  EXPECT_EQ(Path_CountExisting(), 6);
  EXPECT_EQ(GetPath(-1), nullptr);
}

TEST_F(PathResourceTest, DrawingSendsOneStripOfPointsFourPixelsApart) {
  Batch_Flush();
  const BatchCounters before = Batch_GetCounters();
  CPath square = Square(true);
  square.Draw(0, 0, true);
  EXPECT_EQ(Batch_PendingKind(), ePrim_LineStrip);
  EXPECT_EQ(Batch_PendingVertexCount(), 101) << "400 / 4 points, one more to close";
  CPath empty;
  empty.Draw(0, 0, true);
  EXPECT_EQ(Batch_PendingVertexCount(), 101) << "a path of no length draws nothing";
  Batch_Flush();
  EXPECT_EQ(Batch_GetCounters().drawCalls - before.drawCalls, 1u);

  // Longer than one request may be: several strips joined end to start.
  CPath line;
  line.SetClosed(false);
  line.AddPoint(0, 0, 100);
  line.AddPoint(100000, 0, 100);
  line.Draw(0, 0, false);
  Batch_Flush();
  EXPECT_EQ(Batch_GetCounters().drawCalls - before.drawCalls, 3u);
  EXPECT_EQ(Batch_GetCounters().frameVertices - before.frameVertices, 101u + 25000u + 1u);
}

TEST_F(PathResourceTest, DrawPathDrawsAnExistingPathOrReports) {
  int index = -1;
  if (!FindFunctionIndex("draw_path", &index)) RegisterGraphicsFunctions();
  Batch_Flush();
  CallBuiltin("draw_path", {3, 0, 0, true});
  EXPECT_NE(std::string(GetLastErrorText()).find("Trying to drawn non-existing path."), std::string::npos);
  EXPECT_EQ(Batch_PendingVertexCount(), 0);
  GetPath(Path_Add())->Assign(Square(true));
  CallBuiltin("draw_path", {0, 50, 50, false});
  EXPECT_EQ(Batch_PendingVertexCount(), 101);
  Batch_Flush();
}

// --- The chunk -----------------------------------------------------------------------

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }
void PutF32(std::vector<uint8_t>& bytes, size_t at, float value) { std::memcpy(&bytes[at], &value, 4); }

bool LoadPathChunk(std::vector<uint8_t>& image, uint32_t payloadOffset, uint32_t payloadLength) {
  const DataView view(image.data(), uint32_t(image.size()));
  Chunk chunk{CHUNK_PATH, payloadOffset, DataView()};
  view.Sub(payloadOffset, payloadLength, chunk.payload);
  return Path_LoadChunk(chunk, view);
}

// Laid out by hand from the record layout: a table of two slots (the
// second empty), one record with two points, its name after it.
std::vector<uint8_t> HandMadePathImage() {
  std::vector<uint8_t> image(64, 0);
  PutU32(image, 0, 2);   // slots
  PutU32(image, 4, 12);  // slot 0: the record
  PutU32(image, 8, 0);   // slot 1: empty
  PutU32(image, 12, 56);  // name
  PutU32(image, 16, 1);   // kind: smooth
  PutU32(image, 20, 0);   // open
  PutU32(image, 24, 3);   // precision
  PutU32(image, 28, 2);   // points
  PutF32(image, 32, 0.0f);
  PutF32(image, 36, 0.0f);
  PutF32(image, 40, 100.0f);
  PutF32(image, 44, 64.0f);
  PutF32(image, 48, 0.0f);
  PutF32(image, 52, 50.0f);
  std::memcpy(&image[56], "pth_a", 6);
  return image;
}

TEST_F(PathResourceTest, ReadsAHandMadeChunk) {
  std::vector<uint8_t> image = HandMadePathImage();
  ASSERT_TRUE(LoadPathChunk(image, 0, 12));
  EXPECT_EQ(Path_GetCount(), 2);
  EXPECT_FALSE(Path_Exists(1));
  EXPECT_EQ(Path_Find("pth_a"), 0);
  const CPath* path = GetPath(0);
  EXPECT_EQ(path->GetKind(), 1);
  EXPECT_FALSE(path->GetClosed());
  EXPECT_EQ(path->GetPrecision(), 3);
  EXPECT_EQ(path->GetPoint(1).x, 64.0f);
  EXPECT_EQ(path->GetPoint(1).speed, 50.0f);
  EXPECT_FLOAT_EQ(path->GetLength(), 64.0f);
}

TEST_F(PathResourceTest, RefusesDamagedChunks) {
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
  } damages[] = {{"slot count past the chunk", 0, 1000},
                 {"record past the file", 4, 60},
                 {"point count past the file", 28, 0x10000000},
                 {"negative point count", 28, 0xFFFFFFFF},
                 {"name past the file", 12, 4000}};
  for (const auto& d : damages) {
    std::vector<uint8_t> image = HandMadePathImage();
    PutU32(image, d.at, d.value);
    EXPECT_FALSE(LoadPathChunk(image, 0, 12)) << d.what;
    EXPECT_EQ(Path_GetCount(), 0) << d.what;
  }
  std::vector<uint8_t> unterminated = HandMadePathImage();
  std::memcpy(&unterminated[56], "pth_abcd", 8);
  EXPECT_FALSE(LoadPathChunk(unterminated, 0, 12)) << "a name without its end";
}

TEST_F(PathResourceTest, TheWritersChunkReadsBack) {
  datawriter::GameDescription game = fixtures::MinimalGame();
  datawriter::PathDescription square;
  square.name = "pth_square";
  square.closed = true;
  square.points = {{0, 0, 100}, {100, 0, 100}, {100, 100, 80}, {0, 100, 100}};
  datawriter::PathDescription smooth = square;
  smooth.name = "pth_smooth";
  smooth.kind = 1;
  smooth.precision = 8;
  datawriter::AddPathChunk(game, {square, std::nullopt, smooth});
  std::vector<uint8_t> image = fixtures::WriteImage(game);
  const std::optional<fixtures::ChunkLocation> where = fixtures::FindChunk(image, "PATH");
  ASSERT_TRUE(where.has_value());
  ASSERT_TRUE(LoadPathChunk(image, where->payloadOffset, where->payloadLength));
  ASSERT_EQ(Path_GetCount(), 3);
  EXPECT_FALSE(Path_Exists(1));
  EXPECT_EQ(Path_Find("pth_smooth"), 2);
  EXPECT_EQ(GetPath(0)->GetLength(), 400.0f);
  EXPECT_EQ(GetPath(0)->GetPoint(2).speed, 80.0f);
  EXPECT_EQ(GetPath(2)->GetKind(), 1);
  EXPECT_EQ(GetPath(2)->GetPrecision(), 8);
  EXPECT_LT(GetPath(2)->GetLength(), 400.0f) << "the curve cuts the corners";
}

}  // namespace
