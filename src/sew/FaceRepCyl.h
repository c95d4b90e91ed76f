#pragma once
// A face moved onto a new cylinder surface: the surface reference changes
// and every pre-edge's parameter curve is made again in the new surface's
// parameters (origin, range and direction differ from the old surface's).
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Feature versions of the replacement.
constexpr int kFaceRepCylStraightVer = 1400;  // nearly straight edge curves taken as lines
constexpr int kFaceRepCylRulingVer = 1710;    // only lines along the axis take the ruling image

// 1 when the curve's unit tangent at the middle of its range is parallel to
// the axis of the placement (column 2 of the row-major 4x4; (0, 0, 1) when
// frame is null), either way, within JgTolPoint; 0 otherwise or when the
// tangent cannot be evaluated or normalised.
TARVO_DB_API int CrvParallelCylAxis(const JsNurbCurv* crv, const double* frame);

// Puts the face {shell, face} on the cylinder surface srf (kind 4, already in
// list_geom at geomIdx) whose segment is seg. The face's blend method is
// cleared first; when that fails or srf is not of kind 4 nothing is done
// (0). The old segment is made from the face's surface, which must be a
// cylinder (else 1, nothing changed but the cleared blend method). Each live
// pre-edge gets a new parameter curve of its edge's curve: a line along the
// axis its ruling image (a line on the new seam the image at the end nearer
// to where its old image lay in its loop, the other end when the new surface
// turns against the old; a single image turns a seam edge into a standard
// one), a circle about the axis its iso line, any other curve the general
// projection; from feature version 1400 a curve within tol / 100 of its
// chord halves counts as a line, and from 1710 a line not along the axis is
// projected generally. The new curve is entered before the old one lets go,
// so a pre-edge whose curve cannot be entered keeps its old curve; its range
// becomes the new curve's and a pre-edge against its edge turns with it
// (edge_dir 1, loop_dir negated). Then the face takes the surface, its loops
// are reversed when the outer one runs clockwise in uv, and the loops' uv
// boxes and the face's box are computed again. 0; 1 for any failing read,
// geometry call or table update, the pre-edges done before keeping their
// new curves.
TARVO_DB_API int JkFaceRepCyl(double tol, JsApplTopTable* tt, const JsXRef2* face, const JsCylSeg* seg,
                              const JsNurbSurf* srf, int geomIdx);
// The same from any cylinder-like surface: a surface of degrees (1, 2) or
// (2, 1) is only set as the face's surface (that status); any other gets a
// standard cylinder of its segment (turned back by the segment's angle when
// its sense is 2), entered with use count 0 and set as the face's surface,
// and the face is put on it by JkFaceRepCyl. 1 for a surface that is not a
// cylinder or any failure.
TARVO_DB_API int JkFaceRepCylGeom(double tol, JsApplTopTable* tt, const JsXRef2* face, const JsNurbSurf* srf);
