#pragma once
// Settings of drawing sheets that start-up resets and the configuration
// sets: the layers the texts and hatches made on a sheet go to, the paper
// border, the grid spacing, the template document, the projection method of
// new views and the label of the next section or detail view.
#include "DbApi.h"

// The layer of new texts on a sheet (the border's zone labels among them);
// -1: the active layer.
extern TARVO_DB_API int JgCdTextLayer;
// The layer of new hatches; -1: the active layer.
extern TARVO_DB_API int JgCdHatLayer;
// 1: a drawing's paper box is outlined after its display pass ("Jk.DrawBorder").
extern TARVO_DB_API int JgCdDrawBorder;
// The grid spacing of new sheets ("Jk.GridSpacing").
extern TARVO_DB_API double JgDwgGridSpc;
// The template document, whose root objects are the drawing templates.
extern TARVO_DB_API char JgCdTemplates[256];
// The projection method of the active standard: 1 for DIN and GB, else 2.
extern TARVO_DB_API int JgDwgAutoType;
// The label the next section or detail view of the active drawing takes
// ("A" after start-up); the drawing's activation copies its next label here.
constexpr int kCdDwgLabelBytes = 32;
extern TARVO_DB_API char JgDwgV3SectionLabel[kCdDwgLabelBytes];
