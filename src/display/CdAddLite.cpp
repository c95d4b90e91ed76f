// Adding a light to the active target from its stored record, or writing
// the record over the light being edited, with the undo steps around it.
#include "display/CdAddLite.h"

#include <cstring>

#include "access/CdNameNum.h"
#include "access/CdNameValid.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDraw.h"
#include "display/CdVportCalls.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmTypes.h"
#include "om/OmUndo.h"

int JgCdLiteEditIdx = 0;
int JgCdLitesChanged = 0;

namespace {

constexpr int kClsLite = 118;         // the light class
constexpr int kLiteNameKind = 22;     // the generated-name kind of a light
constexpr int kVarLiteGroup = 190;    // the target's variable naming its lights' group
constexpr int kNameSkipNone = -777;   // no class is skipped in the uniqueness test
constexpr int kUndoLite = -16;        // the undo step of a light change

using Halvern::Tarvo::Db::ObjActiveBin;

void UndoMark() {
  if (JgOm && JgOm->undoOn) OmDocXnAddOp(JgOm, ObjActiveBin(), -1, kUndoLite);
}

bool Blank(const char* name) {
  for (size_t i = 0; i < sizeof(JsCdLite::name) && name[i]; ++i) {
    if (name[i] != ' ' && name[i] != '\t') return false;
  }
  return true;
}

// The light being edited, rewritten from rec: 0, or 1 when it cannot be
// touched (left as it was).
int Update(JsObjHandle* lite, const JsCdLite* rec) {
  CdErase(lite);
  if (OmDocObjChkAndTouch(JgOm, ObjActiveBin(), lite, kClsLite) != 0) return 1;
  if (!lite->obj || !lite->obj->record || lite->obj->size < static_cast<int32_t>(sizeof(JsCdLite))) {
    return DbErrLog(kDbErrObjClassReport, "CdAddLite: the light's record");
  }
  std::memcpy(lite->obj->record, rec, sizeof(JsCdLite));
  return 0;
}

// A new light in the target, named from rec (a generated name for a blank).
int AddNew(const JsCdLite* rec, JsObjHandle* lite) {
  JsCdLite named = *rec;
  named.name[sizeof named.name - 1] = '\0';
  if (Blank(named.name)) {
    named.name[0] = '\0';
    if (CdTargObjName(kLiteNameKind, named.name) != 0 || named.name[0] == '\0') return 1;
  } else if (CdNameIsOkUtil(named.name, static_cast<int>(sizeof named.name), 1) != 1) {
    return 1;
  }
  JsObjHandle targ = JgTargObj->handle;
  int32_t group = 0;
  if (CdObjVarGet(&targ, kVarLiteGroup, &group) != 0) return 1;
  JsOmName name{};
  OmNameProxy(&name, named.name, static_cast<int>(sizeof named.name));
  // The proxy names the record's own buffer: the unique name lands there.
  CdNameIsUnique4(group, 0, 0, 0, kNameSkipNone, &name);
  if (!JgCdVportCalls.liteAddNew) return DbErrLog(kDbErrNoService, "CdAddLite: CdLiteAddNew");
  if (JgCdVportCalls.liteAddNew(&named, lite) != 0) return 1;
  return CdTargAddTo(lite, -1) != 0 ? 1 : 0;
}

}  // namespace

int CdAddLite(const JsCdLite* rec) {
  try {
    if (!rec) return DbErrLog(kDbErrNullArg, "CdAddLite");
    if (CdTargActivate() != 0) return 1;
    UndoMark();
    JsObjHandle lite{-1, nullptr, 0};
    const bool editing = JgCdVportCalls.liteTargCheck && JgCdVportCalls.liteTargCheck(&lite) == 1;
    if (editing ? Update(&lite, rec) != 0 : AddNew(rec, &lite) != 0) return 1;
    CdDraw(&lite);
    JgCdLitesChanged = 1;
    JgCdLiteEditIdx = 0;
    if (CdTargLiteAct() != 0) return 1;
    UndoMark();
    return 0;
  } catch (...) {
    return DbErrCaught("CdAddLite");
  }
}
