#pragma once
// Settings of drawing sheets that start-up resets and the configuration
// sets: the layer the texts made on a sheet go to, the paper outline, the
// grid spacing and projection method of new sheets, the next view label.
#include "DbApi.h"

// The layer of new texts on a sheet (the border's zone labels among them);
// -1: the active layer.
extern TARVO_DB_API int JgCdTextLayer;
// 1: a drawing's paper box is outlined after its display pass ("Jk.DrawBorder").
extern TARVO_DB_API int JgCdDrawBorder;
// The grid spacing of new sheets.
extern TARVO_DB_API double JgDwgGridSpc;
// The projection method of the active standard: 1 for DIN and GB, else 2.
extern TARVO_DB_API int JgDwgAutoType;
// The label the next section or detail view of the active drawing takes
// ("A" after start-up); the drawing's activation copies its next label here.
constexpr int kCdDwgLabelBytes = 32;
extern TARVO_DB_API char JgDwgV3SectionLabel[kCdDwgLabelBytes];
