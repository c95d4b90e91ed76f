// The value, link and flag operations of a dimension.
#include "annotobj/CdDimVal.h"

#include <cstring>
#include <string>
#include <vector>

#include "annot/JsCdDim.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDatInt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "access/CdErr.h"
#include "access/CdMsg.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "access/CdUid.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "feature/CdEq.h"
#include "feature/CdFtr.h"
#include "feature/CdVar.h"
#include "om/OmBin.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdObjFindName.h"
#include "settings/CdExprEval.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kMsgClassName = 177;                              // the class name of a dimension
constexpr int kMsgNoEqVal = 311;                                // the equation of the name gives no value (name)
constexpr int kLblOwn = -77;                                    // a label of the dimension itself
constexpr int kLblFtr = -140;                                   // a label of a feature's parameter
constexpr int kLblKind = -16;                                   // the label's second word
constexpr int kPrecDefault = 4;                                 // the precision answered on a wrong class
// 110 counts from the start of the record; taking off the offset of colPrec makes it an index into
// that array. The subtraction is unsigned, so colPrec must not start beyond 110.
constexpr size_t kPrecByte = 110 - offsetof(JsCdDim, colPrec);  // the precision among the attribute bytes

// The dimension's name, terminated (the record's need not be).
std::string NameOf(const JsCdDim& r) { return std::string(r.name, strnlen(r.name, sizeof r.name)); }

// The active bin is asked for anew at each call, so after OmBinSetActive the same index is looked
// up in another bin. CdDimGetExp relies on this.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The class check has to come first, because callers such as Datums pass a handle whose obj is
// still null and obj is read right after it. A record shorter than JsCdDim is refused, so that no
// field is read past its end.
JsCdDim* Open(JsObjHandle* dim) {
  if (!dim || OmBinObjCheck(Bin(), dim, kCdClsDim) != 0 || !dim->obj->record ||
      dim->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return nullptr;
  return static_cast<JsCdDim*>(dim->obj->record);
}
// The record is opened again after the touch and only that second pointer is handed out, so no
// setter writes through a pointer taken before the touch.
JsCdDim* Touched(JsObjHandle* dim) {
  if (!Open(dim) || OmDocObjTouch(JgOm, Bin(), dim) != 0) return nullptr;
  return Open(dim);
}
// f runs only on a touched record; on a wrong class or a refused touch nothing is written and the
// result is 1.
template <class F>
int Set(JsObjHandle* dim, F f) {
  JsCdDim* r = Touched(dim);
  if (!r) return 1;
  f(r);
  return 0;
}

bool Datums(int dim, std::vector<int>* out) {
  JsObjHandle h{dim, nullptr, 0};
  const JsCdDim* r = Open(&h);
  return r && DatInt::DatGroupMembers(Bin(), r->datGrp, out);
}

}  // namespace

// Type 50 gives an angle and -7 a plain number, while 61 or an unknown type falls through to a
// length. CdDimGetVal depends on this for its unit conversion, and CdDimModTpl for its command.
int CdDimTypeNumClass(int type) {
  if ((type >= 48 && type <= 60) || type == 74 || type == -3 || type == -6 || type == -9) return kCdDimNumAngle;
  if (type == -1 || type == -7) return kCdDimNumPlain;
  return kCdDimNumLength;
}

int CdDimSetVal(JsObjHandle* dim, int index, double value) {
  if (index < 0 || index > 1) return 1;
  JsCdDim* r = Touched(dim);
  if (!r) return 1;
  // The record is written before the datum, so a result of 1 from the datum call can leave the new
  // value already in the record. Index 1 changes only the datum side.
  if (index == 0) r->value = value;
  double v = value;
  return CdDatDimVal(r->datGrp, 1, index, &v) != 0 ? 1 : 0;
}

int CdDimGetVal(JsObjHandle* dim, int index, double* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdDimGetVal");
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  // Without a group the index is not looked at: any index gets the stored value.
  if (r->datGrp >= 1) return CdDatDimVal(r->datGrp, 0, index, value) != 0 ? 1 : 0;
  // Only lengths are converted: 50.8 stored with a factor of 25.4 is answered as 2.0. A factor of
  // zero or less leaves the value undivided.
  const bool length = CdDimTypeNumClass(r->type) == kCdDimNumLength;
  *value = length && JgCfLin.factor > 0.0 ? r->value / JgCfLin.factor : r->value;
  return 0;
}

int CdDimNumClass(JsObjHandle* dim, int* cls) {
  if (!cls) return DbErrLog(kDbErrNullArg, "CdDimNumClass");
  const JsCdDim* r = Open(dim);
  *cls = r ? CdDimTypeNumClass(r->type) : kCdDimNumLength;
  // A wrong class is no error here: the caller gets the length class and 0.
  return 0;
}

int CdDimModTpl(JsObjHandle* dim, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdDimModTpl");
  name[0] = '\0';
  if (!dim) return 1;
  // The check is made here as well as in Open because Open gives back only a null pointer, and the
  // caller is to receive the status itself.
  const int st = OmBinObjCheck(Bin(), dim, kCdClsDim);
  if (st != 0) return st;
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  // This stays the name for length types that have no command of their own; the last branch below
  // falls back to it.
  const char* n = "DmGetDst";
  switch (CdDimTypeNumClass(r->type)) {
    case kCdDimNumAngle: n = r->type == -9 ? "CdRotateMod" : "DmGetAng"; break;
    case kCdDimNumPlain: n = r->type == -7 ? "CdScaleMod" : "DmGetNum"; break;
    default: n = r->type == -13 ? "CdFacePntOffMod" : r->type == -11 ? "CdChamMod" : r->type == -4 ? "CdRadMod" : n;
  }
  // strncpy writes no terminator when the source fills all 31 characters, hence the explicit one
  // in the last place. The caller's buffer must hold 32.
  std::strncpy(name, n, 31);
  name[31] = '\0';
  return 0;
}

int CdDimGetType(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  // -1 is also a real type, one of the plain numbers, so this answer alone does not prove a wrong
  // class.
  return r ? r->type : -1;
}

int CdDimGetFirstDat(int dim) {
  std::vector<int> d;
  // An empty group gives -1 too, the same as a wrong class.
  return Datums(dim, &d) && !d.empty() ? d.front() : -1;
}

int CdDimGetNthDat(int dim, int position) {
  std::vector<int> d;
  if (!Datums(dim, &d) || position < 0 || position >= static_cast<int>(d.size())) return -1;
  return d[static_cast<size_t>(position)];
}

int CdDimGetDatCnt(int dim, int dat, int* position) {
  if (!position) return DbErrLog(kDbErrNullArg, "CdDimGetDatCnt");
  std::vector<int> d;
  if (!Datums(dim, &d)) return 1;
  // A datum listed twice gives its first position; when it is not found, *position is left as it
  // was.
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i] == dat) {
      *position = static_cast<int>(i);
      return 0;
    }
  return 1;
}

int CdDimInq2dXfer(JsObjHandle* dim, int* flag) {
  const JsCdDim* r = Open(dim);
  if (!r || !flag) return 1;
  *flag = r->no2d == 0 ? 1 : 0;
  return 0;
}

int CdDimSet2dXfer(JsObjHandle* dim, int flag) {
  // The record holds the opposite of the flag: flag 0 stores 1, and any other flag stores 0.
  return Set(dim, [&](JsCdDim* r) { r->no2d = flag == 0 ? 1 : 0; });
}

int CdDimGetWeakFlag(JsObjHandle* dim, int* weak) {
  const JsCdDim* r = Open(dim);
  if (!r || !weak) return 1;
  *weak = r->weak;
  return 0;
}

int CdDimGetStack(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->stack : -1;
}
int CdDimSetStack(JsObjHandle* dim, int stack) {
  // The index is stored unchecked; CdDimGetStackData tests later whether it names an index list.
  return Set(dim, [&](JsCdDim* r) { r->stack = stack; });
}
int CdDimGetAssocDimIdx(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->assocDim : -1;
}
int CdDimSetAssocDimIdx(JsObjHandle* dim, int index) {
  return Set(dim, [&](JsCdDim* r) { r->assocDim = index; });
}
int CdDimSetFtr2(JsObjHandle* dim, int value) {
  return Set(dim, [&](JsCdDim* r) { r->ftr2 = value; });
}
int CdDimBlankStIsAt(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->blank : 0;
}

int CdDimInqFtrFldVal(JsObjHandle* dim, int* host, int* ftr, int* number, double* value) {
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  if (host) *host = r->host;
  if (ftr) *ftr = r->ftr;
  if (number) *number = r->dimNum;
  // This is the value as stored in the record, neither converted to the current unit nor read from
  // the datums as CdDimGetVal does.
  if (value) *value = r->value;
  return 0;
}

int CdDimToNum(int dim) {
  JsObjHandle h{dim, nullptr, 0};
  const JsCdDim* r = Open(&h);
  if (!r) return -1;
  // The number is taken out of the record before the calls that follow, so the pointer is not
  // needed after them.
  const int number = r->dimNum;
  int ftr = -1;
  if (CdObjGetFtr(&h, &ftr) != 0 || ftr < 1) return -1;
  JsObjHandle f{ftr, nullptr, 0}, data{-1, nullptr, 0};
  if (CdObjGetData(&f, &data) != 0 || data.idx < 1) return -1;
  int num = -1;
  if (OmBinIdxListGet(Bin(), &data, number, &num) != 0 || num < 1) return -1;
  JsObjHandle n{num, nullptr, 0};
  // The entry is accepted only when its class is that of a number; the list alone does not vouch
  // for what it names.
  return OmBinObjClass(Bin(), &n) == kCdClsNumber ? num : -1;
}

int CdDimGetExp(JsObjHandle* dim, char* buf, int size) {
  if (!buf || size < 1) return 1;
  buf[0] = '\0';
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  const std::string name = NameOf(*r);
  if (name.empty() || r->host < 1) return 1;
  if (r->ftr >= 1 && r->dimNum > 0) {
    // An empty text counts as no expression. This branch answers 0 for a constant too; only the
    // equation branch below gives -1.
    return CdFtrInqNumStr(r->ftr, r->dimNum, buf, size) == 0 && buf[0] != '\0' ? 0 : 1;
  }
  JsObjHandle host{r->host, nullptr, 0};
  JsObjDoc* doc = JgOm;
  // The slot is remembered so that the active bin can be put back after the lookup.
  const int slot = doc->activeSlot;
  // A block's equations of the file being edited are looked up in the
  // target's own file.
  const bool inTarget = OmBinObjClass(Bin(), &host) == kCdClsBlock && slot == 0 && JgTargObj &&
                        JgTargObj->handle.idx >= 1 && doc->bins[kCdTargSlot];
  // The handle and the active bin must change together, since the target's index has meaning only
  // in its own bin.
  if (inTarget) {
    host = JsObjHandle{JgTargObj->handle.idx, nullptr, 0};
    OmBinSetActive(kCdTargSlot);
  }
  JsObjHandle eq{-1, nullptr, 0};
  int st = 1;
  {
    JkErrOffScope quiet;
    if (CdObjFindEq(&host, name.c_str(), &eq) == 0 && eq.idx >= 1 && CdEqGetExp(&eq, buf, size) == 0) st = 0;
  }
  // The bin goes back before the result is looked at, so that the failure return below also leaves
  // the caller's bin active.
  if (inTarget) OmBinSetActive(slot);
  if (st != 0) {
    // The failed lookup may have left something in the buffer, so it is emptied again.
    buf[0] = '\0';
    return 1;
  }
  // -1 is still a success: buf holds the expression, and the caller merely learns that it is
  // constant.
  return CdEvalIsConstant(buf) ? -1 : 0;
}

int CdDimGetFld(JsObjHandle* dim, int* field, int* number) {
  if (!dim || !field || !number) return DbErrLog(kDbErrNullArg, "CdDimGetFld");
  const int cls = OmBinObjClass(Bin(), dim);
  // A handle that names no object fails silently; only an existing object of another class is
  // reported below. In both cases the outputs are not written.
  if (cls <= 0) return 1;
  const JsCdDim* r = Open(dim);
  if (!r) {
    CdErrIntStr(kDbErrObjClassReport, cls, JkMsg(JkDbMsgID(), kMsgClassName));
    return 1;
  }
  *number = r->dimNum;
  *field = -1;
  if (r->ftr >= 1) {
    JsObjHandle f{r->ftr, nullptr, 0}, data{-1, nullptr, 0};
    // A failed lookup of the data object leaves *field at -1 and the call still succeeds.
    if (CdObjGetData(&f, &data) == 0) *field = data.idx;
  }
  return 0;
}

int CdDimGetStackData(JsObjHandle* dim, int* count, int** indices) {
  if (!count || !indices) return DbErrLog(kDbErrNullArg, "CdDimGetStackData");
  *count = 0;
  *indices = nullptr;
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  // Having no stack is a success with count 0 and a null array, unlike a stack link that names
  // something other than an index list.
  if (r->stack < 1) return 0;
  JsObjHandle s{r->stack, nullptr, 0};
  if (OmBinObjCheck(Bin(), &s, kCdClsIdxList) != 0) return 1;
  if (OmIdxListGetAll(&s, count, indices) != 0) {
    *count = 0;
    *indices = nullptr;
    return 1;
  }
  return 0;
}

int CdDimGetLbl(JsObjHandle* dim, int** words) {
  if (!words) return DbErrLog(kDbErrNullArg, "CdDimGetLbl");
  *words = nullptr;
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  const bool ftr = r->ftr >= 1 && r->dimNum >= 1;
  // The dimension's own identifier is the starting value; for a feature's parameter the feature's
  // identifier takes its place below.
  JsUid uid = r->uid;
  if (ftr) {
    JsObjHandle f{r->ftr, nullptr, 0};
    // This comes before the allocation, so a failure here has nothing to free.
    const int st = CdObjUid(&f, &uid);
    if (st != 0) return st;
  }
  int* w = nullptr;
  const int st = JkMemAlloc(kCdDimLblWords * sizeof(int), &w);
  if (st != 0 || !w) return st != 0 ? st : 1;
  // For dimension number 3 of a feature the words are -140, -16, the three identifier words, 3,
  // -1, 0. A dimension of its own has -77 first and -1 in place of the 3.
  const int label[kCdDimLblWords] = {ftr ? kLblFtr : kLblOwn, kLblKind, uid.id0, uid.id1, uid.seq,
                                     ftr ? r->dimNum : -1,    -1,       0};
  std::memcpy(w, label, sizeof label);
  *words = w;
  return 0;
}

int CdDimTravDrag(JsObjHandle* dim, JsObjMsg* msg) {
  const JsCdDim* r = Open(dim);
  if (!r || !msg) return 1;
  // A dimension without a group has nobody to pass the message to, which counts as success.
  return r->datGrp >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), r->datGrp, msg) : 0;
}

int CdDimModGlobal(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  if (!r) return 1;
  // For type -7, flags of 6 (binary 110) give a scale axis of 2 and set JgCdAtFlat to 1. For -4 or
  // -11, the same flags set JgCdFlltAtFlat to 1. Types without a case leave the globals as they
  // were.
  const int b = r->appFlags;
  switch (r->type) {
    case -4:
    case -11: JgCdFlltAtFlat = (b >> 1) & 1; break;
    case -7:
      JgCdScaleAxis = b & 3;
      JgCdAtFlat = (b >> 2) & 1;
      break;
    case -9: JgCdAtFlat = b; break;
    case -10: JgCdFlltAtFlat = b; break;
    default: break;
  }
  return 0;
}

int CdDimClrCache(JsObjHandle* dim) {
  return Set(dim, [](JsCdDim* r) { r->cache = 0; });
}

int CdDimGetFtrByType(JsObjHandle* dim, int* link) {
  if (!link) return DbErrLog(kDbErrNullArg, "CdDimGetFtrByType");
  const JsCdDim* r = Open(dim);
  if (!r) {
    *link = -1;
    return 1;
  }
  // Type -8 lies inside the range but uses the ordinary link: -7 and -9 answer ftr2, while -8 and
  // -12 answer ftr.
  const int t = r->type;
  *link = (t <= -4 && t >= -11 && t != -8) ? r->ftr2 : r->ftr;
  return 0;
}

int CdDimGetPrec(JsObjHandle* dim) {
  const JsCdDim* r = Open(dim);
  return r ? r->colPrec[kPrecByte] : kPrecDefault;
}

int CdDimEqValCb(JsObjHandle* h, JsObjMsg*) {
  if (!h || OmBinObjClass(Bin(), h) != kCdClsDim) return 0;
  std::string name;
  {
    int saved = 0;
    // The name is copied while the object is locked, and the lock is released before CdDimSetVal
    // touches the same dimension. The copy stays usable after the unlock.
    if (!Open(h) || OmBinObjLock(Bin(), h, &saved) != 0) return 0;
    name = NameOf(*Open(h));
    OmBinObjUnLock(Bin(), h, &saved);
  }
  if (name.empty()) return 0;
  JsObjHandle eq{-1, nullptr, 0};
  double v = 0.0;
  // The steps run in order and stop at the first failure, so the dimension is set only with a
  // value the equation really gave. A failure ends in the message and not in the return value.
  if (CdObjFindName(nullptr, name.c_str(), &eq) != 0 || eq.idx < 1 || CdEqGetVal(&eq, &v) != 0 ||
      CdDimSetVal(h, 0, v) != 0)
    CdMsgStr(kMsgNoEqVal, name.c_str());
  return 0;
}

int CdDimGrpEqVal(int group, uintptr_t ctx) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // ctx travels in arg1 and the callback in arg2; CdDimEqValCb itself does not read its message.
  m.arg1 = ctx;
  m.arg2 = reinterpret_cast<uintptr_t>(&CdDimEqValCb);
  return OmDocGrpMsgIdx(JgOm, Bin(), group, &m);
}
