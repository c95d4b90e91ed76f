#pragma once
// The modified-edge record of surface and shell extension: one per edge an
// extension touches, its maker and its dump, and where a uv curve lies on its
// surface's parameter boundary.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// One edge of a loop being extended. The curves are owned copies (JkCrvFree).
struct JsXsfModEdg {
  int32_t id;         // edge index
  int32_t fOpen;      // 1 when the edge has exactly one pre-edge
  int32_t fMod;       // 1 when the edge's curve on the face, or a neighbour's, was offset
  int32_t edgDir;     // the pre-edge's edge_dir
  int32_t lpDir;      // the pre-edge's loop_dir
  int32_t vtxIds[2];  // the edge's vertices, the one at the curve's start first
  int32_t vtxNew[2];  // new vertices, -1 until the topology fix makes them
  int32_t adjEdg[2];  // previous and next edge in the loop, -1 when not modified
  int32_t lp;         // loop and pre-edge of the edge on the face, -1 when none
  int32_t pe;
  int32_t reserved;
  double Offset;     // extension distance
  JsNurbCurv* Cv3D;  // the edge's 3D curve, or null
  JsNurbCurv* UvCv;  // the curve on the face's surface, or null
};
// The extension topology fix names the same record so.
using JsXsfEdgRec = JsXsfModEdg;

// Fills *rec for edge on face {shell, face} with distance d: zeroed, the
// vertex and index fields -1, id and Offset set, lp and pe the face's
// pre-edge of the edge, vtxIds (the vertex nearer the curve's start first)
// and fOpen from the edge, edgDir and lpDir from the pre-edge; no curves.
// 1 for null arguments, else the status of a failing read (the record is
// left as far as it was filled).
TARVO_DB_API int XsfModEdgMk(JsApplTopTable* tt, const JsXRef2* face, int edge, double d, JsXsfModEdg* rec);
// Builds the record's curves: UvCv a copy of the pre-edge's uv curve on the
// face (rec->lp, rec->pe), Cv3D its image on the face's surface
// (JkCrvUVtoNrb at JgTolPoint), each replacing what the record held. With
// refit a 3D curve of degree above 3 or of more than 12 control points is
// refitted (JkCrvRefit at the uv tolerance at the uv curve's middle). Then,
// below feature version 1200 or for a curve not collapsed to a point, the
// 3D curve is turned to run along the edge (edgDir 1 with the uv curve, -1
// against it; JkCrvOrientSame, the curve made once more by JkUv2CrvGen when
// the test fails); a collapsed curve from 1200 only sets edgDir 1. 1
// (logged) for null arguments or a record without a pre-edge; the status of
// a failing step, the record keeping the curves built so far.
TARVO_DB_API int XsfModEdgCrvs(JsApplTopTable* tt, int refit, JsXsfModEdg* rec);
// Prints the records through the core's printf as the "*** Mod Edg Table ***"
// dump with the title.
TARVO_DB_API int XsfModEdgDump(const char* title, int count, const JsXsfModEdg* recs);
// The names the extension support gives the maker and the dump: the same
// operations.
TARVO_DB_API int XsfModEdgInit(JsApplTopTable* tt, const JsXRef2* face, int edge, double offset, JsXsfModEdg* rec);
TARVO_DB_API int XsfModEdgPrint(const char* title, int n, const JsXsfModEdg* recs);

// Sides of XsfLocCvOnBdry: odd sides run along u (v constant), even along v.
enum : int {
  JK_XSF_BDRY_NONE = 0,
  JK_XSF_BDRY_VLO = 1,
  JK_XSF_BDRY_UHI = 2,
  JK_XSF_BDRY_VHI = 3,
  JK_XSF_BDRY_ULO = 4,
};
// The side of the surface's knot domain the uv curve lies on, within the
// uv tolerance of tol at the middle of the curve's end control points.
// 1 for null arguments or a curve without control points.
TARVO_DB_API int XsfLocCvOnBdry(const JsNurbCurv* uvCrv, const JsNurbSurf* srf, const JsTol2* tol, int* side);
