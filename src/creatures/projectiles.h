// Projectiles: the hero's and the monsters' shots.
#pragma once

#include <cstdint>

// Launches a shot with its sound; counts the hero's shots and sets the fire
// cooldown. Kind 0 bullet, 1 dropped shot, 2 grenade, 3 lightning bolt;
// direction 0 left, 1 right, 2 down, 3 rolls left, 4 rolls right.
void FireProjectile(int16_t x, int16_t y, uint8_t kind, uint8_t direction, bool hostile);
void ProjectilePass();
