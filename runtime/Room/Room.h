// Rooms: the room table (one definition per room index, its name, the room
// order of the header) and the running room (CurrentRoom) with its two
// instance lists, its backgrounds and views, and the pending lists that the
// step phases fill and the frame loop empties.
//
// A CRoom is used twice: as a room definition read from the "ROOM" chunk,
// and as the running room that room start builds from a definition. The
// definition keeps its placed instances and tiles as records; the running
// room holds the live instances made from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Layer.h"

class CCode;
class CPhysicsWorld;
class IBuffer;
struct ScriptValue;
class DataView;
struct Chunk;

constexpr int ROOM_BACKGROUND_COUNT = 8;
constexpr int ROOM_VIEW_COUNT = 8;

// Defaults of a room that has not been given its own values.
constexpr int32_t ROOM_DEFAULT_WIDTH = 640;
constexpr int32_t ROOM_DEFAULT_HEIGHT = 480;
constexpr int32_t ROOM_DEFAULT_SPEED = 30;
constexpr uint32_t ROOM_DEFAULT_COLOUR = 0xC0C0C0;

struct RoomBackground {
  bool visible = false;
  bool foreground = false;
  int32_t index = -1;
  float x = 0.0f, y = 0.0f;
  bool htiled = true, vtiled = true;
  float hspeed = 0.0f, vspeed = 0.0f;
  float xscale = 1.0f, yscale = 1.0f;
  uint32_t blend = 0xFFFFFF;
  float alpha = 1.0f;
};

struct RoomView {
  bool visible = false;
  float xview = 0.0f, yview = 0.0f, wview = 640.0f, hview = 480.0f;
  int32_t xport = 0, yport = 0, wport = 640, hport = 480;
  float angle = 0.0f;
  int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
  int32_t object = -1;
  int32_t surfaceId = -1;
  int32_t camera = -1;
};

// An instance placed in a room definition (a 48-byte entry of the record).
// The two code fields hold positions in the code table (AddCode) once the
// definition is loaded; -1 for none.
struct RoomInstanceRecord {
  int32_t x = 0, y = 0;
  int32_t objectIndex = -1;  // -1: the entry makes no instance
  int32_t id = 0;
  int32_t creationCode = -1;
  float xscale = 1.0f, yscale = 1.0f;
  float imageSpeed = 1.0f;
  int32_t imageIndex = 0;
  uint32_t colour = 0xFFFFFFFF;  // blend in the low 24 bits, alpha × 255 on top
  float angle = 0.0f;
  int32_t preCreateCode = -1;
};

// A legacy tile of a room definition (a 48-byte entry of the record).
struct RoomTileRecord {
  int32_t x = 0, y = 0;
  int32_t background = -1;
  int32_t left = 0, top = 0, width = 0, height = 0;
  int32_t depth = 0;
  int32_t id = 0;
  float xscale = 1.0f, yscale = 1.0f;
  uint32_t colour = 0xFFFFFFFF;
};

// A legacy tile of the running room.
struct RoomTile {
  float x = 0.0f, y = 0.0f;
  int32_t background = -1;
  int32_t left = 0, top = 0, width = 0, height = 0;
  float depth = 0.0f;
  int32_t id = 0;
  float xscale = 1.0f, yscale = 1.0f;
  uint32_t blend = 0xFFFFFF;
  float alpha = 1.0f;
  bool visible = true;
};

struct CRoom {
  CRoom();
  ~CRoom();
  CRoom(const CRoom&) = delete;
  CRoom& operator=(const CRoom&) = delete;

  // Back to the defaults: every instance of both lists deleted, tiles and
  // records dropped, backgrounds and views reset.
  void Clear();
  // Fills this room from a definition: its values, backgrounds and views,
  // its physics world; with `createInstances`, one instance per placed
  // record (no event runs) and the tiles. `clearFirst` clears this room
  // first.
  void CopyDefinition(const CRoom* definition, bool clearFirst, bool createInstances);

  // Instance creation with the next instance id; the instance joins the
  // active list by depth and the instance-id table. No event runs.
  CInstance* CreateInstance(float x, float y, int32_t objectIndex);
  CInstance* CreateInstanceAtDepth(float x, float y, float depth, int32_t objectIndex);
  // Null (nothing made) when the layer is null.
  CInstance* CreateInstanceOnLayer(float x, float y, CLayer* layer, int32_t objectIndex);
  // Takes in an instance built elsewhere (instance copies).
  void AddInstance(CInstance* instance);

  // Deletes every active instance marked destroyed (destroyed deactivated
  // ones stay on the deactivated list until the room is cleared).
  void RemoveDestroyedInstances();
  // Takes the instance out of whichever of the two lists holds it.
  void UnlinkInstance(CInstance* instance);
  // Moves instances between the lists by their deactivated flag.
  void ApplyActivationChanges();
  // The clean-up event for every active persistent instance (game end).
  void PerformPersistentCleanUp();
  // The "Scroll" phase: every background moves by its speeds.
  void ScrollBackgrounds();
  // The per-step movement of layers and their elements (layer module).
  void UpdateLayers();
  void SetName(const char* text);
  void DeleteActiveInstances();
  void DeleteDeactivatedInstances();

  // Fills a definition from its ROOM record at `recordOffset` of the image.
  // False, after a damaged-chunk report, when the record or one of its
  // lists does not lie inside the image.
  bool LoadFromChunk(const Chunk& chunk, const DataView& image, uint32_t recordOffset);

  // Appends a placed instance to a definition (next instance id) or a tile
  // (next tile id); answers the id.
  int32_t AddInstanceRecord(float x, float y, int32_t objectIndex);
  int32_t AddTileRecord(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height, float x,
                        float y, int32_t depth, float xscale, float yscale, uint32_t colour);
  void ClearTileRecords();

  // --- Saved games (RoomSave.cpp) ---------------------------------------------
  // The room state record. A room with a physics world cannot be saved: the
  // caller refuses the whole save first (RoomUsesPhysics).
  void WriteState(IBuffer& buffer);
  // Fills this new room from a record. The instances read are entered
  // nowhere (no id table, object list or layer): the load enters those of
  // the current room once the whole save has been read. False when the
  // record is cut short or damaged; the caller then throws the room away.
  bool ReadState(IBuffer& buffer, bool isCurrentRoom);
  bool RoomUsesPhysics() const { return physicsWorld != nullptr || physicsWorldEnabled; }

  // --- The running room's tile array (RoomTiles.cpp) --------------------------
  // Tiles of one depth form a group for the depth-addressed operations; depths
  // compare as floats. Removals keep the order of the remaining tiles.
  // Appends a copy with the next tile id; answers its index.
  int32_t AddTile(const RoomTile& tile);
  // -1 when no tile has the id (lastTileIndex then stays).
  int32_t FindTileIndexById(int32_t id);
  void DeleteTileAt(int32_t index);
  void DeleteTilesAtDepth(float depth);
  void DeleteTilesAtPoint(float depth, float x, float y);
  // The tile of that depth containing the point whose centre is nearest to
  // it (the first on equal distances), -1 when none.
  int32_t FindTileAtPoint(float depth, float x, float y) const;
  void SetTilesVisible(float depth, bool visible);
  void ShiftTiles(float depth, float dx, float dy);
  void ChangeTilesDepth(float depth, float newDepth);
  // Descending depth; tiles of equal depth keep their order.
  void SortTilesByDepth();

  // --- Values -----------------------------------------------------------------
  int32_t lastTileIndex = -1;
  std::string name;
  std::string caption;
  // Creation code given as text at run time (kept, never compiled).
  std::string creationCodeText;
  int32_t speed = ROOM_DEFAULT_SPEED;
  int32_t width = ROOM_DEFAULT_WIDTH;
  int32_t height = ROOM_DEFAULT_HEIGHT;
  bool persistent = false;
  uint32_t backgroundColour = ROOM_DEFAULT_COLOUR;
  bool showBackgroundColour = true;
  RoomBackground backgrounds[ROOM_BACKGROUND_COUNT];
  bool viewsEnabled = false;
  bool clearViewBackground = false;
  bool clearDisplayBuffer = true;
  RoomView views[ROOM_VIEW_COUNT];
  CCode* creationCode = nullptr;  // shared with the definition, owned by it
  bool ownsCreationCode = false;
  bool physicsWorldEnabled = false;
  int32_t gravityX = 0, gravityY = 0;
  float pixelsToMetres = 0.1f;
  CPhysicsWorld* physicsWorld = nullptr;  // owned
  int32_t recordVersion = 1;

  // --- Running room -----------------------------------------------------------
  InstanceList activeInstances;       // ordered by depth
  InstanceList deactivatedInstances;  // in deactivation order
  // Ids of the instances the last room start made from the records, in
  // record order.
  std::vector<int32_t> createdIds;
  std::vector<RoomTile> tiles;
  bool started = false;  // room start events have run

  // --- Definition -------------------------------------------------------------
  std::vector<RoomInstanceRecord> instanceRecords;
  std::vector<RoomTileRecord> tileRecords;

  // Layers in ascending depth order, with their id maps.
  RoomLayers layers;

 private:
  void JoinRoom(CInstance* instance, CLayer* layer);
};

// ---------------------------------------------------------------------------
// The room table

// Empties the table before the chunks are read (frees nothing the running
// rooms still use).
void Room_ResetTables();
// Frees every definition and name (shut-down).
void Room_FreeAll();
// The "ROOM" chunk: a count and that many record offsets (0 an empty slot).
bool Room_LoadChunk(const Chunk& chunk, const DataView& image);
// The prepare step: true.
bool Room_Prepare();

// The definition, null for an index out of range or an empty slot.
CRoom* GetRoom(int index);
bool RoomExists(int index);
int GetRoomCount();
// "<undefined>" for an empty slot or an index out of range.
const char* GetRoomName(int index);
// The first room with exactly that name (case-sensitive), -1 when none.
int FindRoomByName(const char* name);
int Room_FindByName(const char* name);

// The room order of the header: its first and last entries (-1 when the
// order is empty), and the neighbours of a room in it (-1 when none).
int GetFirstRoom();
int GetLastRoom();
int NextRoomInOrder(int room);
int PreviousRoomInOrder(int room);

// Rooms made at run time.
int Room_Add();
bool Room_Assign(int index, int source);
int Room_Duplicate(int source);

// The id counters (set from the header when the chunks are read).
extern int32_t LastInstanceId;
extern int32_t LastTileId;
void SetLastInstanceId(int32_t value);
void SetLastTileId(int32_t value);

// Replaces the table (the chunk reader; tests): the definitions (owned from
// now on) and the room order.
void Room_SetRoomTable(std::vector<CRoom*> rooms, std::vector<int32_t> order);
// Test hook: a table of empty definitions with these names, in the header's
// room order 0, 1, ...
void Room_SetNamesForTesting(const std::vector<std::string>& names);

// ---------------------------------------------------------------------------
// The running room

// The room being played, or null.
CRoom* CurrentRoom();
void SetCurrentRoom(CRoom* room);
// Its index, -1 before the first room starts.
extern int CurrentRoomIndex;

// Instances marked destroyed since the last RemoveDestroyedInstances.
extern int32_t DestroyedCount;

// Instances whose deactivated flag changed during the current step phase
// (the activation built-ins append to it); the frame loop applies and
// empties it after every phase.
inline PendingInstanceList& ReactivationList = ActivationChangeList;

// Raised at the start of every per-step pass over instances; an instance
// created during a pass carries the new value and is left to the next pass.
extern uint64_t StepPassCounter;

// The instance destructor's exit from the room's pending lists.
void RemoveInstanceFromActivationList(CInstance* instance);
// Marks the cached snapshots of live and deactivated instances out of date.
void MarkLiveInstanceListsDirty();

// ---------------------------------------------------------------------------
// Instance selection (runtime/Room/InstanceSelection.cpp)

// Selector values besides object indices (0 to 99,999) and instance ids.
enum : int32_t {
  SELECT_SELF = -1,
  SELECT_OTHER = -2,
  SELECT_ALL = -3,
  SELECT_NOONE = -4,
};

// Walks the instances a selector names: self, other, all instances of the
// current room, one instance by id, or an object with its descendants (its
// list of own and descendant instances, then the instances that changed to
// exactly that object or changed activation during this step, then, when
// asked, the deactivated ones). Callers skip destroyed and deactivated
// instances themselves. Allocates nothing; must not be kept across the
// removal of destroyed instances or the activation changes.
//
//   InstanceIterator it;
//   it.Init(selector, self, other, false);
//   for (CInstance* i = it.Current(); i != nullptr; it.Next(), i = it.Current()) ...
struct InstanceIterator {
  enum Mode : int32_t {
    MODE_SINGLE = -1,
    MODE_ALL = -2,
    MODE_OBJECT_LIST = 0,
    MODE_OBJECT_CHANGES = 1,
    MODE_ACTIVATION_CHANGES = 2,
    MODE_DEACTIVATED = 3,
  };

  void Init(int32_t selector, CInstance* self, CInstance* other, bool includeDeactivated);
  CInstance* Current();
  void Next();

  const ObjectInstanceList::Node* node = nullptr;  // in the object's all-instances list
  CInstance* allCurrent = nullptr;
  CInstance* deactivatedCurrent = nullptr;
  CGameObject* object = nullptr;
  CInstance* single = nullptr;
  int32_t selector = SELECT_NOONE;
  int32_t mode = MODE_SINGLE;
  int32_t index = 0;
  bool includeDeactivated = false;
};

// Cached arrays of the live instances of the current room, and of the
// deactivated ones; rebuilt when out of date or when a callback is given
// (called for each instance before it is appended).
struct InstanceSnapshot {
  CInstance** items;
  int32_t count;
};
using InstanceSnapshotCallback = void (*)(CInstance* instance);
InstanceSnapshot GetActiveInstances(InstanceSnapshotCallback callback);
InstanceSnapshot GetDeactivatedInstances(InstanceSnapshotCallback callback);

// True when the selector names a live instance.
bool InstanceExists(CInstance* self, CInstance* other, int32_t selector);
// Live instances of the selector (self and other: 0 or 1).
int32_t CountInstances(CInstance* self, CInstance* other, int32_t selector);
// Destroys every live instance of the selector: with the destroy event (and
// clean-up), or with the clean-up event only.
void DestroyInstances(CInstance* self, CInstance* other, int32_t selector, bool performDestroyEvent);
// The compiled game's instance_destroy([selector[, performDestroyEvent]]).
void InstanceDestroyDirect(CInstance* self, CInstance* other, int32_t argc, ScriptValue** args);
// instance_activate_object: clears the deactivated flag of the selected
// instances and lists them for the activation changes.
void InstanceActivateObject(CInstance* self, CInstance* other, int32_t selector);
// Destroy with events: unless its destroy is under way, runs the destroy
// and clean-up events, flags the instance destroyed and counts it.
void DestroyInstanceWithEvents(CInstance* instance);
// The live instances of a selector for the built-ins: all (-3), an instance
// id, or an object with its descendants (pending lists included).
int32_t CountObjectInstances(int32_t selector);
