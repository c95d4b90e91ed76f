#pragma once
// The handles of a drafting symbol that the user works on: which
// terminator, bend point or jog point lies under the cursor (each drawn
// alone as a temporary display object and picked by the display layer),
// the jog points as grips, and the terminator read or changed.
#include "DbApi.h"
#include "style/JsStyAttr.h"

// The answer of the display layer's pick when a display object is hit.
constexpr int kCdSymPickHit = 99999;
// The pick mode of the symbols' handle picks.
constexpr int kCdSymPickMode = -5;

// The symbol argument of the operations below is the index of a symbol
// object (class 123) in the active bin, read with CdSymbolGet and released
// with CdSymFree on every path. The picks run in bin slot 0 with the pick
// device, the target's matrix active and the cursor (x, y, device
// coordinates) the pick centre; the caller's slot and bin, view and
// display device are put back. Every failure (another object, an
// unreadable symbol, a failed evaluation or display object) is "not hit",
// 0.

// 0 when no terminator lies under the point; else 1, or for a weld symbol
// with at least two terminators the number (from 1) of the first hit.
TARVO_DB_API int CdSymTermHitTest(int symbol, float x, float y);
// 1 when the bend point of a surface finish symbol (two leader points, the
// extension line on, orientation 0) lies under the point: half the
// extension length beyond the second leader point, away from the first.
TARVO_DB_API int CdSymBendHitTest(int symbol, float x, float y);
// The number (from 1) of the first jog point of a weld symbol under the
// point (the display's point pick in the active wire colour), else 0.
TARVO_DB_API int CdSymJogsHitTest(int symbol, float x, float y);

// A weld symbol (kind 2): its element list, released first, becomes one
// point element per jog point, in order. Any other kind: nothing, 0. 1
// (logged) when the list cannot be made (the record then without a list).
TARVO_DB_API int CdSymGripsEval(JsCdSym* sym);

// With set 0 *type and *size := the terminator type and size of a surface
// finish or weld symbol; otherwise both are written into the symbol
// (CdSymbolSet). 1 for another object, an unreadable symbol, another kind
// or a failed write.
TARVO_DB_API int CdSymTermDefine(int symbol, int set, int* type, double* size);
