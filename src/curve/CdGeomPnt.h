#pragma once
// Points on objects: at a fraction of a curve's length, the middle of a
// face of a component, and the part a component refers to.
#include "DbApi.h"
#include "om/OmTypes.h"

// The point at a fraction (0 to 1) of the curve's length. point cleared
// first. 0; 1 without a target, without geometry, or when the point cannot
// be found.
TARVO_DB_API int YsPntOnCrv(JsObjHandle* curve, double fraction, double point[3]);
// The middle of the face's parameter ranges (uv) and, when point is given,
// the surface point there in the component's placement (component 0 or
// less: the identity; above 0: the face lies in the component's part file,
// bound to slot 2). uv and point are cleared first. The target bin is
// selected again on every way out once the part was bound. 0, or the
// status of the step that failed.
TARVO_DB_API int YsPntOnFace(int component, JsObjHandle* face, double uv[2], double* point);
// The file and root-object name a component (class 88) of the target file
// refers to, each cut to its size. 0; 1 without a target file, for an index
// below 1, an object that is not a component or a component without a link.
TARVO_DB_API int YsCompInqPart(int component, char* file, int fileSize, char* name, int nameSize);
