#pragma once
// Making a trimmed face with topology of its own from a surface, unless the
// shell already holds a face on that surface.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Adds a face on srf to the shell: the face record, its loops from the
// surface's own trim boundary (JkSrfBndToLoop) or from the untrimmed
// parameter rectangle (JkDefPrfToLoop), the seam merge of a surface closed
// in a direction, and with withBox the face's limits as its box, taken into
// the shell's box. With dupCheck a face duplicating srf in the shape
// (shape < 0: the shell's shape; -1 to the search: every shape) is refused
// first. Below feature version 1500 a surface whose kind word does not hold
// (JkSrfTypeChk) gets kind 8. *outFace := -1 first, then the face's position
// in the shell's face list. 0 made; -2 a duplicate exists (nothing made); 1
// when a step fails (a face already made is deleted again, its application
// block freed). A failing duplicate search does not stop the make: its
// status is the answer when the face is made all the same.
TARVO_DB_API int TrmFaceMkUnqWkr(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int dupCheck, int shape,
                                 int withBox, int* outFace);
// The worker with the duplicate check on exactly when the surface carries
// trim boundaries, the shell's own shape and boxes on.
TARVO_DB_API int TrmFaceMkUnique(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int* outFace);
// The shape form: the worker with the caller's duplicate switch and shape
// index as given, boxes on. Answers and leaves what the worker does.
TARVO_DB_API int TrmFaceMkUnqShp(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int dupChk, int shape,
                                 int* face);
