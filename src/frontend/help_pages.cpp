// Stand-in until the help pages are built.
#include "frontend/help_pages.h"

void HelpScreen() {}
