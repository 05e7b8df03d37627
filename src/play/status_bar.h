// The status bar under the playfield, redrawn where its values changed.
#pragma once

void UpdateStatusBar();
