// One frame of a busy scene, offscreen at 1024 x 768: a particle system of
// 10,000 live particles updated and drawn (built-in disc shape, two colours
// over life, fading), over a room of 2,000 sprite instances on three
// layers, all through the runtime's own frame drawing (application surface,
// layers, presentation). The same scene for the reference engine is in
// bench/love/frame_scene/main.lua. Needs an OpenGL context
// (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/BenchDevice.h"
#include "runtime/Base/Random.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Sprite/Sprite.h"

namespace {

constexpr int32_t kWidth = 1024, kHeight = 768;
constexpr int kParticles = 10000;
constexpr int kInstances = 2000;

bool StartDevice() {
  if (!BenchDevice_Open2D(kWidth, kHeight)) return false;
  Display.applicationWidth = kWidth;
  Display.applicationHeight = kHeight;
  return true;
}

// A 16 x 16 sprite: an orange square with a dark border, origin at its centre.
CSprite* MakeSprite() {
  std::vector<uint32_t> pixels(16 * 16);
  for (int i = 0; i < 256; ++i) {
    const int x = i % 16, y = i / 16;
    pixels[size_t(i)] = (x == 0 || y == 0 || x == 15 || y == 15) ? 0xFF202020u : 0xFF2080FFu;
  }
  auto* sprite = new CSprite();
  sprite->textures = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t), true));
  sprite->textures[0] =
      TexturePage_CreateFromPixels(16, 16, reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4);
  sprite->texture_count = 1;
  sprite->number = 1;
  sprite->width = sprite->height = 16;
  sprite->xoffset = sprite->yoffset = 8;
  return sprite;
}

void BuildScene() {
  HeadlessMode = true;
  LayerSystemActive = NewDataFormat = true;
  AddSprite(0, MakeSprite());
  Object_Init();
  auto* object = new CGameObject(0);
  object->SetName("ob_block");
  object->spriteIndex = 0;
  SetObject(object);

  auto* room = new CRoom();
  room->name = "rm_scene";
  room->width = kWidth;
  room->height = kHeight;
  Room_SetRoomTable({room}, {0});
  StartRunFromFirstRoom();
  CRoom* running = CurrentRoom();
  CLayer* layers[3] = {CreateLayer(running, 300, "far"), CreateLayer(running, 200, "middle"),
                       CreateLayer(running, 100, "near")};
  SeedRandom(7);
  const int instances = std::getenv("SCENE_INSTANCES") ? std::atoi(std::getenv("SCENE_INSTANCES")) : kInstances;
  for (int i = 0; i < instances; ++i) {
    running->CreateInstanceOnLayer(float(RandomUInt32Mod(kWidth)), float(RandomUInt32Mod(kHeight)), layers[i % 3], 0);
  }

  const int32_t system = ParticleSystem_Create(CreateLayer(running, 0, "sparks")->id, true);
  const int32_t type = ParticleType_Create();
  CParticleType& t = *ParticleType_Get(type);
  t.shape = 1;  // disc
  t.sizeMin = 0.2f;
  t.sizeMax = 0.3f;
  t.lifeMin = t.lifeMax = 1000000;  // a steady population
  t.speedMin = 0.5f;
  t.speedMax = 2.0f;
  t.directionMin = 0;
  t.directionMax = 360;
  t.colourMode = 1;
  t.colour[0] = 0x00FFFF;
  t.colour[1] = 0xFF4000;
  t.alpha1 = 1.0f;
  t.alpha2 = 0.75f;
  t.alpha3 = 0.5f;
  const int particles = std::getenv("SCENE_PARTICLES") ? std::atoi(std::getenv("SCENE_PARTICLES")) : kParticles;
  for (int i = 0; i < particles; ++i)
    Particles_Create(system, float(RandomUInt32Mod(kWidth)), float(RandomUInt32Mod(kHeight)), type, 1);
}

void BM_SceneFrame(benchmark::State& state) {
  // The benchmark library calls this more than once; one device and scene.
  static const bool ready = StartDevice() && (BuildScene(), true);
  if (std::getenv("NO_APP_SURFACE")) AppSurfaceSwitches().enabled = false;
  if (!ready) {
    state.SkipWithError("no OpenGL context for the graphics device");
    return;
  }
  const uint64_t drawCallsBefore = Batch_GetCounters().drawCalls;
  for (auto _ : state) {
    ParticleSystems_UpdateAll();
    DrawScreen();
    BenchDevice_FinishFrame();
  }
  state.counters["draws_per_frame"] =
      benchmark::Counter(double(Batch_GetCounters().drawCalls - drawCallsBefore), benchmark::Counter::kAvgIterations);
  state.counters["particles"] = double(ParticleSystem_CountParticles(0));
  state.counters["instances"] = double(CurrentRoom()->activeInstances.count);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

void BM_ParticleUpdateOnly(benchmark::State& state) {
  const int32_t system = ParticleSystem_Create(-1, true);
  const int32_t type = ParticleType_Create();
  CParticleType& t = *ParticleType_Get(type);
  t.lifeMin = t.lifeMax = 1000000;
  t.speedMin = 0.5f;
  t.speedMax = 2.0f;
  t.directionMax = 360;
  t.gravityAmount = 0.05f;
  t.colourMode = 1;
  t.colour[1] = 0xFF4000;
  Particles_Create(system, 512, 384, type, kParticles);
  for (auto _ : state) ParticleSystem_Update(system);
  state.SetItemsProcessed(state.iterations() * kParticles);
  ParticleSystem_Destroy(system);
}
BENCHMARK(BM_ParticleUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
