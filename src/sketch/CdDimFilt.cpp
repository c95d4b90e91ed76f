// The rotation-centre pick filter of dimensions and the variable-324 test of
// a dimension or a datum through its parent.
#include "sketch/CdDimFilt.h"

#include <cstdint>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

int JgCdFiltDimRotCenterOff = 0;

namespace {

constexpr int kVarDimKind = 110;  // the dimension kind (low 16 bits)
constexpr int kVarShown = 324;    // one byte; 2 passes the test
constexpr int kShownPass = 2;
constexpr int kKindRefused = 66;    // never a rotation centre
constexpr int kKindAsk = 86;        // the host decides
constexpr int kHostRotCenter = 81;  // the host's test, called with the name below
constexpr const char* kHostName = "DmRotCenter";

using HostTest = int(const char*);

int ClassOf(int index) { return OmBinObjClassIdx(JgOm ? JgOm->activeBin : nullptr, index); }

}  // namespace

int CdFiltDimRotCenter(int index) {
  if (ClassOf(index) != kCdClsDim || JgCdFiltDimRotCenterOff) return 0;
  int32_t v = 0;
  if (CdObjVarGetIdx(index, kVarDimKind, &v) != 0) return 0;
  const int kind = v & 0xffff;
  if (kind == kKindRefused) return 0;
  if (kind != kKindAsk) return 1;
  HostTest* host = Halvern::Tarvo::Ap::Base::instance()->functionAs<HostTest>(kHostRotCenter);
  return host ? host(kHostName) : 0;
}

int CdObjOrParVarChk(int index) {
  const int cls = ClassOf(index);
  int target = index;
  if (cls == kCdClsDim84) {
    JsObjHandle h{index, nullptr, 0}, parent{-1, nullptr, 0};
    if (CdObjGetPar(&h, &parent) != 0 || parent.idx < 1) return 1;
    target = parent.idx;
  } else if (cls != kCdClsDim) {
    return 1;
  }
  uint8_t buf[8] = {};
  if (CdObjVarGetIdx(target, kVarShown, buf) != 0) return 1;
  return buf[0] == kShownPass ? 0 : 1;
}
