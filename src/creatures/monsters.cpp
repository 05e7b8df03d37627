#include "creatures/monsters.h"

void MonsterPass() {}
