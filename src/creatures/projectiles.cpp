// Stand-in until the projectiles are built: a shot counts and cools down,
// but does not fly.
#include "creatures/projectiles.h"

#include "play/game_state.h"

void FireProjectile(int16_t, int16_t, uint8_t, uint8_t, bool hostile) {
    if (!hostile) Game.FireCooldown = 3;
}

void ProjectilePass() {}
