// The equation an object keeps attached for an expression of its own: its
// text read, replaced, or the equation made and attached.
#include "feature/CdEqInh.h"

#include <cstring>
#include <memory>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEq.h"
#include "feature/CdEqInt.h"
#include "om/OmInh.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

// The owner's attached equation: *eq {-1, null, 0} for none. 1 for a dead
// owner.
int Attached(JsObjHandle* owner, JsObjHandle* eq) {
  return OmBinObjGetInhSub(ActiveBin(), owner, kCdEqClass, kCdEqInhKind, eq) != 0 ? 1 : 0;
}

}  // namespace

int CdObjInhEqGet(JsObjHandle* owner, char* buf, int size) {
  if (!owner || !buf || size < 1) return DbErrLog(kDbErrNullArg, "CdObjInhEqGet");
  buf[0] = '\0';
  JsObjHandle eq{-1, nullptr, 0};
  if (Attached(owner, &eq) != 0) return 1;
  if (eq.idx < 1) return 1;
  return CdEqGetExp(&eq, buf, size);
}

int CdObjInhEqSet(JsObjHandle* owner, const char* text) {
  if (!owner || !text) return DbErrLog(kDbErrNullArg, "CdObjInhEqSet");
  try {
    JsObjHandle eq{-1, nullptr, 0};
    if (Attached(owner, &eq) != 0) return 1;
    if (eq.idx >= 1) return CdEqSetExp(&eq, text);
    if (std::strlen(text) >= static_cast<size_t>(kCdEqExpSize))
      return DbErrLog(kDbErrBadArg, "CdObjInhEqSet: too long");
    auto r = std::make_unique<JsCdEq>();
    JkStrCpy(r->name, kCdEqInhName, kCdEqNameSize);
    JkStrCpy(r->expr, text, kCdEqExpSize);
    r->cfgGroup = -1;
    int idx = -1;
    JsOmAddHead head{};
    head.record = r.get();
    head.reqIdx = -1;
    head.size = static_cast<int>(sizeof(JsCdEq));
    head.classWord = OmClassWord(kCdEqClass, kCdEqInhKind);
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &idx) != 0) return 1;
    JsObjHandle made{idx, nullptr, 0};
    if (OmDocObjInherit(JgOm, ActiveBin(), owner, &made) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), idx, 0);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjInhEqSet");
  }
}
