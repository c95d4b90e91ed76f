#pragma once
// Inside the OpenGL-state layer only: what glClear leaves in the state.

// Counts a glClear in the state (GlState::clearCount, lastClearMask).
void GlStateNoteClear(unsigned mask);
