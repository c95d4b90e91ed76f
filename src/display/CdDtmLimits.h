#pragma once
// The extent a datum plane is drawn in: the model limits seen in the plane
// of the datum's placement, never smaller than the view's datum size.
#include "DbApi.h"
#include "core/JsGeom.h"

// box := xmin, xmax, ymin, ymax, zmin, zmax in the placement's coordinates.
// s = the current view's size times JgCdDtmScale; without model limits the
// cube of half-size s, else the box of the limits' eight corners projected
// onto the placement's plane, widened to hold -s and s on every axis. 0; 1
// for a null argument or a placement that cannot be inverted (logged).
TARVO_DB_API int CdGetDispLimits(float box[6], const JsMat3* matrix);
