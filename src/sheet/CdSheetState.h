#pragma once
// Settings of drawing sheets that start-up resets and the configuration
// sets: the layers the texts and hatches made on a sheet go to, the paper
// border, the grid spacing, the template document, the projection method of
// new views and the label of the next section view.
#include <cstdint>

#include "DbApi.h"

// The layer of new texts on a sheet (the border's zone labels among them);
// -1: the active layer.
extern TARVO_DB_API int JgCdTextLayer;
// The layer of new hatches; -1: the active layer.
extern TARVO_DB_API int JgCdHatLayer;
// Non-zero: the paper box of a sheet is outlined when it is drawn
// ("Jk.DrawBorder").
extern TARVO_DB_API int JgCdDrawBorder;
// The grid spacing of new sheets ("Jk.GridSpacing").
extern TARVO_DB_API double JgDwgGridSpc;
// The template document, whose root objects are the drawing templates.
extern TARVO_DB_API char JgCdTemplates[256];
// The projection method of new views: 1 for DIN and GB, else 2.
extern TARVO_DB_API int JgDwgAutoType;
// The label of the next section view, copied from the drawing at its
// activation.
extern TARVO_DB_API uint16_t JgDwgV3SectionLabel[8];
