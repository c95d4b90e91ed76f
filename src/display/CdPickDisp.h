#pragma once
// Drawing a picked object: the object at the end of a pick path drawn in a
// highlight mode, with the pick list and the object's highlight counter
// kept in step.
#include "DbApi.h"

// The highlight modes of CdPickDispCol.
constexpr int kCdPickDispPick = 1;        // picked: counted, added, echoed by the host
constexpr int kCdPickDispUnpick = 2;      // one highlight fewer, removed
constexpr int kCdPickDispClear = 3;       // every highlight off, removed
constexpr int kCdPickDispAdd = 4;         // added, drawn highlighted
constexpr int kCdPickDispAdd2 = 10;       // as 4
constexpr int kCdPickDispRemove = 20;     // removed
constexpr int kCdPickDispHiList = 50;     // drawn again from the highlight list
constexpr int kCdPickDispHiListOff = 60;  // taken off the highlight list
constexpr int kCdPickDispErase = -1;      // drawn plainly (erased)
// The highlight counter from which an object counts as highlighted.
constexpr int kCdPickHiliteMark = 99999;

// Draws the object at the end of the path (count words; without words
// count is an object index in the active bin) in mode and brings the pick
// list and the object's highlight counter (its header word) in step:
// mode 1 raises the counter to 99999 or by one and adds the path (class,
// colour without its top byte, the top byte as the depth flag); 2 lowers it
// by one from 100000 on, else to 0, and removes the path; 3 sets it to 0
// and removes; 20 removes; 4 and 10 add. Unless noDraw is set or the target
// has no graphics the object is drawn in its mode (the host's functions
// 230, 173 and 222 told as they apply; a self-highlighting class in modes
// 2, 3 and 20 only tells the host), on a sheet inside the display limits
// of the drawing view that holds it. With unhighlight set the object gets
// message 99 with -1 (CdPickHiList). The components along the path bring
// their render mode (while the display's component-render flag is set) and
// their display attribute override for the call. Nothing while
// JgDispUpdOff is set. The host's functions 110 (with 6) and 111 run
// around the call; JgCdAlignState, JgCdStdDispPpath and the display's
// displayed path and object are put back on every way out. A path of one
// word, a path that cannot be activated or an object that cannot be
// resolved ends the call quietly, before the counter and the pick list
// change. 0; 1 (logged) for a path of more than 200 words or when
// something inside throws.
TARVO_DB_API int CdPickDispCol(int count, const int* words, int mode, int noDraw, int unhighlight, int colour);
// CdPickDispCol in the colour environment's pick highlight colour, with
// the top byte of colourTop.
TARVO_DB_API int CdPickDisp(int count, const int* words, int mode, int noDraw, int unhighlight, int colourTop);
