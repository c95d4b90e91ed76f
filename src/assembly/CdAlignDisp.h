#pragma once
// The drawing, highlighting, picking and dump of alignment objects (class
// 114): the handlers the class set-up registers for the display methods,
// the picking traversal and the dump.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsAlnGeom;

// The byte of the display record (YeDispPubVars) that, at 1, shows every
// alignment whose show flag is set.
constexpr int kCdAlnDispShowByte = 22;

// Draws the alignment as echo geometry on its two entities (entity order 0:
// entity 2 first, then entity 1; 1 the other way for the highlight): see
// the source for the steps. 1 for a class mismatch; every saved display
// and bin state is put back on every way out. Failures of the host's
// callback, of an input walk or of the echo end the drawing early (0).
TARVO_DB_API int CdAlignDraw(JsObjHandle* h, int order, JsObjMsg* msg);
// The echo of an input's geometry with its name, as a system glyph of the
// display (CdDispGlyphDraw): points (types 1, 6) as points at the point, a
// line as an arrow from its start to its end, a plane as a plane of its
// frame, the circle-like types (4, 7, 8, 9) and a surface as an axis along
// their frame's z (CdAlignGeomToMat); side 1 in the selected look; with pick
// the message's pick record takes the picked point. A free curve has no
// glyph (0). Non-zero for a hit while picking, or 1 for a geometry without
// a frame.
TARVO_DB_API int CdAlignEchoDraw(JsObjMsg* msg, int side, int geomType, const JsAlnGeom* geom, const char* name,
                                 int pick);
// The display dispatch of methods 6, 106 and 114 to 117: drawn with order 0
// when its show flag is set and display-settings byte 22 is 1; else drawn
// only while JgAsAlnDisp and JgAsAlnDispForPick are both set, with order 1
// while JgCdActHighLightFlag is 1 or 20. 0, or CdAlignDraw's status.
TARVO_DB_API int CdAlignDisp(JsObjHandle* h, JsObjMsg* msg);
// Highlights the n-th input of class cls of the input list (message msg
// sent to the walked entity with JgCdActHighLightLvl 1). 0 and nothing for
// an entity index below 1; 1 for fewer than n inputs or a failed walk or
// refresh.
TARVO_DB_API int CdAlignHiliteInp(JsObjHandle* h, int list, int cls, int n, int ent, JsObjMsg* msg);
// The picking traversal (method 25; argument word 1 the traversal record
// JsPickRec of pick/CdPickRec.h).
TARVO_DB_API int CdAlignPick(JsObjHandle* h, JsObjMsg* msg);
// The dump (method 1), one line per item.
TARVO_DB_API int CdAlignDump(JsObjHandle* h, JsObjMsg* msg);
// The configured-state messages 124 (block JsCfgSuppState, the expression
// in argument word 2) and 125 (block JsCfgDataMsg).
TARVO_DB_API int CdAlignSuppState(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdAlignCfgData(JsObjHandle* h, JsObjMsg* msg);
