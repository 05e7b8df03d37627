#include "world/tile_codes.h"

namespace jex::world {

bool IsMonsterTile(uint8_t code) {
    if (code == 16) return true;
    if (code >= 28 && code <= 55) return true;
    if (code >= 57 && code <= 78) return true;
    switch (code) {
        case 116:
        case 121:
        case 123:
        case 138:
        case 142:
        case 147:
        case 157:
        case 166: return true;
        default: return false;
    }
}

}  // namespace jex::world
