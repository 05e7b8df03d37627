#include "creatures/projectiles.h"

void ProjectilePass() {}
