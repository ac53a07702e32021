// Motion planning: grid searches, grid edits and copies, and the straight
// and potential-field planners.
#include "runtime/Motion/MotionPlanning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/DataStructures/DsGrid.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Motion/MotionGrid.h"
#include "runtime/Path/Path.h"
#include "runtime/Support/Error.h"
#include "tests/unit/CollisionTestSupport.h"

namespace {

using collisiontest::CollisionFixture;

std::vector<std::pair<float, float>> PointsOf(const CPath& path) {
  std::vector<std::pair<float, float>> points;
  for (int32_t i = 0; i < path.GetNumPoints(); ++i) points.emplace_back(path.GetPoint(i).x, path.GetPoint(i).y);
  return points;
}

class MotionGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Grid_FreeAll();
    ResetErrorState();
    grid_ = Grid_Create(0, 0, 10, 10, 32, 32);
  }
  void TearDown() override {
    Grid_FreeAll();
    ResetErrorState();
  }
  bool OnlyFreeAndForbidden() const {
    for (int32_t h = 0; h < 10; ++h) {
      for (int32_t v = 0; v < 10; ++v) {
        const int32_t cell = Grid_GetCell(grid_, h, v);
        if (cell != 0 && cell != -1) return false;
      }
    }
    return true;
  }
  int32_t grid_ = -1;
  CPath path_;
};

TEST_F(MotionGridTest, FindsThePathThroughCellCentres) {
  ASSERT_TRUE(Grid_Path(grid_, &path_, 16, 16, 304, 16, false));
  std::vector<std::pair<float, float>> expected = {{16, 16}};
  for (float x = 48; x <= 272; x += 32) expected.emplace_back(x, 16);
  expected.emplace_back(304, 16);
  EXPECT_EQ(PointsOf(path_), expected);
  EXPECT_FALSE(path_.GetClosed());
  EXPECT_TRUE(OnlyFreeAndForbidden());

  // A goal in the start cell: the two exact points.
  ASSERT_TRUE(Grid_Path(grid_, &path_, 5, 6, 20, 25, true));
  EXPECT_EQ(PointsOf(path_), (std::vector<std::pair<float, float>>{{5, 6}, {20, 25}}));
}

TEST_F(MotionGridTest, DiagonalsNeverCutAForbiddenCorner) {
  ASSERT_TRUE(Grid_Path(grid_, &path_, 16, 16, 48, 48, true));
  EXPECT_EQ(path_.GetNumPoints(), 2) << "open corner: one diagonal step";
  Grid_AddCell(grid_, 1, 0);  // beside the start
  ASSERT_TRUE(Grid_Path(grid_, &path_, 16, 16, 48, 48, true));
  EXPECT_EQ(PointsOf(path_), (std::vector<std::pair<float, float>>{{16, 16}, {16, 48}, {48, 48}}));
  EXPECT_TRUE(OnlyFreeAndForbidden());
}

TEST_F(MotionGridTest, UnreachableGoalsLeaveThePathAlone) {
  path_.AddPoint(1, 2, 100);
  Grid_AddRectangle(grid_, 100, 0, 130, 319);  // a wall down column 3
  EXPECT_EQ(Grid_GetCell(grid_, 3, 9), -1);
  EXPECT_EQ(Grid_GetCell(grid_, 2, 9), 0);
  EXPECT_FALSE(Grid_Path(grid_, &path_, 16, 16, 304, 16, true)) << "walled off";
  EXPECT_FALSE(Grid_Path(grid_, &path_, 16, 16, 112, 16, true)) << "goal forbidden";
  EXPECT_FALSE(Grid_Path(grid_, &path_, 16, 16, 400, 16, true)) << "goal outside";
  EXPECT_FALSE(Grid_Path(99, &path_, 16, 16, 20, 16, true)) << "no such grid";
  EXPECT_EQ(PointsOf(path_), (std::vector<std::pair<float, float>>{{1, 2}}));
  EXPECT_TRUE(OnlyFreeAndForbidden());
  Grid_ClearRectangle(grid_, 130, 319, 100, 0);  // corners in any order
  EXPECT_TRUE(Grid_Path(grid_, &path_, 16, 16, 304, 16, true));
}

TEST_F(MotionGridTest, CreationChecksSizesAndSlotsAreReused) {
  const struct {
    int32_t h, v, w, hgt;
  } refused[] = {{10, 10, 0, 32}, {10, 10, 32, -1}, {0, 10, 32, 32}, {-5, 10, 32, 32}, {100000, 100000, 1, 1}};
  for (const auto& r : refused) EXPECT_EQ(Grid_Create(0, 0, r.h, r.v, r.w, r.hgt), -1) << r.h << "x" << r.v;
  EXPECT_EQ(Grid_Create(0, 0, 2, 2, 8, 8), 1);
  Grid_Destroy(grid_);
  EXPECT_EQ(Grid_GetCell(grid_, 0, 0), -1) << "a destroyed grid answers -1";
  EXPECT_EQ(Grid_Create(0, 0, 2, 2, 8, 8), 0) << "the first empty slot";
  EXPECT_EQ(Grid_Count(), 2);
}

TEST_F(MotionGridTest, DrawsEveryCell) {
  Batch_Flush();
  const BatchCounters before = Batch_GetCounters();
  Grid_Draw(grid_);
  Grid_Draw(77);  // no such grid: nothing
  Batch_Flush();
  EXPECT_EQ(Batch_GetCounters().drawCalls - before.drawCalls, 100u) << "one filled rectangle per cell";
}

TEST_F(MotionGridTest, CopiesIntoADsGridOfTheSameSizeOnly) {
  Grid_AddCell(grid_, 2, 3);
  const int32_t wrong = CreateDsGrid(4, 4);
  Grid_ToDsGrid(grid_, wrong);
  EXPECT_NE(std::string(GetLastErrorText()).find("Error, grid sizes do not match (mp_grid_to_ds_grid) "),
            std::string::npos);
  const int32_t right = CreateDsGrid(10, 10);
  Grid_ToDsGrid(grid_, right);
  EXPECT_EQ(FindDsGrid(right)->Cell(2, 3).real, -1.0);
  EXPECT_EQ(FindDsGrid(right)->Cell(3, 2).real, 0.0);
  Grid_ToDsGrid(42, right);
  EXPECT_NE(std::string(GetLastErrorText()).find("Invalid source or destination grid"), std::string::npos);
}

// --- Instance planners --------------------------------------------------------------

class PlannerTest : public CollisionFixture {
 protected:
  void SetUp() override {
    CollisionFixture::SetUp();
    BoxObject(0, "obj_walker");
    BoxObject(1, "obj_block").flags |= OBJECT_SOLID;
    Prepare();
    saved_ = PotentialSettingsState;
  }
  void TearDown() override {
    PotentialSettingsState = saved_;
    CollisionFixture::TearDown();
  }
  PotentialFieldSettings saved_;
};

TEST_F(PlannerTest, SettingsAreRaisedToOne) {
  PotentialSettings(0, 0, 0, false);
  EXPECT_EQ(PotentialSettingsState.maxRotation, 1.0f);
  EXPECT_EQ(PotentialSettingsState.rotationStep, 1.0f);
  EXPECT_EQ(PotentialSettingsState.lookAhead, 1.0f);
  EXPECT_FALSE(PotentialSettingsState.rotateOnSpot);
}

TEST_F(PlannerTest, LinearStepsStopAtObstaclesButReportAGoalWithinReach) {
  CInstance* walker = Place(0, 0, 0);
  Place(1, 20, 0);
  EXPECT_FALSE(LinearStep(walker, 100, 0, 4, SELECT_ALL, false));
  EXPECT_EQ(walker->x, 4.0f);
  EXPECT_TRUE(LinearStep(walker, 8, 0, 10, SELECT_ALL, false)) << "the goal is within the step, blocked";
  EXPECT_EQ(walker->x, 4.0f) << "and it does not move";
  EXPECT_TRUE(LinearStep(walker, 4, 0, 1, SELECT_ALL, false)) << "already there";
}

TEST_F(PlannerTest, PathsArePlannedWithoutMovingTheInstance) {
  CInstance* walker = Place(0, 0, 0);
  walker->SetDirection(123);
  CPath path;
  ASSERT_TRUE(LinearPath(walker, &path, 30, 0, 10, SELECT_ALL, false));
  EXPECT_EQ(PointsOf(path), (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
  EXPECT_EQ(walker->x, 0.0f);
  EXPECT_EQ(walker->direction, 123.0f);

  Place(1, 50, -4);  // a solid block straight ahead
  EXPECT_FALSE(LinearPath(walker, &path, 100, 0, 10, SELECT_ALL, false));
  EXPECT_FALSE(PotentialPath(walker, &path, 100, 0, 4, 0.5f, SELECT_ALL, false)) << "factor below 1";
  ASSERT_TRUE(PotentialPath(walker, &path, 100, 0, 4, 4.0f, SELECT_ALL, false)) << "around the block";
  EXPECT_GT(path.GetLength(), 100.0f);
  EXPECT_EQ(walker->x, 0.0f);
  EXPECT_EQ(walker->y, 0.0f);
}

}  // namespace
