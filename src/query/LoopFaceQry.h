#pragma once
// Small loop, face and vertex queries the kernel builds on: the record that
// points to a loop in its face's tree, the first live face of a shell, the
// edges of faces and vertices, an edge of a face carrying a given curve, and
// the curve, interval and surface fetches of pre-edges and faces.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Relations answered by JkLoopGetPrv.
enum : int {
  JK_LPPRV_FIRST = -1,  // with previous -1: the face's first loop
  JK_LPPRV_IN = -1,     // previous holds the loop as its lp_in
  JK_LPPRV_NXT = 0,     // previous holds the loop as its lp_nxt
};
// The loop whose lp_nxt (relation 0) or lp_in (relation -1) names loop,
// found depth first from the face's first loop (lp_in before lp_nxt); the
// face's first loop itself gives previous -1 and relation -1. 1 when the
// loop, its shell or its face cannot be fetched or is DELETED, or nothing
// names the loop.
TARVO_DB_API int JkLoopGetPrv(JsApplTopTable* tt, int loop, int* relation, int* previous);
// The first face of the shell that is not DELETED; none: *face -1 and 1.
TARVO_DB_API int JkShlGetFace(JsApplTopTable* tt, int shell, int* face);
// Appends to *list (a plain list of int32, made when null) each edge of the
// count faces {shell, face} once, in the order first met; DELETED faces add
// nothing. A count of 0 only makes the list.
TARVO_DB_API int FacesGetEdges(JsApplTopTable* tt, int count, const JsXRef2* faces, JsListObj** list);
// A new array (JkMemFree) of copies of the face's edge curves (each freed
// with JkCrvFree), in edge order; the first curve that cannot be copied ends
// the filling. Always 0 (null with count 0 when nothing is filled).
TARVO_DB_API int JkFaceGetEdgCvs(JsApplTopTable* tt, int shell, int face, int* count, JsNurbCurv*** curves);
// The edge of the face whose curve is the same as edge's over their
// parameter ranges within JgTolPoint; none: *out -1 and 1.
TARVO_DB_API int JkReMapEdgXFac(JsApplTopTable* tt, int shell, int face, int edge, int* out);
// The distinct edges of a vertex edge list in the order first met, in a new
// array (JkMemFree; null with count 0 for an empty list); a null list: 1.
TARVO_DB_API int JkVtxGetEdgs(const JsListObj* edges, int* count, int** out);
// Non-zero when the two vertex points lie within tol of each other.
TARVO_DB_API int JkVtxSame(double tol, const JsVertex* a, const JsVertex* b);
// A copy of the face's surface with its trimming range (JkSrfFree).
TARVO_DB_API int JkFaceGetTrmSrf(JsApplTopTable* tt, int face, int shell, JsNurbSurf** out);
// A copy of the 3D curve of the pre-edge's edge (JkCrvFree); any failure: 1.
TARVO_DB_API int JkPEdgGetCrv3d(JsApplTopTable* tt, int pe, int loop, JsNurbCurv** out);
// The pre-edge's parameter interval (minimum, maximum).
TARVO_DB_API int JkPEdgGtNrbBnds(JsApplTopTable* tt, int pe, int loop, double interval[2]);
// Appends to result the entities of kind associated with the shell itself
// (its nested and following shells are not walked), as JkTopTabGetAsoc2
// lists them. A shell index outside the shell list: 1.
TARVO_DB_API int JkShlGetAsoc(JsApplTopTable* tt, int shell, int kind, JsListObj* result);
// The first edge of the face ref {shell, face} whose 3D curve the curve lies
// on within tol (CrvIsOnCrv3d, 20 samples): its index, the test's sense and
// the edge parameters at the curve's ends. No such edge: 0 with *edge -1. A
// DELETED shell or face: 0 with *edge -1. 1 when a record cannot be fetched.
TARVO_DB_API int FcInqCrvOnEdg(double tol, JsApplTopTable* tt, const JsXRef2* face, const JsNurbCurv* crv, int* edge,
                               int* on, double* t0, double* t1);
