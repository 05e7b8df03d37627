// Monsters: spawning from tiles, removal back into tiles, the monster pass.
#pragma once

void MonsterPass();
