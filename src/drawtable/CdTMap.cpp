// Texture maps: the command name behind a feature's texture map.
#include "drawtable/CdTMap.h"

#include <cstring>

#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "input/InData.h"
#include "om/OmTypes.h"

int CdTMapGetNameFromFtr(int index, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdTMapGetNameFromFtr");
  try {
    JsObjHandle h{index, nullptr, 0};
    JsObjHandle data{-1, nullptr, 0};
    const int st = CdObjGetData(&h, &data);
    if (st != 0 || data.idx == -1) return st;
    char command[kCdTMapNameSize] = {};
    int version = 0;
    if (InDataInq(&data, command, &version) == 0) std::memcpy(name, command, sizeof command);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapGetNameFromFtr");
  }
}
