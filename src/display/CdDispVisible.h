#pragma once
// Whether an object is drawn at all and whether it is drawn highlighted,
// and the highlight colour of wires: the document's rules behind the
// display's questions of every drawing routine.
#include <cstdint>

#include "DbApi.h"
#include "disp/DispTypes.h"

struct JsObjHandle;  // an object handle of the object manager (core/JsObjHandle.h)

// The blank byte of an object's record, read as a signed byte: 0 and above
// shown, -2 an external reference, other negatives blanked.
constexpr int kCdBlankEref = -2;

// 1 when an object with that blank byte is drawn: 0 or more, or -2 while
// external references are shown (JgCdErefDisp); else 0.
TARVO_DB_API int diDispIsVisible(int blank);
// 1 to skip the object: its blank byte is not visible (diDispIsVisible);
// or the display's skip filter is on and the document's pick list holds the
// object under the current pick path (CdPickListHasObj: the highlight pass
// draws it). Else 0. A null handle: logged, 0 (asked by the blank alone it
// would be drawn).
TARVO_DB_API int diDispSkip(const JsObjHandle* object, int blank);
TARVO_DB_API int diDispSkip(int index, int blank);
// 1 when the drawing is highlighted: inside a highlight nesting when its
// kept value is positive, outside one when JgCdActHighLightLvl is; and
// whenever JgCdActHighLightFlag is -1, 10 or 50 (pre-highlight). Else 0.
TARVO_DB_API int diDispIsHilite();
// The wire highlight colour: the palette colour JgPreHiColor while
// JgCdActHighLightFlag is 50, else the colour of JgCdHiAt at the active
// level (JgCdActHighLightLvl, held to 0..2). 1 (logged) for a null out.
TARVO_DB_API int diHiliteColorWire(DiColor* out);
