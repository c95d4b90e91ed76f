#pragma once
// The extent of the active target and its relation to the current view:
// reading and setting the target's limits through its class (message 62),
// the box to zoom to, and the viewing direction in the target's own
// coordinates. Boxes are xmin, xmax, ymin, ymax, zmin, zmax; a 2D box is
// the first four.
#include "DbApi.h"

// Non-zero while the target's limit frame is shown (redrawn on a change).
extern TARVO_DB_API int JgCdLnUseLim;

// Clears the box and asks the target for its limits; error 25 (1) without
// a target object, else the target's status.
TARVO_DB_API int CdTargInqLim(double box[6]);
// Sets the target's 2D limits: the box given, else the current view's
// device rectangle mapped into the target, else -100..100 in x and y. The
// frame is redrawn when shown. 1 when the target cannot be made ready or
// refuses the limits.
TARVO_DB_API int CdTargUpdLim2(const double* box);
// The box to zoom to, transformed by the display's current matrix, as
// floats: a sheet's 2D limits (its variable 4), another target's limits, or
// zeros without a target object. 0.
TARVO_DB_API int CdTargZoomLim(float box[6]);
// The current view's direction (its z axis) in the target's coordinates,
// normalised; 1 when the view cannot be read.
TARVO_DB_API int CdTargViewDir(double dir[3]);
// The plane transform of the target as a 4x4 matrix (JkMat3ToMatrix): the
// identity for a 2D target, else the current view's frame in the target
// (CdVuGetMat); the conversion's status.
TARVO_DB_API int CdTargPlnXform(double m4[16]);
