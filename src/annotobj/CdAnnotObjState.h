#pragma once
// Switches of the dimension and annotation objects that start-up resets and
// the configuration sets.
#include "DbApi.h"

// Non-zero: the scale of new dimensions follows the view ("Jk.AutoScaleDim").
extern TARVO_DB_API int JgCdAutoScaleDim;
// Set to 1 when a dimension is made: the variables are to be solved again.
extern TARVO_DB_API int JgVarSolveReq;
// Which block message 31 of a two-block group adds to: 0 the first, else
// the second.
extern TARVO_DB_API int JgGroup2AddToBlk2;
// The name display of dimensions outside sheets: 0 the value, 1 the name,
// 2 or more the name, its expression and the value.
extern TARVO_DB_API int JgShowDimNames;
// The options of the special dimensions' modification commands, set from a
// dimension's application flags (CdDimModGlobal): fillets and chamfers at a
// flat face, the scale axes (bits 0-1), rotations and scales at a flat face.
extern TARVO_DB_API int JgCdFlltAtFlat;
extern TARVO_DB_API int JgCdAtFlat;
extern TARVO_DB_API int JgCdScaleAxis;
