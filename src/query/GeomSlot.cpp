// The geometry records that hold copies of the
// curves and surfaces a table's entities use.
#include "query/GeomSlot.h"

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

// Keeps geometry as records in the table's list_geom, each owning a copy or merely naming a
// unit-square line by its kind. Adding a parameter curve stores such a line as a bare kind;
// JkRplcInstGeom turns a bare kind into an owned curve, needed before the curve is changed in
// place, and JkRplcGeomInst turns it back.
int EnsureList(JsListObj** list, int elemSize) {
  if (*list) return (*list)->elemSize == elemSize ? 0 : JkListSizeError();
  return JkListMk(2, elemSize, 16, 16, 0, list);
}

}  // namespace

// The record is completed in a local and appended last, so a failure on the way leaves no
// half-built entry in the list.
int JkTopTabAddGeom(JsApplTopTable* tt, int kind, const void* geom, int idx, int* outDbIdx, int* outGeomIdx) {
  if (outDbIdx) *outDbIdx = -1;
  if (outGeomIdx) *outGeomIdx = -1;
  if (!tt || !geom || kind < JK_ADDGEOM_CURVE || kind > JK_ADDGEOM_SURF) {
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabAddGeom");
  }
  JsLocGeomDat rec{};
  rec.db_idx = -1;
  rec.mod = JK_TT_ADDED;
  rec.cnt = 1;
  rec.geom_ent.kind = JK_TTGEOM_NONE;
  rec.geom_ent.id = -1;
  rec.geom_ent.id2 = -1;
  int inst = 0;
  if (kind == JK_ADDGEOM_UVCURVE && JkCv2DCkInst(static_cast<const JsNurbCurv*>(geom), &inst) == 1) {
    // Only the kind is stored; crv stays null and nothing is owned.
    rec.geom_ent.kind = inst;
  } else if (kind == JK_ADDGEOM_SURF) {
    JsNurbSurf* copy = JkSrfCpyNoLoops(static_cast<const JsNurbSurf*>(geom));
    if (!copy) return JK_ADDGEOM_COPY_FAILED;
    // A kind test that cannot be made (out of memory) fails the add: taken as
    // "no match" it would store a plane as a free-form surface.
    int holds = 1;
    if (JgFtrVersion >= 1500 && JkSrfTypeChkSt(JgTolPoint, copy, &holds) != 0) {
      JkSrfFree(&copy);
      return JK_ADDGEOM_COPY_FAILED;
    }
    // Below feature version 1500 no test is made, holds stays 1 and the copy keeps its kind.
    if (!holds) copy->kind = JK_SRF_FREE;
    copy->ntrim = 0;
    copy->trim = nullptr;
    copy->app.kind = -1;
    copy->app.data = nullptr;
    rec.geom_ent.kind = JK_TTGEOM_SURF;
    rec.geom_ent.srf = nullptr;
    rec.geom_ent.blk = copy;
  } else {
    JsNurbCurv* copy = JkCrvCpy(static_cast<const JsNurbCurv*>(geom));
    if (!copy) return JK_ADDGEOM_COPY_FAILED;
    copy->app.kind = -1;
    copy->app.data = nullptr;
    rec.geom_ent.kind = JK_TTGEOM_CURVE;
    rec.geom_ent.crv = copy;
  }
  // Frees by kind, so a record that names a line has nothing to free.
  auto release = [&rec]() {
    if (rec.geom_ent.kind == JK_TTGEOM_CURVE) JkCrvFree(&rec.geom_ent.crv);
    if (rec.geom_ent.kind == JK_TTGEOM_SURF) {
      JsNurbSurf* s = static_cast<JsNurbSurf*>(rec.geom_ent.blk);
      JkSrfFree(&s);
    }
  };
  int st = 0;
  // Made before the append, because the record goes into the list with its db_idx already set.
  if (idx != -1 && (st = JkDbIdxMk(tt, -1, idx, &rec.db_idx)) != 0) {
    release();
    return st;
  }
  if ((st = EnsureList(&tt->list_geom, static_cast<int>(sizeof(JsLocGeomDat)))) != 0 ||
      (st = JkTtSet(tt->list_geom, tt->list_geom->count, &rec)) != 0) {
    release();
    // The database index record made for it has no user.
    if (rec.db_idx >= 0) JkDbIdxCntAdd(-1, rec.db_idx, tt);
    return st;
  }
  if (outDbIdx) *outDbIdx = rec.db_idx;
  // The append went to position count, so with 5 records before, the new one is at 5 and count is
  // 6.
  if (outGeomIdx) *outGeomIdx = tt->list_geom->count - 1;
  return 0;
}

namespace {

// The unit-square line a kind names, null for any other kind.
const JsNurbCurv* InstLine(int kind) {
  // These are shared globals: a record must get a copy, not the pointer.
  switch (kind) {
    case JK_TTGEOM_SQ00TO10: return &Jg2DCrv00to10;
    case JK_TTGEOM_SQ10TO11: return &Jg2DCrv10to11;
    case JK_TTGEOM_SQ11TO01: return &Jg2DCrv11to01;
    case JK_TTGEOM_SQ01TO00: return &Jg2DCrv01to00;
    default: return nullptr;
  }
}

}  // namespace

int JkRplcInstGeom(JsGeomEnt* geom) {
  if (!geom) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRplcInstGeom");
  const JsNurbCurv* line = InstLine(geom->kind);
  if (!line) return 0;
  if (!geom->crv) {
    // Copied before any field changes, so on failure geom still names its line.
    JsNurbCurv* copy = JkCrvCpy(line);
    if (!copy) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkRplcInstGeom");
    geom->crv = copy;
    geom->srf = nullptr;
    geom->ref = nullptr;
  }
  geom->kind = JK_TTGEOM_CURVE;
  return 0;
}

int JkRplcGeomInst(JsGeomEnt* geom) {
  if (!geom) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkRplcGeomInst");
  int inst = 0;
  // Any curve that matches no line keeps its kind and stays owned.
  if (geom->kind != JK_TTGEOM_CURVE || !geom->crv || JkCv2DCkInst(geom->crv, &inst) != 1) return 0;
  JkCrvFree(&geom->crv);
  geom->kind = inst;
  geom->srf = nullptr;
  geom->ref = nullptr;
  return 0;
}
