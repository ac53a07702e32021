// The extension packages the game declares: the second store client's
// achievement library and the mouse-confinement library, whose functions
// the game calls by name. The libraries are not part of the program: when
// they are absent from the install folder the runtime reports it and the
// functions answer 0.
#pragma once

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// Adds the "EXTN" chunk with the game's packages.
void DescribeGameExtensions(GameDescription& game);

}  // namespace datawriter
