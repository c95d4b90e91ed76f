// The by-name search of a file's objects.
#include "access/CdObjFind.h"

#include <cstring>

#include "access/CdErr.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "common/DbMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Looks a name up in a bin in two stages: first among the bin's roots, then by walking its objects
// and comparing the names they report. FindCtx carries the wanted name and the bin into the walk
// callback and the found index back out.
constexpr size_t kCompared = 32;

struct FindCtx {
  const char* name;
  JsObjBin* bin;
  int found;
};

int MatchCb(JsObjHandle* h, JsObjMsg* m) {
  auto* ctx = reinterpret_cast<FindCtx*>(m->arg1);
  // Objects that do not take the name method are passed over before they are asked.
  if (!OmBinObjValidMethod(ctx->bin, h, kOmMethodName)) return 0;
  char text[kOmNameCap] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle probe{h->idx, nullptr, 0};
  if (CdObjInqName(&probe, &name) != 0) return 0;
  // Names that first differ at the 33rd character are equal here, while the root lookup is given
  // the whole name.
  if (std::strncmp(text, ctx->name, kCompared) != 0) return 0;
  ctx->found = h->idx;
  return kOmTravStop;
}
}  // namespace

int CdObjFind(const char* binName, const char* name, int report, JsObjHandle* h) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjFind");
    *h = JsObjHandle{-1, nullptr, 0};
    if (!binName || !name) return DbErrLog(kDbErrNullArg, "CdObjFind");
    if (OmBinSetTarget(binName, 1, 1) != 0) return 1;
    JsObjBin* bin = ObjActiveBin();
    JsObjHandle root{-1, nullptr, 0};
    if (OmBinRootGet(bin, name, &root) == 0 && root.idx > 0) {
      *h = JsObjHandle{root.idx, nullptr, 0};
      return 0;
    }
    // The bin just bound is walked (it is the active one), not the target's.
    FindCtx ctx{name, bin, -1};
    // The walk's own status is not used; ctx.found stays -1 unless MatchCb hit.
    OmBinTrav(MatchCb, &ctx, 0, 0, 0);
    if (ctx.found > 0) {
      *h = JsObjHandle{ctx.found, nullptr, 0};
    } else if (report) {
      CdErrStr(kDbErrNameNotFound, name);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjFind");
  }
}
