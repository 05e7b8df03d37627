#include "play/status_bar.h"

void UpdateStatusBar() {}
void ForceStatusRedraw() {}
