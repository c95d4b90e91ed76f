// The free-by-type release of a table's geometry, used by table deletion
// while the database hook is unset.
#include "table/TtGeomFree.h"

#include "core/JkMem.h"
#include "geom/GeomCopy.h"

int JkTtGeomFreeByType(void*, JsGeomEnt* geom) {
  if (!geom) return 0;
  geom->srf = nullptr;
  geom->ref = nullptr;
  switch (geom->kind) {
    case JK_ENT_SQ00TO10:
    case JK_ENT_SQ10TO11:
    case JK_ENT_SQ11TO01:
    case JK_ENT_SQ01TO00:
    case JK_ENT_BLOCK: JkMemFree(&geom->blk); break;
    case JK_ENT_CURVE:
    case JK_ENT_CURVE10:
    case JK_ENT_UVCURVE: JkCrvFree(&geom->crv); break;
    case JK_ENT_SURF: {
      JsNurbSurf* srf = static_cast<JsNurbSurf*>(geom->blk);
      JkSrfFree(&srf);
      geom->blk = nullptr;
      break;
    }
    default: break;
  }
  return 0;
}
