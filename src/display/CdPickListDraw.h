#pragma once
// The document's pick list drawn highlighted after a redraw.
#include "DbApi.h"

// Draws every entry of the pick list highlighted, each in its colour, and
// on a sheet every drawing view that holds picked objects; only while the
// dynamic section is off or in section mode 3. The path environment, the
// standard display path, the traversal path (JgPickStd's), the highlight
// table, the highlight level and byte, JgCdDispAllSubObj and
// JgShadeEdgeDisp are put back on every way out; the drawn-highlight set is
// empty before and after. An entry that cannot be activated is skipped.
// 0; 1 (logged) when something inside throws.
TARVO_DB_API int CdPickListDraw();
