#pragma once
// Filling a closed loop of boundary curves with new faces: a trimmed plane
// when the sides lie in one plane, a loft through two sides, an N-sided
// blend surface otherwise, made into the faces of a new shell and labelled
// from the labels of the boundary edges.
#include "DbApi.h"
#include "core/JkList.h"
#include "query/LoopBlend.h"
#include "table/TopTable.h"

// The blend data: the section chain of JkLpBlndInit (count = sides, sect =
// the side records) with the result surfaces.
using JsNBlndDat = JsLpBlndDesc;

// Fills the ring of edges loopData (int32 edge indices) with faces of a new
// shell of shape (*shell its index, -1 first): planar unless skipPlanar, one
// side split and lofted, two lofted (blendMode, blendValue), more merged
// where tangent (mergeSides) and blended (JkCrvsBlendSrf). From feature
// version 2200 an invalid surface fails with 1. Unless noLabels the faces are
// labelled from edgeLabels (one int32 label per table edge) and, from 2000,
// the shell's closed flag set. 0 or the first failing status; the blend data
// is freed on every path, what was made in the table before a failure stays.
TARVO_DB_API int JkLpBlendFcs(int noLabels, JsApplTopTable* tt, JsListObj* loopData, JsListObj* edgeLabels,
                              int skipPlanar, int blendMode, double blendValue, int mergeSides, int shape, int* shell);
// *planar := 0; when the sides' curves are coplanar within tol and project
// into one profile, the trimmed plane becomes the only result (*planar 1).
// 1 when no side has a curve; a failing call's status.
TARVO_DB_API int NBlndPlnCvCk(double tol, JsNBlndDat* dat, int* planar);
// Divides the single side at the middle of its range into two sides. 1 when
// dat does not hold exactly one side with a curve.
TARVO_DB_API int NBlndSplitSide(JsNBlndDat* dat);
// Lofts one surface through the two sides (the second reversed) with the loft
// value of blendMode and blendValue; it becomes the only result. 1 when dat
// does not hold two sides with curves.
TARVO_DB_API int NBlndLoft2Sides(JsNBlndDat* dat, int blendMode, double blendValue);
// Joins neighbouring sides whose tangents at the joint have a cosine above
// 0.995 (also the last with the first). 1 for a bad record.
TARVO_DB_API int NBlndMrgSides(JsNBlndDat* dat);
// Labels the last surfCount faces of the shell from edgeLabels: one surface
// the compound of every side's first-edge label; several, face k the
// compound of sides (k - 1, k) (face 0: last and first), bounded by the side
// count. 1 for no label, a zero label or an unset label service.
TARVO_DB_API int NBlndFacLblMk(JsApplTopTable* tt, int shell, JsNBlndDat* dat, const int* faces, JsListObj* edgeLabels);
// Sets the shell's closed flag and its face directions (all from outside
// for a closed shell, else propagated from one face). 2 when the flag array
// cannot be allocated; else a failing call's status.
TARVO_DB_API int NBlndShlClnUp(JsApplTopTable* tt, int shell);
// Frees everything the blend data owns (sides, result surfaces with their
// trim loops) and zeroes it.
TARVO_DB_API int NBlndDatFree(JsNBlndDat* dat);

// Status of NBlndShlClnUp when its flag array cannot be allocated.
constexpr int JK_NBLND_NO_MEMORY = 2;
