// The active layer a part keeps while it is not the current part: its
// name and layer byte, read or stored.
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "part/CdPartAcc.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db::PartState;

int CdPartActLyr(JsObjHandle* part, int set, char* name, uint8_t* flag) {
  try {
    if (!name || !flag) return DbErrLog(kDbErrNullArg, "CdPartActLyr");
    // The owner part's fields, for a state too.
    Loaded l;
    if (!RecErr(ActiveBin(), part) || Load(part, &l, true) != 0) return 1;
    JsCdPart* r = l.p;
    static_assert(sizeof(r->activeLayerName) == kCdPartLayerName, "the active layer's name");
    if (set == 0) {
      std::memcpy(name, r->activeLayerName, kCdPartLayerName);
      name[kCdPartLayerName - 1] = '\0';
      *flag = r->activeLayer;
      return 0;
    }
    if (!(r = Touch(&l.part))) return 1;
    JkStrCpy(r->activeLayerName, name, kCdPartLayerName);
    r->activeLayer = *flag;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartActLyr");
  }
}
