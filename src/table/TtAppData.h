#pragma once
// Application data of a table's records (the app slot of every record head:
// a tag, 0 for none, and a block): emptying the slots of one record kind and
// releasing the blocks of one tag. Table deletion does not release them.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The blocks whose release holds geometry. Curves and surfaces are released
// through the geometry layer (JkCrvFree, JkSrfFree: arrays marked borrowed
// stay, split arrays go with the record); a tolerance record is emptied with
// JkTol2Del and freed.

// Faces, tag 3.
struct JsAppSrfTol {
  JsNurbSurf* srf;
  JsTol2* tol2;
};
// Faces, tag 9.
struct JsAppSrfTolCrv {
  JsNurbSurf* srf;
  JsTol2* tol2;
  JsNurbCurv* crv;
};
// Faces, tag 33: the first word is not the block's to release.
struct JsAppWrdSrfTol {
  void* word;
  JsNurbSurf* srf;
  JsTol2* tol2;
};
// Faces, tag 39.
struct JsAppLstSrfTol {
  JsListObj* list;
  JsNurbSurf* srf;
  JsTol2* tol2;
};
// Vertices, tag 5: the block is a core list of these.
struct JsAppVtxCrvs {
  JsNurbCurv* crv[4];
};
// Vertices, tag 10: the block is a core list of these; the surface is the
// record's own only when srfOwn is negative.
struct JsAppVtxSrfCrvs {
  JsNurbSurf* srf;
  JsNurbCurv* crv[4];
  int32_t spare[3];
  int32_t srfOwn;
};

// Loops, tag 7: a loop blend set-up. A support record has two geometry
// halves, each released by its kind (JkGeomEntPurge: 1 and 10 a curve, 2 a
// surface, 3 both, 15 a plain block; any kind but -1000 also its
// refinement).
struct JsAppBlendSupp {
  JsGeomEnt half[2];
};
// One section: last + 1 support records (last 0: one record), its curve and
// three plain blocks.
struct JsAppBlendSect {
  int32_t last;
  void* blk0;
  JsAppBlendSupp* supp;
  JsNurbCurv* crv;
  int32_t faceFlag;
  int32_t* edge;
  int32_t spare;
  void* blk2;
};
struct JsAppLpBlend {
  void* blk[5];
  int32_t nSect;
  JsAppBlendSect* sects;
  int32_t nSrf;
  JsNurbSurf** srfs;
  JsNurbCurv** crvs[3];  // nSect curves each
};

// Sets tag and block to 0 in every live record of the kind (0 shapes, 1
// shells, 3 faces of live shells, 4 loops, 5 pre-edges of live loops, 6
// edges, 7 vertices); nothing is freed. Other kinds do nothing.
TARVO_DB_API int JkTTAppDataInit(JsApplTopTable* tt, int kind);
// Releases the blocks of the tag from the records that carry it (tag 40:
// the application tolerances of vertices). Tags no record kind carries do
// nothing; the status of the last failing record fetch, else 0.
TARVO_DB_API int JkTTAppDataDel(JsApplTopTable* tt, int tag);
