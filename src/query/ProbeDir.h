#pragma once
// The fixed probe directions that face-direction rays are cast along when
// the first ray grazes an edge or a face.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Number of probe directions.
constexpr int kFcProbeDirs = 20;

// The k-th probe direction (0 <= k < kFcProbeDirs) round dir at origin: a
// fixed unit triple mapped through the frame the geometry layer builds at
// origin with its third axis along dir, normalised. 1 with *out untouched
// for k outside the table; a frame or normal that cannot be made answers its
// status.
TARVO_DB_API int FcDirProbeDir(int k, JsPoint origin, JsPoint dir, JsPoint* out);
// The same under the name the table queries know it by.
TARVO_DB_API int JkPtDirPerturb(int attempt, JsPoint origin, JsPoint dir, JsPoint* out);
