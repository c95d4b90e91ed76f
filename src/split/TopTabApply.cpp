// A finished topology table applied to the geometry database: instance
// geometry made real, shapes without shells dropped, face surfaces added.
#include "split/TopTabApply.h"

#include "edit/EntDel.h"
#include "query/GeomSlot.h"
#include "split/ShlGroupConnFcs.h"
#include "table/TopoErr.h"

int ApplyTopTab2Db(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ApplyTopTab2Db");
  for (int g = 0; g < JkTtCount(tt->list_geom); ++g) {
    JsLocGeomDat* rec = nullptr;
    if (int st = JkTtGetPtr(tt->list_geom, g, &rec)) return st;
    const int kind = rec->geom_ent.kind;
    if (kind < JK_TTGEOM_SQ00TO10 || kind > JK_TTGEOM_SQ01TO00) continue;
    if (int st = JkRplcInstGeom(&rec->geom_ent)) return st;
  }
  for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
    JsShape* shp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shape, s, &shp)) return st;
    if (shp->mod == JK_TT_DELETED) continue;
    const int st = shp->shl_indx < 0 ? JkShapeDel(tt, s) : JkShlGroupConnFcs(tt, shp->shl_indx);
    if (st != 0) return st;
  }
  return 0;
}
