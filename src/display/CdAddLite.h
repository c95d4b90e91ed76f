#pragma once
// Adding a light to the active target, or writing the light being edited
// back, from the 168-byte light record.
#include "DbApi.h"
#include "display/CdDispState.h"

// Adds (or, while a light of the target is being edited, updates) a light
// (class 118) from rec. A blank name is replaced by a generated one. 0, or 1
// when the target, the name, the light or its activation fails; a light
// made before the final activation failed stays in the target.
TARVO_DB_API int CdAddLite(const JsCdLite* rec);

// The light being edited is JgLiteIndex (display/CdLite.h). The switch
// CdAddLite raises when the target's lights changed.
TARVO_DB_API extern int JgCdLitesChanged;
