// Finding a named object in the target's display traversal.
#include "display/CdTargFindName.h"

#include <cstring>

#include "access/CdAsmCtx.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pick/CdPickPathAct.h"
#include "settings/YeDbVars.h"

using namespace Halvern::Tarvo::Db;

namespace {
// The name comparison each visited object gets.
int SameNameCb(JsObjHandle* h, JsDispTravRec* rec) {
  if (!h || !rec) return 0;
  char text[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, text, sizeof(text));
  JsObjHandle o{h->idx, nullptr, 0};
  if (CdObjGetName(&o, &n) != 0 || !JkStrSame(OmNameGet(&n), rec->name)) return 0;
  rec->found = rec->path.count;
  return -1;
}
}  // namespace

int CdTargFindName(const char* name, JsPickPath* out) {
  try {
    if (!name || !out) return DbErrLog(kDbErrNullArg, "CdTargFindName");
    out->count = -1;
    if (CdTargIdx() < 1) return 0;
    if (CdTargBin_NoErr() != 0) return 1;
    if (std::strlen(name) >= 256) {
      JkErrLogFmt(JkDbErrID(), kDbErrNameLong, "", 0, name);
      return 1;
    }
    JsDispTravRec rec{};
    JkStrCpy(rec.name, name, sizeof(rec.name));
    rec.pub = JgOm && JgOm->owner ? &YeDbPubVars::get(JgOm) : nullptr;
    rec.path.count = 1;
    rec.path.ent[0] = -1;
    rec.found = -1;
    rec.cb = SameNameCb;
    JK::AssyCtx::JkAssemCtxFork fork;  // the search starts from an empty assembly context
    if (CdPickPathAct(rec.path.count, rec.path.ent) != 0) return 1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodFindName, &rec, nullptr);
    JsObjHandle targ{CdTargIdx(), nullptr, 0};
    if (ObjMsgSend(&targ, &m) > 0) return 1;
    rec.path.count = rec.found;
    *out = rec.path;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargFindName");
  }
}
