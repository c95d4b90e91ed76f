#pragma once
// Inside the OpenGL-state layer only.

// Counts a glClear in the state (GlState::clearCount, lastClearMask).
void GlStateNoteClear(unsigned mask);
