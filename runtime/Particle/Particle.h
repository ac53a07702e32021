// The particle engine's model: particle types (how a particle looks and
// moves), particle systems (live particles with a position, a depth and a
// place on a room layer) and emitters (regions of a system that make
// particles at once or every step). Indices into the two module tables are
// the ids scripts hold; free slots are reused lowest first.
#pragma once

#include <cstdint>
#include <vector>

struct CRoom;

enum ParticleShape : int32_t { kParticleShapeCount = 14 };

struct CParticleType {
  int32_t sprite = -1;
  bool animate = true, stretch = false, randomFrame = false;
  int32_t shape = 0;
  float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
  float xScale = 1, yScale = 1;
  int32_t lifeMin = 100, lifeMax = 100;
  int32_t deathType = 0, deathNumber = 0;
  int32_t stepType = 0, stepNumber = 0;
  float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
  float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
  float gravityAmount = 0, gravityDirection = 270;
  float angleMin = 0, angleMax = 0, angleIncrement = 0, angleWiggle = 0;
  bool angleRelative = false;
  int32_t colourMode = 0;
  int32_t colour[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
  float alpha1 = 1, alpha2 = 1, alpha3 = 1;
  bool additive = false;
};

struct CParticle {
  bool alive = false;
  int32_t type = 0;
  int32_t age = 0, life = 0;
  float x = 0, y = 0, xPrevious = 0, yPrevious = 0;
  float speed = 0, direction = 0, angle = 0;
  uint32_t colour = 0;
  float alpha = 0, size = 0;
  int32_t frameOffset = 0;
  int32_t wiggleSeed = 0;
};

struct CParticleEmitter {
  bool alive = false;
  int32_t streamNumber = 0;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int32_t distribution = 0;  // 0 linear, 1 gaussian, 2 inverse gaussian
  int32_t shape = 0;         // 0 rectangle, 1 ellipse, 2 diamond, 3 line
  int32_t streamType = 0;
};

struct CParticleSystem {
  // Live particles first, oldest first; records beyond `count` are kept for
  // reuse (their slot's next particle takes them over).
  std::vector<CParticle> particles;
  int32_t count = 0;
  std::vector<CParticleEmitter> emitters;
  bool oldToNew = true;
  float depth = 0;
  float x = 0, y = 0;
  bool automaticUpdate = true;
  bool automaticDraw = true;
  int32_t elementId = -1;
  bool destroyAtRoomEnd = false;
};

// ---------------------------------------------------------------------------
// Systems

CParticleSystem* ParticleSystem_Get(int32_t index);
int32_t ParticleSystem_Create(int32_t layerId, bool persistent);
void ParticleSystem_Clear(int32_t index);
void ParticleSystem_Destroy(int32_t index);
void ParticleSystems_DestroyAll();
bool ParticleSystem_Exists(int32_t index);
int32_t ParticleSystems_Count();
// The system table's length (free slots included).
int32_t ParticleSystems_TableSize();
void ParticleSystem_SetDepth(int32_t index, float depth);
void ParticleSystem_MoveToDepthLayer(int32_t index);
void ParticleSystem_SetPosition(int32_t index, float x, float y);
void ParticleSystem_SetDrawOrder(int32_t index, bool oldToNew);
void ParticleSystem_SetAutomaticUpdate(int32_t index, bool on);
void ParticleSystem_SetAutomaticDraw(int32_t index, bool on);
int32_t ParticleSystem_GetLayer(int32_t index);
void ParticleSystem_SetLayer(int32_t index, int32_t layerId);
int32_t ParticleSystem_CountParticles(int32_t index);
void ParticleSystem_ClearParticles(int32_t index);
int32_t ParticleEmitters_LiveCount();

// The frame loop's hooks: the pending depth moves after each step phase, the
// persistent systems' passage from one room to the next.
void ParticleSystems_ApplyDepthChanges();
void ParticleSystems_DetachFromRoom(CRoom* room);
void ParticleSystems_AttachToRoom(CRoom* room);
// Start-up and shut-down: both tables emptied.
void Particles_Reset();
void Particles_Shutdown();
// The start-up stages' names for the first initialisation and for making
// the shape textures ("Part Create Textures").
void Particle_Init();
void Particle_CreateTextures();
// Live counts for the debug event.
int32_t CountParticleSystems();
int32_t CountParticleTypes();
int32_t CountParticleEmitters();
// The family's registration.
void RegisterParticleFunctions();

// ---------------------------------------------------------------------------
// Types

CParticleType* ParticleType_Get(int32_t index);
int32_t ParticleType_Create();
void ParticleType_Destroy(int32_t index);
void ParticleTypes_DestroyAll();
bool ParticleType_Exists(int32_t index);
int32_t ParticleTypes_Count();
// Back to the defaults; the additive flag and the last three colour
// parameters stay.
void ParticleType_Clear(int32_t index);

// ---------------------------------------------------------------------------
// Emitters

int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xMin, float xMax, float yMin, float yMax,
                               int32_t shape, int32_t distribution);
void ParticleEmitter_SetStream(int32_t system, int32_t emitter, int32_t type, int32_t number);

// ---------------------------------------------------------------------------
// Simulation (ParticleSimulation.cpp)

void Particles_Create(int32_t system, float x, float y, int32_t type, int32_t number);
void Particles_CreateColour(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t number);
void ParticleSystem_Update(int32_t system);
void ParticleSystems_UpdateAll();
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number);
// Min + a fraction of the range drawn by the distribution (0 linear,
// 1 gaussian, 2 inverse gaussian).
float Particle_RandomInRange(float min, float max, int32_t distribution);
// The most particles one system holds: spawns past it are dropped, which
// bounds a chain of types that spawn one another as they die.
inline constexpr int32_t kMaxParticlesPerSystem = 200000;
