// The searches of a part by name (an object of its assembly, a datum of
// its history) and its imported part-name object.
#include <cstring>
#include <memory>
#include <vector>

#include "access/CdObjName.h"
#include "access/CdPathAct.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartName.h"
#include "om/OmMsg.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "pick/CdObjFindName.h"
#include "access/CdPathName.h"
#include "pick/CdPickRec.h"

namespace {

using namespace Halvern::Tarvo::Db::PartState;

// The class tables a name search hands the pick traversal: [1] classes
// whose groups are walked, [2] classes whose objects are tested; every
// class is admitted to both.
constexpr int kTravTable = 1;
constexpr int kPickTable = 2;

// The path of the object the running search matched last (count -1 none).
thread_local JsPickPath tFound;

// The pick test of the search: the candidate's name already equals the
// sought one; CdPartNameMatchCb confirms it and the path to it is kept.
int NameTest(JsObjHandle* obj, void* msg) {
  const auto* rec = reinterpret_cast<const JsPickRec*>(static_cast<JsObjMsg*>(msg)->arg1);
  JsCdPartNameFind find{rec->wantName, -1};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&find);
  if (CdPartNameMatchCb(obj, &m) != kOmTravStop) return 0;
  tFound = rec->path;
  return kOmTravStop;
}

// The object's name equals text.
bool NameIs(int index, const char* text) {
  char buf[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, buf, sizeof(buf));
  JsObjHandle h{index, nullptr, 0};
  return CdObjInqName(&h, &n) == 0 && JkStrSame(OmNameGet(&n), text);
}

}  // namespace

int CdPartFindName(JsObjHandle* part, const char* name, const char* extra, int* path) {
  try {
    if (!part || part->idx < 1) return 0;
    if (!name || !path) return DbErrLog(kDbErrNullArg, "CdPartFindName");
    path[0] = -1;
    if (std::strlen(name) >= static_cast<size_t>(kCdPartFindNameMax)) return DbErrLog(kDbErrNameLong, name);
    const int classes = OmClassInqMax();
    std::vector<uint8_t> admit(static_cast<size_t>(classes > 0 ? classes : 1), 1);
    uint8_t* tables[3] = {nullptr, admit.data(), admit.data()};
    static_assert(kTravTable == 1 && kPickTable == 2, "the two tables of a pick record");
    auto rec = std::make_unique<JsPickRec>();
    rec->classTables = tables;
    rec->test = NameTest;
    rec->ftrDepth = -1;
    rec->entLevel = -1;
    JkStrCpy(rec->wantName, name, sizeof(rec->wantName));
    rec->path.count = 1;
    rec->path.ent[0] = -1;
    if (extra && extra[0] != '\0' && CdPathAddName(&rec->path.count, rec->path.ent, extra) != 0) return 1;
    if (CdPickPathAct(rec->path.count, rec->path.ent) != 0) return 1;
    tFound = JsPickPath{};
    tFound.count = -1;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodFindName);
    m.arg1 = reinterpret_cast<uintptr_t>(rec.get());
    if (OmDocObjMsg(JgOm, ActiveBin(), part, &m) == 1) return 1;
    path[0] = tFound.count;
    std::memcpy(path + 1, tFound.ent, sizeof(tFound.ent));
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartFindName");
  }
}

int CdPartSearchDtmByName(JsObjHandle* part, const char* name, int* out) {
  try {
    if (out) *out = -1;
    if (!name || !out) return DbErrLog(kDbErrNullArg, "CdPartSearchDtmByName");
    if (!RecErr(ActiveBin(), part)) return 1;
    Loaded l;
    if (Load(part, &l, true) != 0) return 0;
    const int hist = l.p->idxHist;
    int n = 0;
    int* members = nullptr;
    if (hist < 1 || OmDocGrpList(JgOm, ActiveBin(), hist, &n, &members) != 0) return 0;
    JsObjHandle ftr{-1, nullptr, 0};
    if (n > 0 && CdPartHasExplicitDataFtr(&l.part, &ftr) == 1 && ftr.idx == members[0]) {
      JsObjHandle found{-1, nullptr, 0};
      if (CdObjFindName(&ftr, name, &found) == 0 && found.idx > 0) *out = found.idx;
    } else {
      for (int k = 0; k < n && *out < 0; ++k)
        if (OmBinObjClassIdx(ActiveBin(), members[k]) == kCdClsDatum && NameIs(members[k], name)) *out = members[k];
    }
    JkMemFree(reinterpret_cast<void**>(&members));
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartSearchDtmByName");
  }
}

int CdPartGetKernelPName(JsObjHandle* part) {
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  return r && r->idxIopPname >= 1 ? r->idxIopPname : -1;
}

int CdPartClearIopPNm(JsObjHandle* part) {
  try {
    JsCdPart* r = RecErr(ActiveBin(), part);
    if (!r) return 1;
    if (r->idxIopPname < 1) return 0;
    if (!(r = Touch(part))) return 1;
    return OmDocNetDelIdx(JgOm, ActiveBin(), &r->idxIopPname, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartClearIopPNm");
  }
}
