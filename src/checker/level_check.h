// The level checker: what in the level now held by the level map would break
// play. jextool's "check" runs it on every level of an episode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jex::checker {

// Whether a monster start code is a frame of another kind's sprites (29, 31,
// ...): placed as scenery it would come alive as a walker.
bool IsMonsterFrameCode(uint8_t code);
// Appends one line per problem: no end tile, a link whose target lies outside
// the level, a switch chain that loops, more than 51 monster tiles on one
// screen, a monster code used as scenery, a start point inside a solid tile,
// a switch or lock target named through the neighbouring screen's side of
// a shared border column, an end tile out of the hero's reach, a screen the
// hero cannot get off, a block only lightning or only grenades break on
// every way to the end with no supply before it, or with one that a player
// may spend elsewhere and be left unable to finish.
void CheckLoadedLevel(std::vector<std::string>& problems);

}  // namespace jex::checker
