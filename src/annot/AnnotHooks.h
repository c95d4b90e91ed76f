#pragma once
// The hooks the number objects call upward (src/README.md, Hooks).
#include "DbApi.h"

// A 3D point object (class 78) at point (three doubles) in the active bin,
// free and unnamed: 0 and *index. The point objects sit above the number
// objects; the annotation objects install it. While null a number cannot
// be shown at a point.
TARVO_DB_API extern int (*JkDbNumPntCreate)(const double* point, int* index);
