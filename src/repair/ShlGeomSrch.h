#pragma once
// Searches of a table's faces and edges by geometry: the edge of a shell
// that carries a curve, the conical and cylindrical faces about a centre
// line.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The first edge of the shell (in JkShlGetEdges order) on whose curve crv
// lies within tol (CrvIsOnCrv3d, 20 samples): *edge, *how (1 crv runs with
// the edge's curve, -1 against it) and the edge curve's parameters *t0,
// *t1 nearest crv's ends. Until found *edge is -1, *how 0, *t0 and *t1 0;
// a DELETED shell answers 0 with nothing found. 1 (logged for null
// arguments) when the shell, its edge list or an edge's curve cannot be
// read. Reads only.
TARVO_DB_API int ShlInqCrvOnEdg(double tol, JsApplTopTable* tt, int shell, JsNurbCurv* crv, int* edge, int* how,
                                double* t0, double* t1);

// *faces (null first) := a new list of the {shell, face} of every live face
// of a live shell whose box the line org + s dir meets within tol, that is a
// cone (surface kind 2 or 31, or a tapered cylinder by JkTaperCylCk) and
// whose two axis end points (ConeGeom) lie within tol of the line. The
// caller owns the list (JkListDel); it may be empty. A null table or one
// without shells answers 0 with no list. 1 (logged for a null output, org
// or dir) when a record or surface cannot be read or the list cannot grow
// (nothing handed out). Reads only.
TARVO_DB_API int JkCntrLnGtCon(double tol, JsApplTopTable* tt, const JsPoint* org, const JsPoint* dir,
                               JsListObj** faces);

// *faces (null first) := a new list of the {shell, face} of every live face
// of a live shell whose box the line org + s dir meets grown by radius, that
// is a cylinder (surface kind 4, 29 or 30, or one JkTaperCylCk recognises;
// a failing recognition passes the face over) whose radius (CylinderGeom)
// is within tol of radius and whose two axis end points lie within tol of
// the line; in table order. The int argument is not read. The caller owns
// the list (JkListDel); it may be empty. A null table or one without shells
// answers 0 with no list. 1 (logged for a null output, org or dir) when a
// record or surface cannot be read or the list cannot grow, the status of
// CylinderGeom when a recognised cylinder's axis cannot be read: the partial
// list is deleted, nothing handed out. Reads only.
TARVO_DB_API int JkCntrLnGtCyl(double tol, JsApplTopTable* tt, double radius, const JsPoint* org, const JsPoint* dir,
                               int unused, JsListObj** faces);
