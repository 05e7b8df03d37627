// Projectiles: the hero's and the monsters' shots.
#pragma once

void ProjectilePass();
