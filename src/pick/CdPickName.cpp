// The pick-name check of a find by name.
#include "pick/CdPickName.h"

#include <cstring>

#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "common/DbMsg.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"

namespace {
// Passes a candidate through three checks, class, exact name and the record's own test, and the
// test runs only when the first two hold.
constexpr int kPickTable = 2;  // the pick record's table of pickable classes
}  // namespace

int CdPickNameChk(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !rec) return DbErrLog(kDbErrNullArg, "CdPickNameChk");
  try {
    const int cls = OmBinObjClass(Halvern::Tarvo::Db::ObjActiveBin(), h);
    const uint8_t* admit = rec->classTables ? rec->classTables[kPickTable] : nullptr;
    // The negative class is ruled out first because cls then indexes the table.
    if (cls < 0 || !admit || !admit[cls]) return 0;
    JsOmName name{};
    if (CdObjGetName(h, &name) != 0) {
      OmNameDel(&name);
      return 0;
    }
    const char* text = OmNameGet(&name);
    std::strncpy(rec->candName, text ? text : "", sizeof(rec->candName) - 1);
    // strncpy writes no terminator when the name fills the buffer. A longer name is therefore
    // compared in its cut form.
    rec->candName[sizeof(rec->candName) - 1] = '\0';
    OmNameDel(&name);
    if (std::strcmp(rec->candName, rec->wantName) != 0) return 0;
    return rec->test ? rec->test(h, msg) : 0;
  } catch (...) {
    return DbErrCaught("CdPickNameChk");
  }
}
