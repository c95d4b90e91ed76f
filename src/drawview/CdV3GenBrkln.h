#pragma once
// The generation of the break lines of a broken view: for every break its
// first line, its second line after the strip is removed and the centre
// line between, as line and curve objects in three geometry groups of the
// break-line object.
#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsApplTopTable;

// Regenerates the geometry of every break of the view (box: the view's
// limits on the sheet): each break's points in the box widened by the
// point tolerance, a 2D line per segment (or a NURBS curve through the
// S-curve points) in new groups for the first line, the second line (moved
// by the gap vector for the first break, by the removed vector for later
// ones, then back by the break's own translation) and the centre line;
// cut at the strips of the earlier breaks, by the following breaks and by
// the box enlarged around the lines; labelled for the view and blanked on
// a layer that is off. A break layer of -3 takes the given layer, written
// to the break line. Each break's old groups go; a failed break keeps no
// groups (its variables 326 to 328 are -1) and the run goes on. The trim
// list and the faces are taken for the trims of the lines at the part's
// outline, which are not made yet: the lines run across the whole box.
// Returns the first failure (0 when the view has no breaks). 1 with
// nothing changed when the handle is no view or a service the run needs
// is not installed (logged).
TARVO_DB_API int CdV3GenBrkln(JsObjHandle* view, int full, JsListObj* trims, double xmin, double xmax, double ymin,
                              double ymax, const JsMat3* mat, JsApplTopTable* faces, int layer);
