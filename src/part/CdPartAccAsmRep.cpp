// The assembly representations of a part: layer objects (class 67) in its
// group idxAsmReps, listed, found by name, named and added.
#include "access/CdObjVar.h"
#include "part/CdLyr.h"
#include "part/CdLayerNew.h"
#include "part/CdLyrVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccInt.h"
#include "part/CdPartSlots.h"
#include "pick/CdLayer.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartAcc;
using PartState::ActiveBin;
using PartState::Loaded;

namespace {
// Takes a new layer away again with the description text and the group of
// further texts it holds (a layer's net reaches neither).
void DropLayer(JsObjHandle* rep) {
  // Both indices are copied out before the layer is deleted, because they are held in its record.
  // If the handle cannot be updated they stay -1 and just the layer goes.
  int desc = -1;
  int texts = -1;
  if (OmUpdHandle(rep) == 0) {
    const auto* r = static_cast<const JsCdLyr*>(rep->obj->record);
    desc = r->desc;
    texts = r->strGrp;
  }
  OmDocNetDel(JgOm, ActiveBin(), rep);
  if (desc >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), desc);
  if (texts >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), texts);
}
}  // namespace

int CdAsmRepGtList(JsObjHandle* part, int* count, int** array) {
  return ListOf(part, &JsCdPart::idxAsmReps, count, array, "CdAsmRepGtList");
}

int CdPartAsmRepInq(JsObjHandle* part, const char* name, int* index) {
  try {
    if (index) *index = -1;
    if (!name || !index) return DbErrLog(kDbErrNullArg, "CdPartAsmRepInq");
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    return FindNamed(l.p->idxAsmReps, kCdClsLayer, name, index);
  } catch (...) {
    return DbErrCaught("CdPartAsmRepInq");
  }
}

int CdPartGetRepNam(int index, char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdPartGetRepNam");
    // Emptied before the class check, so a caller that gets 1 for a non-layer finds an empty text.
    // The buffer must hold kCdPartLayerName bytes.
    name[0] = '\0';
    if (index < 1 || OmBinObjClassIdx(ActiveBin(), index) != kCdClsLayer) return 1;
    NameOf(index, name, kCdPartLayerName);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartGetRepNam");
  }
}

int CdPartAsmRepAdd(JsObjHandle* part, const char* name, const char* text, int value) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "CdPartAsmRepAdd");
    int found = -1;
    // The status and the index answer different questions: 1 means the part could not be searched
    // and ends the call, while 0 with found still -1 leads on to a new layer.
    if (CdPartAsmRepInq(part, name, &found) != 0) return 1;
    // Just the low eight bits are kept: 257 is stored as 1 and -1 as 255.
    const uint8_t flag = static_cast<uint8_t>(value);
    if (found >= 1) {
      JsObjHandle rep{found, nullptr, 0};
      // For an existing representation text is ignored; the flag byte alone is written.
      return CdObjVarSet(&rep, kCdVarLyrFlag, &flag) != 0 ? 1 : 0;
    }
    JsLyrInfo info{};
    // Runs before the three assignments below, which put the caller's name, text and flag over
    // whatever it filled in.
    if (CdLayerInit(&info, name, 0) != 0) return 1;
    JkStrCpy(info.name, name, sizeof(info.name));
    JkStrCpy(info.desc, text ? text : "", sizeof(info.desc));
    info.flag = flag;
    JsObjHandle rep{-1, nullptr, 0};
    if (CdLyrCreate(&info, &rep) != 0) return 1;
    // A layer that cannot join the group is taken away again.
    Loaded l;
    // r is null both when the part cannot be opened and when it cannot be touched, so one test
    // sends these failures and a failed group insertion to DropLayer.
    JsCdPart* r = Open(part, &l) == 0 ? PartState::Touch(&l.part) : nullptr;
    if (!r || OmDocGrpAddTo(JgOm, ActiveBin(), &l.part, &rep, &r->idxAsmReps) != 0) {
      DropLayer(&rep);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartAsmRepAdd");
  }
}
