// The generic step of converting an object into a topology table.
#include "curve/CdObjTtAddGeom.h"

#include "access/CdNrb.h"
#include "access/CdObjMsg.h"
#include "entity/CdVertexEdge.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "table/TopTable.h"
#include "table/TtGeomFree.h"

namespace {
// Enters an object's geometry in a topology table, either as a reference to the object or as
// geometry the table owns. Both branches append to the geometry list, and the shared ending
// records that position in the context's entries and the object's head.
constexpr int32_t kModified = 1;  // the record state of a geometry the table owns
}  // namespace

int CdObjTtAddGeom(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = msg ? reinterpret_cast<JsTtBrepCtx*>(msg->arg1) : nullptr;
  if (!h || !ctx || !ctx->tt || !ctx->tt->list_geom || !ctx->ents) return DbErrLog(kDbErrNullArg, "CdObjTtAddGeom");
  try {
    JsApplTopTable* tt = ctx->tt;
    // Stays 0 when the object does not answer the dependency message, since the send result is not
    // checked.
    int32_t dep = 0;
    JsObjMsg depMsg;
    Halvern::Tarvo::Db::ObjMsgMake(&depMsg, kOmMethodDep, nullptr, &dep);
    Halvern::Tarvo::Db::ObjMsgSend(h, &depMsg);
    JsLocGeomDat geom{};
    geom.cnt = dep;
    if (ctx->modified) {
      if (CdNrbGet(h, 0, 0, 0, &geom.geom_ent) != 0) return 1;
      CdTtGeomTableForm(&geom.geom_ent);
      geom.db_idx = -1;
      geom.mod = kModified;
      if (JkListSet(tt->list_geom, tt->list_geom->count, &geom) != 0) {
        // The record never reached the list, so its geometry must be freed here.
        JkTtGeomFreeByType(nullptr, &geom.geom_ent);
        return 1;
      }
    } else {
      if (!tt->list_idxs) return DbErrLog(kDbErrNullArg, "CdObjTtAddGeom: index list");
      const JsDbIdx rec{1, ctx->dbEntry > 0 ? ctx->dbEntry : -1, h->idx};
      if (JkListSet(tt->list_idxs, tt->list_idxs->count, &rec) != 0) return 1;
      // Positions count from 0: after the fifth append this is 4.
      geom.db_idx = tt->list_idxs->count - 1;
      geom.mod = 0;
      geom.geom_ent.kind = kCdTtGeomFromObj;
      if (JkListSet(tt->list_geom, tt->list_geom->count, &geom) != 0) return 1;
    }
    const int pos = tt->list_geom->count - 1;
    const JsTtBrepEnt ent{kCdTtEntGeom, pos, -1, h->idx};
    if (JkListSet(ctx->ents, ctx->ents->count, &ent) != 0) return 1;
    // Refreshes the handle before the head is written through it.
    if (OmUpdHandle(h) != 0) return 1;
    h->obj->tabEntry = pos;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjTtAddGeom");
  }
}
