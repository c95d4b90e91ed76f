// The hole-face lookup over the hole-face attribute of a face.
#include "entity/CdHoleFace.h"

#include <initializer_list>

#include "access/CdObjLink.h"
#include "common/DbCallbacks.h"
#include "entity/EntityHooks.h"
#include "common/DbMsg.h"
#include "om/OmHandle.h"

namespace {

void Preset(int* feature, int* pattern, int* hole) {
  for (int* p : {feature, pattern, hole})
    if (p) *p = -1;
}

}  // namespace

int CdFaceHoleFtrGet(const JsCdSat* record, int* feature, int* pattern, int* hole) {
  Preset(feature, pattern, hole);
  if (!record) return 1;
  try {
    const int obj = record->integer;
    JsObjHandle h{obj, nullptr, 0};
    if (obj >= 1 && OmUpdHandle(&h) == 0 && h.obj && h.obj->classId == kCdHoleClass) {
      if (hole) *hole = obj;
      int st = 0;
      int ftr = -1;
      if (CdObjGetFtr(&h, &ftr) != 0) st = 1;
      if (feature) *feature = ftr;
      if (!JgDbHoleFtrCalls.holeGetPtn) return DbErrLog(kDbErrNoService, "CdHoleGetPtn");
      int ptn = -1;
      if (JgDbHoleFtrCalls.holeGetPtn(&h, &ptn) != 0) return 1;
      if (pattern) *pattern = ptn;
      return st;
    }
    if (!JgDbHoleFtrCalls.isHoleFtr) return DbErrLog(kDbErrNoService, "IsHoleFtr");
    if (obj < 1 || !JgDbHoleFtrCalls.isHoleFtr(obj)) return 1;
    if (feature) *feature = obj;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFaceHoleFtrGet");
  }
}

int FtHoleFaceAttrGetObj(int face, JsCdSat* record, int* feature, int* pattern, int* hole) {
  Preset(feature, pattern, hole);
  try {
    JsCdSat local{};
    JsCdSat* r = record ? record : &local;
    *r = JsCdSat{};
    const int st = CdSatGet(face, static_cast<uint8_t>(kCdSatHoleFace), r);
    if (st == -1) return 0;
    if (st != 0) return 1;
    return CdFaceHoleFtrGet(r, feature, pattern, hole);
  } catch (...) {
    return DbErrCaught("FtHoleFaceAttrGetObj");
  }
}
