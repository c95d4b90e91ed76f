#pragma once
// Edge healing: an edge whose 3D curve and the images of its pre-edges'
// curves on their surfaces lie apart gets a curve rebuilt from its
// pre-edges, written only when it fits them measurably better and does not
// cross itself.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Tries to bring the edge's gap under tol, measuring at nSamples points:
// healed 1 when the edge's curve was replaced; nPEdgChanged and pEdgChanged
// the pre-edges whose curves were replaced (an array the caller frees with
// JkMemFree; {-1, -1} marks a rebuilt curve that matched no pre-edge). All
// three are cleared first. An edge already within tol (and, from feature
// version 1910, with a fresh gap within tol) is left as it is, as are an edge
// without live pre-edges and one used twice by one loop. An edge of two or
// more pre-edges is rebuilt by the shell operations' HealEdgFromPEs (the
// intersection of its faces, or the average of its pre-edges), which also
// gives new uv curves for some of the pre-edges; each is written, its loop's uv box and
// the first such loop's shell box renewed, when the rebuild is accepted. A
// rejected rebuild hands out nothing (count 0, null). 1 for a DELETED edge;
// else the first failing status, after which the caller still frees
// *pEdgChanged (the pre-edges written before a failing write stay).
TARVO_DB_API int JkEdgHeal(double tol, JsApplTopTable* tt, int edge, int nSamples, int* healed, int* nPEdgChanged,
                           JsXRef2** pEdgChanged);
// The edge's 3D curve copy and its n live pre-images in list order: their
// {loop, pre-edge}, 2D curve copies, face references and surface copies.
// Every output but n may be null (not wanted) and is cleared first; arrays
// are JkMemAlloc blocks, each curve and surface released with JkCrvFree /
// JkSrfFree. 1 for a DELETED edge or a pre-edge that does not point back at
// the edge and its loop; on a failure nothing is handed out.
TARVO_DB_API int HealGetEdgInfo(JsApplTopTable* tt, const JsEdge* rec, int edge, JsNurbCurv** crv, int* n,
                                JsXRef2** pEdgs, JsNurbCurv*** uvCrvs, JsXRef2** faces, JsNurbSurf*** srfs);
// A 3D curve from a 2D curve on its surface within tol, running the way of
// edgCrv (may be null); the caller frees it. 1 for a negative tol or when
// none can be made.
TARVO_DB_API int HealEdgFromPE(double tol, const JsNurbCurv* edgCrv, const JsNurbCurv* uvCrv, const JsNurbSurf* srf,
                               JsNurbCurv** newCrv);
// The same for the pre-edge {loop, pre-edge} of the edge; the table is not
// changed.
TARVO_DB_API int HealEdgFromPEid(JsApplTopTable* tt, int edge, const JsXRef2* pEdg, double tol, JsNurbCurv** newCrv);
// The sum over the pre-edges of the squared largest distance between the
// curve and the image of the pre-edge's 2D curve on its surface, at nSamples
// points (0 for n 0). 1 at the first distance that cannot be measured.
TARVO_DB_API int EdgCumSfDist(const JsNurbCurv* crv, int n, JsNurbCurv* const* uvCrvs, JsNurbSurf* const* srfs,
                              int nSamples, double* sum);
// valid 1 when every pre-edge's image lies within tol of the curve and, from
// feature version 1900, the curve does not cross itself. 1 when a distance
// cannot be measured.
TARVO_DB_API int HealEdgValid(double tol, const JsNurbCurv* crv, int n, JsNurbCurv* const* uvCrvs,
                              JsNurbSurf* const* srfs, int nSamples, int* valid);
