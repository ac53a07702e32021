// Skeleton sprites: the record block laid out word by word (scrambled
// texts, page images), the data readers' refusals, posing and frame timing,
// skins, attachments, slots and bones, bounds and their collision tests,
// and a posed skeleton drawn on the offscreen device.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamedata/tool/TexturePacker.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteFileTestSupport.h"
#include "tests/unit/SpriteTestSupport.h"

namespace {

// A root bone "root" and a child "arm" 10 units right of it; slot "body"
// shows the 8 x 8 region "red" at the root, slot "hit" a square bounding
// box 20 units wide on the arm. Animation "spin" turns the arm by 90
// degrees over one second; "idle" does nothing for two seconds, "hold"
// keeps the arm at 0 degrees for two seconds. Skin
// "alt" shows the region "blue" for the attachments "red" and "green".
const char* kJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "length": 5}],
  "slots": [{"name": "body", "bone": "root", "attachment": "red"},
            {"name": "hit", "bone": "arm", "attachment": "box", "color": "ff000080"}],
  "skins": {
    "default": {"body": {"red": {"width": 8, "height": 8}},
                "hit": {"box": {"type": "boundingbox", "vertices": [-10, -10, 10, -10, 10, 10, -10, 10]}}},
    "alt": {"body": {"red": {"path": "blue", "width": 8, "height": 8}, "green": {"path": "blue", "width": 8, "height": 8}}}
  },
  "animations": {
    "spin": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "idle": {"slots": {"body": {"attachment": [{"time": 2, "name": "red"}]}}},
    "hold": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 0}]}}}
  }
})";

const char* kAtlas = "page.png\nsize: 16, 8\nred\n  xy: 0, 0\n  size: 8, 8\nblue\n  xy: 8, 0\n  size: 8, 8\n";

struct Words {
  std::vector<uint8_t> bytes;
  Words& U(uint32_t w) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(w >> (8 * i)));
    return *this;
  }
  Words& Bytes(const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

std::vector<uint8_t> Scrambled(const char* text) {
  std::vector<uint8_t> bytes(text, text + std::strlen(text));
  Skeleton_Scramble(bytes.data(), bytes.size());
  return bytes;
}

std::vector<uint8_t> PagePng() {
  datawriter::ImageDescription page{16, 8, std::vector<uint32_t>(16 * 8)};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) page.pixels[size_t(y) * 16 + x] = x < 8 ? 0xFF0000FFu : 0xFFFF0000u;
  return datawriter::EncodePng(page);
}

// Version 2 block: lengths, page count, the two scrambled texts, then one
// page record (width, height, length, bytes).
std::vector<uint8_t> Block(const char* skeletonJson = kJson) {
  const std::vector<uint8_t> json = Scrambled(skeletonJson), atlas = Scrambled(kAtlas), png = PagePng();
  Words w;
  w.U(2).U(uint32_t(json.size())).U(uint32_t(atlas.size())).U(1).Bytes(json).Bytes(atlas);
  w.U(16).U(8).U(uint32_t(png.size())).Bytes(png);
  return w.bytes;
}

TEST(SkeletonDataTest, ScramblingIsAKeyStreamThatRestartsPerText) {
  std::vector<uint8_t> bytes = {0, 0, 0, 0};
  Skeleton_Scramble(bytes.data(), bytes.size());
  uint8_t key = kSkeletonKeySeed;
  for (uint8_t b : bytes) {
    EXPECT_EQ(key, b);
    key = uint8_t(key * (key + 1));
  }
  Skeleton_Descramble(bytes.data(), bytes.size());
  EXPECT_EQ(std::vector<uint8_t>(4, 0), bytes);
}

TEST(SkeletonDataTest, BlockReadsTextsAndPagesAndRefusesDamage) {
  const std::vector<uint8_t> block = Block();
  SkeletonBlock read;
  std::string error;
  ASSERT_TRUE(SkeletonBlock_Read(block.data(), block.size(), &read, &error)) << error;
  EXPECT_EQ(kJson, read.json);
  EXPECT_EQ(kAtlas, read.atlas);
  ASSERT_EQ(1u, read.pages.size());
  EXPECT_EQ(16, read.pages[0].width);
  // Truncations and absurd lengths are refused within the bytes.
  for (size_t cut : {size_t(0), size_t(8), size_t(20), block.size() - 1}) {
    SkeletonBlock partial;
    EXPECT_FALSE(SkeletonBlock_Read(block.data(), cut, &partial, nullptr)) << cut;
  }
  std::vector<uint8_t> huge = block;
  huge[4] = huge[5] = huge[6] = 0xFF, huge[7] = 0x7F;
  SkeletonBlock refused;
  EXPECT_FALSE(SkeletonBlock_Read(huge.data(), huge.size(), &refused, &error));
  std::vector<uint8_t> version = block;
  version[0] = 3;
  EXPECT_FALSE(SkeletonBlock_Read(version.data(), version.size(), &refused, nullptr));
}

TEST(SkeletonDataTest, MalformedSkeletonTextsAreRefused) {
  SkeletonAtlas atlas;
  ASSERT_TRUE(SkeletonAtlas_Parse(kAtlas, std::strlen(kAtlas), &atlas, nullptr));
  EXPECT_EQ(2u, atlas.regions.size());
  EXPECT_FLOAT_EQ(0.5f, atlas.regions[1].u0);
  const char* bad[] = {
      "not json",
      R"({"bones": []})",
      R"({"bones": [{"name": "a", "parent": "later"}, {"name": "later"}]})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
          "skins": {"default": {"s": {"m": {"type": "mesh", "vertices": [0, 0, 1, 0, 0, 1], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 7]}}}}})",
      R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"nope": {}}}}})",
  };
  for (const char* text : bad) {
    SkeletonData data;
    std::string error;
    EXPECT_FALSE(SkeletonData_Parse(text, std::strlen(text), atlas, &data, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

class SkeletonSpriteTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    NewDataFormat = true;
    datawriter::SpriteDescription skeleton;
    skeleton.name = "spr_skeleton";
    skeleton.kind = SPRITE_KIND_SKELETON;
    skeleton.speed = 10.0f;  // frames per second of its animation
    skeleton.kindPart = Block();
    datawriter::SpriteDescription gem;  // sprite 1: a 4 x 4 green square, origin (2, 2)
    gem.name = "spr_gem";
    gem.originX = gem.originY = 2;
    gem.frames = {FilledImage(4, 4, 0xFF00FF00u, 0, 0, 3, 3)};
    LoadWrittenSprites(image_, {skeleton, gem});
    sprite_ = Sprite_FromIndex(0);
    ASSERT_NE(nullptr, sprite_);
    ASSERT_NE(nullptr, sprite_->skeleton);
    ASSERT_TRUE(sprite_->skeleton->IsValid()) << sprite_->skeleton->LastError();
    instance_.reset(CreateSkeletonInstance(sprite_));
    ASSERT_NE(nullptr, instance_);
  }
  void TearDown() override {
    instance_.reset();
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    NewDataFormat = false;
    RuntimeDeviceTest::TearDown();
  }
  float ArmRotation() { return instance_->bones[1].rotation; }

  std::vector<uint8_t> image_;
  CSprite* sprite_ = nullptr;
  std::unique_ptr<CSkeletonInstance> instance_;
};

TEST_F(SkeletonSpriteTest, RecordMakesASkeletonSpriteWithItsPages) {
  EXPECT_EQ(SPRITE_KIND_SKELETON, sprite_->kind);
  EXPECT_EQ(0x7FFFFFFF, sprite_->number);
  EXPECT_EQ(1, sprite_->skeleton->GetAtlasPageCount());
  EXPECT_GE(sprite_->skeleton->GetAtlasPageTexture(0), 0);
  EXPECT_EQ(sprite_->skeleton->GetAtlasPageTexture(0), sprite_->skeleton->GetAtlasPageTexture(5));
  EXPECT_EQ("spin", instance_->GetTrackAnimationName(0));
  EXPECT_EQ("default", instance_->GetSkinName());
  EXPECT_FLOAT_EQ(10.0f, instance_->GetTrackDurationFrames(sprite_, 0));  // 1 s at 10 frames a second
  EXPECT_EQ(10, instance_->TrackDurationFrames());                         // the sprite it was made for
  EXPECT_FLOAT_EQ(30.0f, instance_->GetTrackDurationFrames(nullptr, 0));  // else the game speed
}

TEST_F(SkeletonSpriteTest, FramesBecomeAnimationTimeWithWrapsAndJumps) {
  instance_->Pose(0, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_FLOAT_EQ(0.0f, ArmRotation());
  instance_->Pose(4, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_NEAR(36.0f, ArmRotation(), 0.01f);
  EXPECT_EQ(1, instance_->direction);
  instance_->Pose(8, 0, 0, 1, 1, 0, nullptr, sprite_);
  instance_->Pose(9, 0, 0, 1, 1, 0, nullptr, sprite_);
  instance_->Pose(11, 0, 0, 1, 1, 0, nullptr, sprite_);  // forward across the end: wraps to 1 frame in
  EXPECT_NEAR(9.0f, ArmRotation(), 0.01f);
  instance_->Pose(6, 0, 0, 1, 1, 0, nullptr, sprite_);  // a jump of half the length or more
  EXPECT_EQ(0, instance_->direction);
  instance_->Pose(5, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_EQ(-1, instance_->direction);
  // The same pose twice changes nothing, not even bones set in between.
  instance_->bones[1].rotation = 123.0f;
  instance_->Pose(5, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_FLOAT_EQ(123.0f, ArmRotation());
  // A frame set on the track forces the next pose. Track frames count at
  // the game speed (30 a second here), not the sprite's: frame 2 is 1/15 s.
  ASSERT_DOUBLE_EQ(30.0, FrameRate_Get());
  instance_->SetTrackFrame(0, 2);
  instance_->Pose(5, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_NEAR(6.0f, ArmRotation(), 0.01f);
  EXPECT_NEAR(2.0f, instance_->GetTrackFrame(0), 1e-4f);
}

TEST_F(SkeletonSpriteTest, AMixBlendsTheAnimationLeftBehindIntoTheNewOne) {
  instance_->SetMix("spin", "hold", 1.0f);
  instance_->SetMix("spin", "nope", 1.0f);  // unknown names set nothing
  EXPECT_EQ(1u, instance_->mixes.size());
  instance_->Pose(0, 0, 0, 1, 1, 0, nullptr, sprite_);
  instance_->Pose(3, 0, 0, 1, 1, 0, nullptr, sprite_);  // 0.3 s of spin: 27 degrees
  EXPECT_NEAR(27.0f, ArmRotation(), 0.01f);
  instance_->SetAnimation("hold");
  // Half a second later: spin at 0.8 s (72 degrees) weighs half against hold's 0.
  instance_->Pose(5, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_NEAR(36.0f, ArmRotation(), 0.01f);
  instance_->Pose(10, 0, 0, 1, 1, 0, nullptr, sprite_);  // the mix is over
  EXPECT_NEAR(0.0f, ArmRotation(), 0.01f);
  // Without a mix the switch is immediate.
  instance_->SetAnimation("spin");
  instance_->Pose(2, 0, 0, 1, 1, 0, nullptr, sprite_);
  EXPECT_NEAR(18.0f, ArmRotation(), 0.01f);
}

TEST_F(SkeletonSpriteTest, AnimationsSkinsAttachmentsAndSlots) {
  EXPECT_FLOAT_EQ(2.0f, instance_->GetAnimationDuration("idle"));
  EXPECT_FLOAT_EQ(0.0f, instance_->GetAnimationDuration("nope"));
  instance_->SetAnimation("idle");
  EXPECT_EQ("idle", instance_->GetTrackAnimationName(0));
  instance_->SetAnimation("nope");  // unknown: unchanged
  EXPECT_EQ("idle", instance_->GetTrackAnimationName(0));
  instance_->ClearTrack(0);
  EXPECT_EQ("", instance_->GetTrackAnimationName(0));

  EXPECT_EQ("red", instance_->GetAttachmentName("body"));
  EXPECT_TRUE(instance_->SetAttachment("body", "green", false));  // found in another skin
  EXPECT_EQ("green", instance_->GetAttachmentName("body"));
  EXPECT_TRUE(instance_->SetAttachment("body", "red", true));      // created only: not there, unchanged
  EXPECT_EQ("green", instance_->GetAttachmentName("body"));
  EXPECT_TRUE(instance_->SetAttachment("body", nullptr, false));
  EXPECT_EQ("", instance_->GetAttachmentName("body"));
  EXPECT_FALSE(instance_->SetAttachment("nope", "red", false));
  EXPECT_STREQ("green", instance_->FindAttachmentName("body", "green"));
  EXPECT_EQ(nullptr, instance_->FindAttachmentName("body", "blue"));
  instance_->SetSkin("alt");
  EXPECT_EQ("alt", instance_->GetSkinName());
  EXPECT_EQ("red", instance_->GetAttachmentName("body"));  // slots back to the set-up pose

  EXPECT_EQ(0xFFFFFFFFu, instance_->GetSlotColour("body"));
  EXPECT_EQ(0xFFFFFFFFu, instance_->GetSlotColour("nope"));
  EXPECT_EQ(0xFF0000FFu, instance_->GetSlotColour("hit"));
  EXPECT_NEAR(128.0f / 255.0f, instance_->GetSlotAlpha("hit"), 1e-6f);
  instance_->SetSlotColour("body", 0x00FF00);
  instance_->SetSlotAlpha("body", 0.5f);
  EXPECT_EQ(0xFF00FF00u, instance_->GetSlotColour("body"));
  EXPECT_FLOAT_EQ(0.5f, instance_->GetSlotAlpha("body"));
}

TEST_F(SkeletonSpriteTest, BoneStateThroughMapsAndNameLists) {
  const int32_t map = CreateDsMapDirect();
  instance_->Pose(0, 100, 50, 1, 1, 0, nullptr, sprite_);
  ASSERT_TRUE(instance_->GetBoneState("arm", map));
  const auto value = [&](const char* key) {
    ScriptValue k{};
    AssignValueString(k, key);
    const MapEntry* e = FindDsMap(map)->Find(k);
    FreeValue(k);
    return e != nullptr ? ValueToReal(e->value) : -999.0;
  };
  EXPECT_DOUBLE_EQ(110.0, value("worldX"));
  EXPECT_DOUBLE_EQ(50.0, value("worldY"));
  EXPECT_FALSE(instance_->GetBoneState("nope", map));
  EXPECT_FALSE(instance_->GetBoneState("arm", map + 1000));
  FindDsMap(map)->Clear();
  DsMapAddKeyReal(map, "angle", 30.0);
  ASSERT_TRUE(instance_->SetBoneState("arm", map));
  EXPECT_FLOAT_EQ(30.0f, ArmRotation());
  ASSERT_TRUE(instance_->GetBoneData("arm", map));
  EXPECT_DOUBLE_EQ(5.0, value("length"));

  const int32_t list = CreateDsListDirect();
  sprite_->skeleton->ListBones(list);
  sprite_->skeleton->ListSlots(list);
  EXPECT_EQ(4, FindDsList(list)->Count());  // appended, not cleared
  sprite_->skeleton->ListSlotData(list);
  EXPECT_EQ(6, FindDsList(list)->Count());
}

TEST_F(SkeletonSpriteTest, BoundsFollowThePoseAndAnswerCollisionTests) {
  InstanceBBox box{};
  ASSERT_TRUE(instance_->ComputeBoundingBox(box, 0, 100, 100, 1, 1, 0));
  EXPECT_EQ(100, box.left);  // the arm at x 110, the box 20 wide around it
  EXPECT_EQ(120, box.right);
  EXPECT_EQ(90, box.top);
  EXPECT_EQ(110, box.bottom);
  EXPECT_EQ(1, instance_->GetBoundsCount());
  std::string name;
  int32_t points = 0;
  std::vector<float> xy;
  ASSERT_TRUE(instance_->GetBoundsPolygon(0, &name, &points, &xy));
  EXPECT_EQ("box", name);
  EXPECT_EQ(4, points);
  EXPECT_FALSE(instance_->GetBoundsPolygon(1, &name, &points, nullptr));

  EXPECT_TRUE(instance_->CollidePoint(110, 100));
  EXPECT_FALSE(instance_->CollidePoint(125, 100));
  EXPECT_TRUE(instance_->CollideLine(90, 100, 130, 100));
  EXPECT_FALSE(instance_->CollideLine(90, 80, 130, 80));
  EXPECT_TRUE(instance_->CollideRectangle(115, 95, 130, 105));
  EXPECT_TRUE(instance_->CollideRectangle(80, 80, 140, 140));    // the diagonal crosses it
  EXPECT_FALSE(instance_->CollideRectangle(0, 85, 1000, 115));   // wholly around it: no segment crosses
  EXPECT_TRUE(instance_->CollideEllipse(105, 95, 115, 105));
  EXPECT_FALSE(instance_->CollideEllipse(0, 0, 10, 10));

  // Mirrored: the arm swings to the left of the root.
  ASSERT_TRUE(instance_->ComputeBoundingBox(box, 0, 100, 100, -1, 1, 0));
  EXPECT_EQ(80, box.left);
  // Turned 90 degrees counter-clockwise: the arm above the root.
  ASSERT_TRUE(instance_->ComputeBoundingBox(box, 0, 100, 100, 1, 1, 90));
  EXPECT_EQ(80, box.top);
  EXPECT_EQ(90, box.left);

  std::unique_ptr<CSkeletonInstance> other(CreateSkeletonInstance(sprite_));
  other->Pose(0, 115, 100, 1, 1, 0, nullptr, sprite_);  // overlapping edges
  instance_->Pose(0, 100, 100, 1, 1, 0, nullptr, sprite_);
  EXPECT_TRUE(instance_->CollideSkeleton(other.get()));
  other->Pose(0, 300, 100, 1, 1, 0, nullptr, sprite_);
  EXPECT_FALSE(instance_->CollideSkeleton(other.get()));
}

TEST_F(SkeletonSpriteTest, ClonedInstanceKeepsAnimationSkinAndPlace) {
  instance_->SetAnimation("idle");
  instance_->SetSkin("alt");
  instance_->Pose(3, 40, 30, 2, 2, 0, nullptr, sprite_);
  std::unique_ptr<CSkeletonInstance> copy(instance_->Clone());
  EXPECT_EQ("idle", copy->GetTrackAnimationName(0));
  EXPECT_EQ("alt", copy->GetSkinName());
  EXPECT_FLOAT_EQ(40.0f, copy->skeletonX);
  EXPECT_FLOAT_EQ(2.0f, copy->bones[0].scaleX);
}

TEST_F(SkeletonSpriteTest, PosedSkeletonDrawsItsRegions) {
  sprite_->DrawExt(0, 20, 20, 2, 2, 0, 0xFFFFFF, 1);  // "red": 16 x 16 around (20, 20)
  const std::vector<uint32_t> before = ReadTarget();
  EXPECT_EQ(0xFF0000FFu, before[size_t(20) * kSize + 20]);
  EXPECT_EQ(0xFF0000FFu, before[size_t(13) * kSize + 13]);
  EXPECT_EQ(0xFF000000u, before[size_t(20) * kSize + 29]);
  // By name with another skin: "blue", 8 x 8 around (40, 40).
  sprite_->skeleton->DrawAnimated(sprite_, nullptr, "alt", 0, 40, 40, 1, 1, 0, 0xFFFFFF, 1, nullptr);
  const std::vector<uint32_t> after = ReadTarget();
  EXPECT_EQ(0xFFFF0000u, after[size_t(40) * kSize + 40]);
  EXPECT_EQ(0xFF000000u, after[size_t(40) * kSize + 45]);
}

TEST_F(SkeletonSpriteTest, ClippingAttachmentCutsTheSlotsAfterIt) {
  const char* clipped = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "clip", "bone": "root", "attachment": "c"}, {"name": "body", "bone": "root", "attachment": "red"}],
    "skins": {"default": {
      "clip": {"c": {"type": "clipping", "end": "body", "vertices": [-10, -10, 0, -10, 0, 10, -10, 10]}},
      "body": {"red": {"width": 8, "height": 8}}}}
  })";
  const std::vector<uint8_t> block = Block(clipped);
  CSkeletonSprite skeleton;
  ASSERT_TRUE(skeleton.LoadFromData(block.data(), block.size())) << skeleton.LastError();
  skeleton.DrawAnimated(nullptr, nullptr, nullptr, 0, 20, 20, 2, 2, 0, 0xFFFFFF, 1, nullptr);
  const std::vector<uint32_t> p = ReadTarget();
  EXPECT_EQ(0xFF0000FFu, p[size_t(20) * kSize + 15]);  // left of the clip edge at x 20
  EXPECT_EQ(0xFF000000u, p[size_t(20) * kSize + 25]);
}

TEST_F(SkeletonSpriteTest, AttachmentsMadeFromSpritesDrawTheirFrames) {
  CSprite* gem = Sprite_FromIndex(1);
  ASSERT_TRUE(instance_->CreateAttachmentFromSprite("gem", gem, 0, 2, 2, 2, 2, 0, 0xFFFFFF, 1));
  EXPECT_STREQ("gem", instance_->FindAttachmentName("body", "gem"));
  EXPECT_TRUE(instance_->SetAttachment("body", "gem", true));
  EXPECT_EQ("gem", instance_->GetAttachmentName("body"));
  instance_->Pose(0, 30, 30, 1, 1, 0, nullptr, sprite_);
  sprite_->skeleton->DrawCopy(*std::unique_ptr<CSkeletonInstance>(instance_->Clone()), *instance_, "spin", nullptr, 0,
                              30, 30, 1, 1, 0, 0xFFFFFF, 1);
  const std::vector<uint32_t> p = ReadTarget();
  // The attachment sits at (origin - entry offset) = (2, 2) from the bone,
  // y up: an 8 x 8 square around (32, 28).
  EXPECT_EQ(0xFF00FF00u, p[size_t(28) * kSize + 32]) << std::hex << p[size_t(28) * kSize + 32];
  EXPECT_EQ(0xFF00FF00u, p[size_t(25) * kSize + 29]);
  EXPECT_EQ(0xFF000000u, p[size_t(28) * kSize + 27]);
  EXPECT_EQ(0xFF000000u, p[size_t(33) * kSize + 32]);
  // Through the built-in, a sprite index names the attachment after the sprite.
  EnsureGraphicsBuiltinsRegistered();
  CInstance self(0, 0, 100003, -1, false);
  self.spriteIndex = 0;
  EXPECT_DOUBLE_EQ(1.0, CallBuiltinAs(&self, &self, "skeleton_attachment_set", {"body", 1}).Real());
  EXPECT_EQ("spr_gem", CallBuiltinAs(&self, &self, "skeleton_attachment_get", {"body"}).Text());
  EXPECT_DOUBLE_EQ(-1.0, CallBuiltinAs(&self, &self, "skeleton_attachment_create", {"x", 0, 0, 0, 0, 1, 1, 0}).Real());
}

TEST_F(SkeletonSpriteTest, DeletingTheSpriteDropsItsInstancesSkeletonStates) {
  CRoom room;
  SetCurrentRoom(&room);
  CInstance* instance = CreateInstance(0, 0, FIRST_ROOM_INSTANCE_ID + 5, -1);
  room.activeInstances.InsertByDepth(instance);
  instance->spriteIndex = 0;
  ASSERT_NE(nullptr, instance->GetSkeletonInstance());
  EXPECT_TRUE(Sprite_Delete(0));
  EXPECT_EQ(nullptr, instance->skeletonInstance);
  EXPECT_EQ(nullptr, instance->GetSkeletonInstance());
  SetCurrentRoom(nullptr);
  room.Clear();
}

TEST_F(SkeletonSpriteTest, BuiltinsWorkOnSelfsSkeletonAndReportBadSprites) {
  EnsureGraphicsBuiltinsRegistered();
  CInstance plain(0, 0, 100002, -1, false);
  // Without a skeleton: each built-in's default.
  EXPECT_DOUBLE_EQ(0.0, CallBuiltinAs(&plain, &plain, "skeleton_animation_set", {"idle"}).Real());
  EXPECT_DOUBLE_EQ(-1.0, CallBuiltinAs(&plain, &plain, "skeleton_animation_mix", {"idle", "spin", 0.5}).Real());
  EXPECT_EQ("", CallBuiltinAs(&plain, &plain, "skeleton_animation_get", {}).Text());
  CallResult none = CallBuiltinAs(&plain, &plain, "skeleton_get_minmax", {});
  ASSERT_EQ(KIND_ARRAY, none.Kind());

  CInstance self(0, 0, 100001, -1, false);
  self.spriteIndex = 0;
  EXPECT_DOUBLE_EQ(1.0, CallBuiltinAs(&self, &self, "skeleton_animation_set", {"idle"}).Real());
  EXPECT_EQ("idle", CallBuiltinAs(&self, &self, "skeleton_animation_get", {}).Text());
  EXPECT_EQ("idle", CallBuiltinAs(&self, &self, "skeleton_animation_get_ext", {0}).Text());
  EXPECT_DOUBLE_EQ(2.0, CallBuiltinAs(&self, &self, "skeleton_animation_get_duration", {"idle"}).Real());
  EXPECT_DOUBLE_EQ(60.0, CallBuiltinAs(&self, &self, "skeleton_animation_get_frames", {"idle"}).Real());
  EXPECT_DOUBLE_EQ(4294967295.0, CallBuiltinAs(&self, &self, "skeleton_slot_colour_get", {"nope"}).Real());
  EXPECT_DOUBLE_EQ(1.0, CallBuiltinAs(&self, &self, "skeleton_slot_color_set", {"body", 0xFF, 0.25}).Real());
  EXPECT_DOUBLE_EQ(0.25, CallBuiltinAs(&self, &self, "skeleton_slot_alpha_get", {"body"}).Real());
  EXPECT_DOUBLE_EQ(1.0, CallBuiltinAs(&self, &self, "skeleton_get_num_bounds", {}).Real());
  CallResult bounds = CallBuiltinAs(&self, &self, "skeleton_get_bounds", {0});
  ASSERT_EQ(KIND_ARRAY, bounds.Kind());
  EXPECT_DOUBLE_EQ(4.0, bounds.value().array->rows[0].elements[0].real);
  EXPECT_STREQ("box", GetValueString(bounds.value().array->rows[0].elements[1]));
  EXPECT_EQ(10, bounds.value().array->rows[0].length);

  const int32_t list = CreateDsListDirect();
  EXPECT_DOUBLE_EQ(-1.0, CallBuiltin("skeleton_animation_list", {0, list}).Real());
  EXPECT_EQ(3, FindDsList(list)->Count());
  CallBuiltin("skeleton_skin_list", {99, list});  // not a sprite: reported, nothing added
  EXPECT_EQ(3, FindDsList(list)->Count());
  // skeleton_find_slot clears the list and gives the topmost slot first.
  self.x = 100, self.y = 100;
  EXPECT_DOUBLE_EQ(2.0, CallBuiltinAs(&self, &self, "skeleton_find_slot", {102, 100, list}).Real());
  EXPECT_EQ(2, FindDsList(list)->Count());
  EXPECT_STREQ("hit", GetValueString(*FindDsList(list)->GetItem(0)));
}

// The instance's animation-update event after every pose, and one
// animation event per key passed, with its values in event_data.
class SkeletonEventTest : public eventtest::ObjectFixture {};

TEST_F(SkeletonEventTest, PosesRunTheUpdateEventAndKeyedEventsReachEventData) {
  const char* json = R"({
    "bones": [{"name": "root"}],
    "events": {"step": {"int": 3, "string": "left"}},
    "animations": {"walk": {"bones": {"root": {"rotate": [{"time": 1, "angle": 0}]}},
                            "events": [{"time": 0.5, "name": "step", "float": 1.5}]}}
  })";
  const char* atlas = "page.png\nsize: 1, 1\n";
  const std::vector<uint8_t> texts[2] = {Scrambled(json), Scrambled(atlas)};
  Words block;
  block.U(2).U(uint32_t(texts[0].size())).U(uint32_t(texts[1].size())).U(0).Bytes(texts[0]).Bytes(texts[1]);
  CSkeletonSprite skeleton;
  ASSERT_TRUE(skeleton.LoadFromData(block.bytes.data(), block.bytes.size())) << skeleton.LastError();

  CGameObject& dancer = MakeObject(0, "obj_dancer");
  eventtest::AddHandler(dancer, ev_other, CSkeletonInstance::kAnimationUpdateEvent, 0);
  eventtest::AddHandler(dancer, ev_other, CSkeletonInstance::kAnimationEventEvent, 1);
  std::vector<std::string> seen;
  eventtest::Actions()[1] = [&](CInstance*, CInstance*) {
    CDS_Map* map = FindDsMap(EventDataMapId);
    ASSERT_NE(nullptr, map);
    for (const char* key : {"name", "string"}) {
      ScriptValue k{};
      AssignValueString(k, key);
      const char* text = GetValueString(map->Find(k)->value);
      FreeValue(k);
      seen.push_back(text != nullptr ? text : "");
    }
    for (const char* key : {"integer", "float", "track"}) {
      ScriptValue k{};
      AssignValueString(k, key);
      seen.push_back(std::to_string(ValueToReal(map->Find(k)->value)));
      FreeValue(k);
    }
  };
  std::unique_ptr<CInstance> instance(CreateInstance(0, 0, FIRST_ROOM_INSTANCE_ID, 0));
  CSkeletonInstance state(&skeleton);
  CurrentDrawInstance = instance.get();
  state.Pose(0, 0, 0, 1, 1, 0, instance.get(), nullptr);   // 30 frames a second: 1 s is 30 frames
  state.Pose(12, 0, 0, 1, 1, 0, instance.get(), nullptr);  // 0.4 s: no key yet
  EXPECT_TRUE(seen.empty());
  state.Pose(18, 0, 0, 1, 1, 0, instance.get(), nullptr);  // 0.6 s: the key at 0.5 s
  CurrentDrawInstance = nullptr;
  EXPECT_EQ((std::vector<int>{0, 0, 1, 0}), eventtest::LoggedHandlers());
  EXPECT_EQ((std::vector<std::string>{"step", "left", "3.000000", "1.500000", "0.000000"}), seen);
  EXPECT_EQ(-1, EventDataMapId);
}

class SkeletonRecordTest : public RuntimeDeviceTest {};

TEST_F(SkeletonRecordTest, TextureGroupsAndResidencyReachTheAtlasPages) {
  datawriter::SpriteDescription skeleton;
  skeleton.name = "spr_skeleton";
  skeleton.kind = SPRITE_KIND_SKELETON;
  skeleton.kindPart = Block();
  datawriter::TextureGroupDescription group;
  group.name = "grp_skeletons";
  group.skeletonSprites = {0};
  std::vector<uint8_t> image;
  LoadWrittenSprites(image, {skeleton}, {group});
  const int32_t page = Sprite_FromIndex(0)->skeleton->GetAtlasPageTexture(0);
  ASSERT_GE(page, 0);
  EnsureBuiltinsRegistered();
  int index = -1;
  if (!FindFunctionIndex("asset_get_type", &index)) RegisterResourceFunctions();
  CallResult pages = CallBuiltin("texturegroup_get_textures", {"grp_skeletons"});
  ASSERT_EQ(KIND_ARRAY, pages.Kind());
  const ArrayRow& row = pages.value().array->rows[0];
  EXPECT_DOUBLE_EQ(double(page), row.elements[row.length - 1].real);
  EXPECT_DOUBLE_EQ(0.0, CallBuiltin("sprite_prefetch", {0}).Real());
  Sprite_ClearAll();
  TexturePage_ForgetChunks();
}

TEST_F(SkeletonRecordTest, ABrokenSkeletonIsReportedAndKeepsItsSprite) {
  datawriter::SpriteDescription broken;
  broken.name = "spr_broken";
  broken.kind = SPRITE_KIND_SKELETON;
  broken.kindPart = Block(R"({"bones": []})");
  std::vector<uint8_t> image;
  LoadWrittenSprites(image, {broken});
  CSprite* sprite = Sprite_FromIndex(0);
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(SPRITE_KIND_SKELETON, sprite->kind);
  EXPECT_FALSE(sprite->skeleton->IsValid());
  EXPECT_EQ(nullptr, CreateSkeletonInstance(sprite));
  EXPECT_TRUE(output_.Contains("Skeleton Error Detected: spr_broken - skeleton has no bones")) << output_.text;
  sprite->DrawExt(0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);  // draws nothing, does not fail
  Sprite_ClearAll();
  TexturePage_ForgetChunks();
}

using SkeletonFileTest = SpriteFileTest;

TEST_F(SkeletonFileTest, SpriteAddReadsTheJsonAtlasAndPageFilesBesideIt) {
  std::filesystem::create_directories(root_ / "game" / "hero");
  const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  };
  write(root_ / "game" / "hero" / "knight.json", kJson);
  write(root_ / "game" / "hero" / "knight.atlas", kAtlas);
  const std::vector<uint8_t> png = PagePng();
  write(root_ / "game" / "hero" / "page.png", std::string(png.begin(), png.end()));
  const int32_t index = Sprite_Add("hero/knight.json", 1, false, true, false, true, 0, 0);
  ASSERT_GE(index, 0);
  CSprite* sprite = Sprite_FromIndex(index);
  EXPECT_EQ(SPRITE_KIND_SKELETON, sprite->kind);
  ASSERT_NE(nullptr, sprite->skeleton);
  EXPECT_EQ(16, sprite->skeleton->atlas.pages[0].width);  // from the page file
  EXPECT_GE(sprite->skeleton->GetAtlasPageTexture(0), 0);
  // Without its atlas the pair does not load, and the name is then tried
  // as an image (which it is not).
  std::filesystem::remove(root_ / "game" / "hero" / "knight.atlas");
  EXPECT_EQ(-1, Sprite_Add("hero/knight.json", 1, false, true, false, true, 0, 0));
  Sprite_ClearAll();
}

}  // namespace
