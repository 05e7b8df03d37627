// The help pages and the credits.
#pragma once

void HelpScreen();
