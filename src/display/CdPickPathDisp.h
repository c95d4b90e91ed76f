#pragma once
// The display state a pick path brings with it: the render mode of the
// components along it and the display attribute a component overrides,
// both read while the picked object is drawn.
#include "DbApi.h"

// The component render mode found along the path: the components of the
// target's own path first, then those of the given path, the first non-zero
// render mode (CdCompGetRender) winning; 0 for none. 0 and nothing changed
// while JgCdCompRender is already set, for a count below 2, no words or a
// kind -4 path. With apply set and a mode m found, JgCdCompRender and the
// display's render style are saved and set: JgCdCompRender m, the style 4
// for m 1, 5 for m 3, 6 for m 4, else 1. The bins of levels 1 and 2 and the
// active level are put back. Without the assembly subsystem installed
// (JgCdPickPathCalls) no component has a render mode.
TARVO_DB_API int CdPickPathDispModeSet(int apply, int count, const int* words);
// Puts back what CdPickPathDispModeSet applied (each saved value that is
// not -1) and forgets it. 0.
TARVO_DB_API int CdPickPathDispModeReset();
// 1 when a component along the target's path or the given path overrides
// the display attribute: its general attributes (method 35) carry a surface
// block with any of the three low bits of their surface mask set; that
// surface block is then pushed (CdDispAttrSet) and the caller pops it
// (CdDispAttrSet(nullptr)). 0 otherwise, for a count below 2, no words or
// kind -4. The bins of levels 1 and 2 and the active level are put back.
TARVO_DB_API int CdPickPathEnter(int count, const int* words);
