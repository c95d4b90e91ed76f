#pragma once
// The debug display of a shell: its faces drawn one by one, coloured so that
// faces sharing an ordinary edge differ.
#include "DbApi.h"
#include "table/TopTable.h"

// Colours the faces of the shell from the face position start on: colours[f]
// (one int32 per face position of the shell, -1 for none yet) gets one of
// the colour numbers 1 to 14 that none of f's neighbours has, trying the
// palette from the position after prev (-1: from the first, every position
// once; else every position but prev), and each uncoloured neighbour is
// coloured in turn from f's position. Neighbours are the live faces of the
// same shell reached through an edge that is neither a seam nor degenerate
// (the first pre-image of the edge in another loop). A neighbour that cannot
// be coloured makes f try its next position. The search is bounded: after
// 16 tries of a position per face position and colour, it stops, the faces
// coloured so far keep their colours and the rest stay -1. 0 when every face
// reached is coloured, -1 when not, else the first failing status of a
// record read.
TARVO_DB_API int JkGrDbShellColour(JsApplTopTable* tt, int shell, int start, int32_t* colours, int prev);
// Draws every live face of the shell (JkGrDbFace) in the colour the
// colouring gives it (-1 for a face left uncoloured, whose strokes keep the
// edges' colour 15).
// Answers the status of reading the shell; colouring and drawing failures
// are not reported.
TARVO_DB_API int JkGrDbShell(JsApplTopTable* tt, int shell);
