#pragma once
// Faces of one shell on pieces of one cylinder given one common cylinder
// surface: the faces gathered into groups, split where they cross the new
// surface's seam, moved onto it, the edges along the seam marked and, on
// request, the other edges between them deleted so that the faces fuse.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The source file the seam steps name in the exceptions they throw.
inline constexpr const char* kFcMrgCylSfFile = "src/face/FcMrgCylSf";
// From this feature version a member of a merged group that the fillet check
// finds to be a fillet gets the fillet method 2 when every member was one.
constexpr int kFcMrgCylFlltVer = 600;

// Scans the n faces {shell, face} of the array (entries with face -1 passed
// over): each live face on a surface of kind 4 gathers the later live faces
// of its shell whose cylinder segments CylSegChkMrg(tol, .., option) calls
// mergeable and whose material lies on the same side of the cylinder (the
// side of the surface's normal at the middle of the face's uv box against
// the axis, with the faces' direction flags). A group with a member on
// another surface index than the first face's gets one new cylinder surface
// of the merged segment (use count 0 before the faces take it): the faces
// are split at its seam, put on it (JkFaceRepCyl), their shared edges whose
// two images lie apart on one surface marked EDG_SEAM and, when option is
// not 0, their other shared edges deleted when internal; the members left
// live are handed back, a fillet (the check of each member) marked 2 when
// every member was a fillet before. Faces of a group whose members all lay
// on the first face's surface get their entries back and only the first is
// handed back; every other live face is handed back as it is, DELETED faces
// are not. The entries of merged members get face -1. *merged 1 when a
// group merged, else 0. *out (null first) a JkMemAlloc array of the faces
// handed back, the caller's to free, and *outCount their number, written
// only when there is one. 0; 1 for a failing read, list operation or
// geometry call or any exception, what was handed back so far still in
// *out and everything else released.
TARVO_DB_API int FcMrgCylSf(double tol, JsApplTopTable* tt, int n, JsXRef2* faces, int option, int* merged,
                            int* outCount, JsXRef2** out);
// Splits each face of the list (JsXRef2 entries, as it stood on entry)
// that crosses the seam of srf (which closed direction's low bound, along
// the axis): a face whose middle iso line meets the seam line inside its
// range is split there (JkFaceSplitUv); the first face of a split takes the
// face's entry, the others are appended. Nothing for a surface closed in
// neither direction. Throws JK::JkException (kFcMrgCylSfFile) on a failure,
// the faces split before staying split.
TARVO_DB_API void FcMrgCylSfSplitAtSeam(JsApplTopTable* tt, double tol, const JsNurbSurf* srf, JsListObj* faces);
// Marks EDG_SEAM (and touches) each edge of the list (int entries) that is
// not one yet, has pre-images on exactly two faces of one surface index,
// and whose first two pre-images' uv boxes, grown by tol, do not meet.
// Throws JK::JkException (kFcMrgCylSfFile) on a failing read.
TARVO_DB_API void FcMrgCylMarkSeam(JsApplTopTable* tt, double tol, JsListObj* edges);
