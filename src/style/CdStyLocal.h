#pragma once
// The local styles: the document's current default attribute records of
// dimensions, views, tables, texts, hatches and symbols made into styles of
// the working set, each the default of its type.
#include "DbApi.h"

// The style groups, each made from its current attribute records.
enum : int {
  kStyLocalAll = 0,      // every group, 1 to 10 in order
  kStyLocalDim = 1,      // the dimension and annotation styles (JgCdDimAttr)
  kStyLocalView = 2,     // the view styles (JgCdV3Attr, the break-line settings)
  kStyLocalTable = 3,    // the six table styles (JgCdTblAt)
  kStyLocalText = 4,     // the text style (JgCdTextAt)
  kStyLocalHatch = 5,    // the hatch style (JgCdHatAttr)
  kStyLocalWeld = 6,     // the weld symbol style (JkCdGblSymAt)
  kStyLocalCatpl = 7,    // the caterpillar style (the "YgSymBead..." variables)
  kStyLocalEndTt = 8,    // the end treatment style (the "YgSymEnd..." variables)
  kStyLocalSurF = 9,     // the surface finish style (JkCdGblSymAt)
  kStyLocalIntSec = 10,  // the intersection symbol style (JgCdDimAttr)
};

// Makes the local styles of group (kStyLocalAll: every group; a number
// outside 0 to 10 makes none): each from its attribute record with a new
// id, stored in YgStyMgr under the name of message 462 (replacing a style
// of that name, so that a type has one local style), used and the default
// of its type. Nothing when the host's function 27 answers non-zero. A type
// without a free id is passed over (Db 614, message 1785). Always 0.
TARVO_DB_API int CdStyLocalFromAttrs(int group);
