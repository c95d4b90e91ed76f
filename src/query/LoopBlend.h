#pragma once
// The topology side of filling a hole with a blend face: one closed ring of
// edges turned into the ordered, consistently oriented section chain the
// loop-blend operation works on, the pairing of coincident ring vertices and
// the edge lying on an adjacent edge at one of its ends.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The support of one section: two halves, each a geometry entity; kind -1000
// is an empty half. With faces wanted the first half is a curve on a surface
// (kind 3): the uv curve of the edge's first use on its face's surface.
struct JsLpBlndSup {
  JsGeomEnt half[2];
};

// One section of the chain, one per ring position.
struct JsLpBlndSect {
  int32_t lastSup;   // index of the last support record (0: one record)
  void* spare0;      // null
  JsLpBlndSup* sup;  // lastSup + 1 support records, owned (JkMemFree)
  JsNurbCurv* crv;   // the edge's 3D curve in chain direction, owned
  int32_t faceFlag;  // the caller's face flag when faces are wanted, else 0
  int32_t* edge;     // one int: the edge index, owned (JkMemFree)
  int32_t spare1;    // 0
  void* spare2;      // null
};

// The chain handed to the loop-blend operation.
struct JsLpBlndDesc {
  int32_t word0;          // 0
  double scale;           // 1.0
  int32_t count;          // sections
  JsLpBlndSect* sect;     // room for max(count, 4) sections, zeroed, owned
  int32_t surfCount;      // result surfaces of the loop blend, 0 until it makes them
  JsNurbSurf** surfaces;  // surfCount owned result surfaces (JkMemAlloc array), null until made
  int32_t spare[2];       // 0
  double* refPnt;         // three doubles, each 1e20, owned (JkMemFree)
  int32_t spare2;         // 0
};

// Builds the chain of the ring of edges (a plain list of int32 edge indices):
// the first record whose edge has a use starts it; a closed edge is taken
// where the chain passes its vertex; ends meet by vertex index or by points
// within tol. With faceFlag >= 1 each section also carries the uv curve of
// its edge's first use and that face's surface. *intOut becomes -1. 1 when
// the edges are not one closed ring (an open chain, an edge left over, more
// steps than edges) or a section cannot be built; else the status of a
// failing fetch. The descriptor is written only on success; on failure
// everything built is released.
TARVO_DB_API int JkLpBlndInit(double tol, JsApplTopTable* tt, JsListObj* edges, int faceFlag, int* intOut,
                              JsLpBlndDesc* desc);
// Releases what JkLpBlndInit handed back (sections, curves, support geometry
// by kind, the section array and the reference point) and zeroes *desc.
TARVO_DB_API int JkLpBlndFree(JsLpBlndDesc* desc);

// Rewrites vtx (count vertex indices, two per edge of a ring) so that
// coincident vertices share one index: indices met once are compared by
// position (JkVtxSame with tol) and a later match takes the earlier index.
// 1 for a null table or array or an index that cannot be read.
TARVO_DB_API int EdgBlndVtxChk(double tol, JsApplTopTable* tt, int count, int* vtx);

// The first other edge at either end vertex of edge that passes within tol of
// edge's mid point (its curve at the middle of its interval); -1 when there
// is none. 1 when the edge or its curve cannot be read.
TARVO_DB_API int CkCoincAdjEdg(JsApplTopTable* tt, double tol, int edge, int* coincEdge);
