#pragma once
// The part's display, section and update routines the part's handlers name:
// which render modes the current pass draws, skipping parts that cannot be
// seen, the filters of the part's display walks, drawing parts cut by a
// dynamic section, and small record chores (name counters between two
// parts, the labels of explicit components, the animation override, an
// attribute item's value as text).
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// ---- display decisions (CdPartDispPass.cpp) ---------------------------------
// 0 while the display's pass switch is off. Otherwise the current pass (the
// document's display mode while the display's pass is 0) selects the render
// modes drawn: pass 1 modes 1 to 4, 12, 13, 14 and 16; passes 2 and 4 modes
// 12 and 13; pass 9 modes 1, 12, 13 and 14 (the display's analysis mark set
// to 1); pass 3 modes 1 to 4 (the display's shaded mark set to 1); any
// other pass nothing. 1 when the display's render mode is one of them.
TARVO_DB_API int CdPartDispPass();

// The answer of the skip test for a part whose limits box was never made.
constexpr int kCdPartDispNoBox = 2;
// The skip test of a part, with the display limits of limObj (the part
// itself when null): 0 for a handle that is no part (silent), while the
// display's skip mode is kDiSkipModeNone, or when the limits cannot be
// read; kCdPartDispNoBox when the box is unset (x minimum 1e19 or more);
// else the display's answer for the box (non-zero: skip), asked again of
// the off-screen test when it is 0 and off-screen skipping applies. A
// non-zero answer becomes 0 while the target is a 2D or 3D sketch whose
// component path (two entries or more) holds the part.
TARVO_DB_API int CdPartDispSkip(JsObjHandle* part, JsObjHandle* limObj);

// Filters (criterion 84) of the part's display walks: 0 for shells, blocks,
// faces and triangle strips (classes 42, 86, 43, 155), else 1; the second
// 1 for every object that is not a block (class 86).
TARVO_DB_API int CdPartDispFilt(int index);
TARVO_DB_API int CdPartDispFiltNoBlk(int index);

// ---- section display (CdPartDispSect.cpp) ------------------------------------
// Object variable of a section curve: the section plane it was cut by, plus 1.
constexpr int kCdPartVarSectPlane = 78;
// Shader of the section passes and the clip buffer of the cap.
constexpr int kCdPartSectShader = 6;
constexpr int kCdPartSectCapBuff = 3;

// Traversal callbacks (method 11): word 1 of the holder is the message sent
// on. The curve callback draws a NURBS curve (class 54) whose variable 78
// is the active section plane plus one (the second active plane in section
// mode kDiSectModeSecond, where a negative plane draws nothing) with its
// own line style in force, the previous style put back after; any other
// object: 0. The cap callback draws the object in the two section passes
// and then its cap; 1 when the object's limits box cannot be read or is
// empty or its attribute cannot be read.
TARVO_DB_API int CdPartSectCrvCb(JsObjHandle* obj, JsObjMsg* holder);
TARVO_DB_API int CdPartSectCap(JsObjHandle* obj, JsObjMsg* holder);

// The section display of a part: 0 and nothing drawn unless the dynamic
// section includes the standard display path. Both handles parts, the
// section-cap hold clear and a valid limits box of limPart, else 1. Then
// the two section passes, each drawing limPart's brep (with vbo), its
// geometry group (blocks left out) and its part extra (vbo: its vertex
// buffers for msg's method, else the message to its display shapes); a
// drawing answering -1 ends it (0). Then the facets and the cap in the
// colour of limPart's attribute (the override colour while the override is
// on, switched off for the cap). The display's pass switch, override switch
// and wire attribute are put back on every path.
TARVO_DB_API int CdPartSectDisp(JsObjHandle* part, JsObjHandle* limPart, JsObjMsg* msg, int vbo);

// ---- record chores (CdPartDispChore.cpp) -------------------------------------
// Copies the 300 name counters from other into part (direction non-zero) or
// from part into other (0), marking the receiver changed. When part's
// not_root is set its brep's outer shells then take the display mode 0
// (direction non-zero) or 253 (direction 0). 0 with nothing done unless
// both are parts; 1 when the receiver cannot be marked changed (nothing
// copied) or the part cannot be loaded or its shells reached (the counters
// stay copied).
TARVO_DB_API int CdPartNameCntCopy(int direction, JsObjHandle* part, JsObjHandle* other);
// A component (class 88) whose label has no position code (-1) and no
// parent (-1) and whose feature is explicit data (a backup of kind 2):
// a copy of the label takes the counter's value as its position code when
// that is negative, the counter advances, and the copy is written back;
// the write's status. Any other case: 0, nothing changed.
TARVO_DB_API int CdPartExpCompLblNum(JsObjHandle* comp, int* counter);
// 1 when an animation is playing, the part's anim_override is set and the
// playing animation's parent is the part; else 0.
TARVO_DB_API int CdPartAnimOverride(JsObjHandle* part);
// When the attribute (class 301) at attr of owner has the item and the
// item object's variable 358 is set, the item's value of the row: with a
// size below 1 buf[0] := 1 when the number is above 0.5 in magnitude, else
// 0; otherwise its text (at most size bytes with the terminator). Nothing
// is written in the other cases: 0. The attribute-item layer's failure is
// passed up (nothing written).
TARVO_DB_API int CdPartAtItemValue(JsObjHandle* owner, int attr, int row, int item, char* buf, int size);
