// The switch mechanism: a switch, a lock or a guardian's death follows a
// link of the map and toggles the block at its target.
#pragma once

#include "world/level_map.h"

namespace jex::game {

// Follows the link of the key and toggles its target between empty and the
// switch block; a chain is worked from its far end back, and stops at a key
// it has already followed.
void TriggerLink(const world::MapPosition& key);

}  // namespace jex::game
