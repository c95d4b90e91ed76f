#pragma once
// The per-vertex facet record (class 159): a face's vertex data as separate
// float list objects (class 9) it names by index (points, normals, texture
// coordinates, a colour block, a texture map and analysis values), with the
// box of the points; its makers, inquiries, updates and handlers.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdTriVtx2Class = kCdClsTriVtx2;
constexpr int kCdTriVtx2Revision = 3;
// Stored sizes of revisions 1 and 2.
constexpr int kCdTriVtx2SizeRev1 = 20;
constexpr int kCdTriVtx2SizeRev2 = 32;
// The header's kind byte of a new record.
constexpr int kCdTriVtx2Kind = 3;
// The analysis mode whose values are given out (curvature analysis).
constexpr int kCdTriVtx2AnalysisCurv = 8;

struct JsCdTriVtx2Rec {
  double box[6];     // x min, x max, y min, y max, z min, z max of the points
  int32_t nVtx;      // vertex count V
  int32_t pts;       // float list of 3 V values, or a null object (class 14)
  int32_t nrm;       // float list of 3 V normal values, or a null object
  int32_t tex;       // float list of 2 V texture coordinates (u, v), or a null object
  int32_t colour;    // float list of 3 V colour values, or a null object
  int32_t tmap;      // float list of 2 V values of the texture mapping, or a null object
  int32_t analysis;  // float list of 2 V analysis values, or a null object
  uint8_t mode;      // analysis mode (kCdTriVtx2AnalysisCurv: curvature analysis)
  uint8_t spare[3];  // kept as read
};
static_assert(sizeof(JsCdTriVtx2Rec) == 80 && offsetof(JsCdTriVtx2Rec, nVtx) == 48 &&
                  offsetof(JsCdTriVtx2Rec, pts) == 52 && offsetof(JsCdTriVtx2Rec, analysis) == 72 &&
                  offsetof(JsCdTriVtx2Rec, mode) == 76,
              "per-vertex record layout");

// A new record of nVtx vertices (each array may be null): id := {-1, 0, 0},
// then the box of the points (1e20, -1e20 when there are none), a float
// list or a null object for every array, a null object for the texture
// map, and the record (kind 3) added: id {index, 0, 0}. With dispFlag set,
// undo recording is off for the creation. 1 (logged) for a null id, a
// negative count, or any step that fails: every list made is deleted again.
TARVO_DB_API int CdTriVtx2Create(int dispFlag, int nVtx, const float* pts, const float* nrm, const float* tex,
                                 const float* analysis, const float* colour, int32_t id[3]);
// Refills the record while drawing: V and the mode stored, the box from the
// points, the points, normals, texture coordinates and analysis lists
// filled from the arrays (a null array or V 0 empties its list, undo off),
// the colour block and texture map emptied, the record marked changed. 1
// for another class, a negative count or a list that cannot be filled (the
// lists filled before it keep their new values).
TARVO_DB_API int CdTriVtx2CreateDuringDisplay(JsObjHandle* h, int nVtx, const float* pts, const float* nrm,
                                              const float* tex, int mode, const float* analysis);
// The record's data (pointers into its lists): a null object, an emptied
// list or one shorter than the count asks answers null; the analysis values
// only for mode 8. All outputs but nVtx and pts may be null. 1 for another
// class (outputs cleared).
TARVO_DB_API int CdTriVtx2Inq(JsObjHandle* h, int* mode, int* nVtx, const float** pts, const float** nrm,
                              const float** tex, const float** analysis, const float** tmap, const float** colour);
// Marks the points list changed. 1 for another class.
TARVO_DB_API int CdTriVtx2TouchCoord(JsObjHandle* h);
// With a texture map array, its list (2 V values) made during display. 1
// for another class or when the list cannot be made.
TARVO_DB_API int CdTriVtx2UpdTMap(JsObjHandle* h, const float* tmap);
// 0 for another class. The six list indices checked (CdFixIdx), the
// points, normals, texture and colour lists emptied and, with flag 0, also
// the analysis values and the texture map (with the flag set these two are
// emptied with undo recording off). 1 at the first failure.
TARVO_DB_API int CdTriVtx2ZeroFct(JsObjHandle* h, int flag);
// The analysis and colour lists emptied with undo recording off. 1 for
// another class.
TARVO_DB_API int CdTriVtx2ZeroData(JsObjHandle* h);
// The points and normals lists emptied with undo recording off. 1 for
// another class.
TARVO_DB_API int CdTriVtx2ZeroArrays(JsObjHandle* h);
// The mode stored and, with values (2 V), the analysis list made during
// display; the record marked changed. 1 for another class.
TARVO_DB_API int CdTriVtx2SetAnalz(JsObjHandle* h, int mode, const float* values);
// The points and normals lists replaced by the arrays (3 V each; a null
// array leaves its list), the box recomputed, the record marked changed. 1
// for another class or a list that cannot be filled.
TARVO_DB_API int CdTriVtx2UpdCoordNorm(JsObjHandle* h, const float* pts, const float* nrm);
// The six lists recorded for undo in the open transaction. 1 for another
// class or a backup that fails.
TARVO_DB_API int CdTriVtx2XnBackup(JsObjHandle* h);

// The revise handler: revisions 1 and 2 grown to revision 3 (their new
// lists null objects, mode 0, the box from the points).
TARVO_DB_API int CdTriVtx2Revise(intptr_t ignored, JsOmObj* head);
// The registrar: revision 3 with its revise handler and the handlers of
// methods 0, 1, 2, 5, 9, 14, 30, 54, 62, 73 and 77.
TARVO_DB_API void CdTriVtx2ClassSetup();
