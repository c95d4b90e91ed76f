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
    JsCdPart* r = RecErr(ActiveBin(), part);
    if (!r) return 1;
    static_assert(sizeof(r->activeLayerName) == kCdPartLayerName, "the active layer's name");
    if (set == 0) {
      std::memcpy(name, r->activeLayerName, kCdPartLayerName);
      name[kCdPartLayerName - 1] = '\0';
      *flag = r->activeLayer;
      return 0;
    }
    if (!(r = Touch(part))) return 1;
    JkStrCpy(r->activeLayerName, name, kCdPartLayerName);
    r->activeLayer = *flag;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartActLyr");
  }
}
