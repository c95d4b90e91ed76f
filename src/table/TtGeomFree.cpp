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
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      JkMemFree(&geom->blk);
      break;
    case 1:
    case 10:
    case 3:
      JkCrvFree(&geom->crv);
      break;
    case 2: {
      JsNurbSurf* srf = static_cast<JsNurbSurf*>(geom->blk);
      JkSrfFree(&srf);
      geom->blk = nullptr;
      break;
    }
    default:
      break;
  }
  return 0;
}
