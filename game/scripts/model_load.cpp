// model_load(file, format): a vertex buffer holding the model file's raw
// vertices in the format, looked up in the save area and then the bundle;
// -1 and a console line when the file is not there.
#include "game/lang/Game.h"

namespace game {
namespace {
constexpr int kConsoleWithSaveData = 21;
}
}  // namespace game

GAME_SCRIPT(model_load) {
  line(2); if (global[v::sys_os] == kConsoleWithSaveData) switch_save_data_mount(global[v::switch_account_id]);
  line(3); if (file_exists(argument[0])) {
    line(4); const Value loaded = buffer_load(argument[0]);
    line(5); const Value vertices = vertex_create_buffer_from_buffer(loaded, argument[1]);
    line(6); buffer_delete(loaded);
    line(7); if (global[v::sys_os] == kConsoleWithSaveData) {
      switch_save_data_commit();
      switch_save_data_unmount();
    }
    line(11); return vertices;
  }
  line(13); show_debug_message("File not Found: " + string(argument[0]));
  line(14); return -1;
}
