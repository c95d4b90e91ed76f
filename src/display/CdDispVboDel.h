#pragma once
// Releasing the display's vertex buffers of an object whose geometry changed
// or went away, by the object's class, and of a body's brep sets.
#include "DbApi.h"

// Drops the buffers the display keeps for the object of the active bin at
// index, by its class: faces (43) and directions (104) their face buffers
// (keyed by the bin's id and the index), edges (46) their edge and
// shaded-edge buffers, NURBS curves (54, 119), lines (56, 58), circles (60,
// 61) and arcs (62, 63) their curve buffers, shading data (151) its shaded
// edges, a part (89) its brep sets, then JgOmActiveVBOFile := -1; every
// buffer but the faces' is keyed by the object's name. Nothing while
// JgVBODisp is off, for another class, an index below 1 or without an active
// bin. Always 0: a buffer that does not exist is nothing to drop.
TARVO_DB_API int CdDispVboDelete(int index);

// Drops the face, shaded-edge and edge sets of a brep kept under name (the
// second word goes to each delete), then JgOmActiveVBOFile := -1. 0; a null
// name drops the sets of the empty name.
TARVO_DB_API int CdBrepVboDelete(const char* name, int second);
