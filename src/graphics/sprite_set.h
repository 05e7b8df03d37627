// The sprite set "gdata.cga": equal-sized sprites numbered from 1.
#pragma once

void InitSpriteSets();
