#pragma once
// The render predicates: whether a render mode is in force for what is being
// drawn, the document's base mode or, under component render, the mode of
// the component or part being drawn.
#include "DbApi.h"

// Set while the component render applies to every target (the display's
// render override); 0 after start-up.
extern TARVO_DB_API int JgCdRndrOverride;

// Object variable of a component that holds its render flag byte.
constexpr int kCdObjVarCompRender = 191;

// 1 when mode is the render mode in force for what is being drawn, else 0:
// without the display library's component-render flag and on a target that
// is no sheet, the document's base mode (word 1 of its public block);
// otherwise the component's render mode JgCdCompRender when it is set, else,
// while CdDispRndrIsAct holds, the part's JgCdPartRender when set, else the
// base mode. Mode 9 is only ever in force through those two.
TARVO_DB_API int CdDispRndrIs(int mode);
// 1 when the component render applies to the active target, else 0: always
// while JgCdRndrOverride is set; otherwise JgCdCompRenderPpath must hold at
// least one entry and the active target's path at least as many, compared
// position by position from the last of them backwards: all equal, 1; the
// last one differing while an animation runs (JgActiveAnim not -1), that
// component's render flag byte (its object variable 191, 0 when it cannot
// be read); any other difference 0.
// A failure (logged) reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdDispRndrIsAct();
// 1 when a shaded render mode is in force (2, 4, 3 or 9, hidden-line
// counted), else 0.
TARVO_DB_API int CdDispRndrIsShade();
// 1 when a shaded mode without hidden-line is in force (2, 4 or 9), else 0.
TARVO_DB_API int CdDispRndrIsAny();
// Without the component-render flag, 1 when the display's analysis kind is
// kind; with it, that only while render mode 4 is in force. Else 0.
TARVO_DB_API int CdDispAnalzIs(int kind);
// A process-wide counter: a negative n flips its sign; while it is not
// negative a non-zero n raises it and 0 lowers it (not below 0). The
// counter after the call.
TARVO_DB_API int CdDispLockCount(int n);
