// The drawing-document object: creation, default object names, the walk
// over its sheets, the name check, the upgrade and the message handlers.
#include "sheet/CdDwgDoc.h"

#include "sheet/CdDrawingMsg.h"

#include <cstdio>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdObjName.h"
#include "access/DbRevise.h"
#include "base/ApBase.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "display/CdDraw.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickName.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

namespace {

using R = JsCdDwgDoc;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClass = 2646;    // "Drawing document": the class line and name
constexpr int kMsgDefName = 265;   // the text of default names
constexpr int kErrNameKind = 81;   // a default-name kind not taken
constexpr int kErrNameInUse = 84;  // a sheet carries the name
constexpr int kNameBytes = 32;
constexpr int kAppDeactivated = 123;  // int(): told when a document stops being active

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, h->obj->bin, h); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "drawing document handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "drawing document handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("drawing document handler");
  }
}

// The document checked (class 91, whole record); false when it is not one.
bool IsDoc(JsObjHandle* h) {
  if (!h || OmBinObjClassErr(Bin(), h, kCdDwgDocClass) != 0) return false;
  return h->obj && h->obj->record && h->obj->size >= kSize;
}

int Size(JsObjHandle* h, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "drawing document method 0");
  *size = h && h->obj && h->obj->revision < kCdDwgDocRevision ? kCdDwgDocSizeRev0 : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtText(msg, Label(68), OmNameGet(&r.name));
  CdPrtText(msg, Label(52), JkTimeToAsc(static_cast<int>(r.modified)));
  CdPrtIdx(msg, Label(1428), r.sheets);
  CdPrtIdx(msg, Label(1428), r.placeholder);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (OmNameMap(msg->arg4, &r->name) != 0 || OmIdxMap(&r->sheets) != 0 || OmIdxMap(&r->placeholder) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Rec(h);
  if (const int st = OmNameMsg(&r->name, msg); st != 0) return st;
  const int sheets = r->sheets, ph = r->placeholder;
  if (sheets >= 1)
    if (const int st = OmNetMsgIdx(sheets, msg); st != 0) return st;
  return ph >= 1 ? OmNetMsgIdx(ph, msg) : 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "drawing document method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

// Method 27: arg1 the variable number (negative reads), arg2 the value.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* arg = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "drawing document method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  if (n != kCdDwgDocVarActive && n != kCdDwgDocVarText) {
    *code = 0;
    return 0;
  }
  if (!arg) return DbErrLog(kDbErrNullArg, "drawing document method 27");
  if (n == kCdDwgDocVarActive) {
    if (read) {
      *static_cast<uint8_t*>(arg) = Rec(h)->active;
      return 0;
    }
    const uint8_t v = *static_cast<const uint8_t*>(arg);
    if (v == Rec(h)->active) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->active = v;
    return 0;
  }
  if (read) {
    JkStrCpy(static_cast<char*>(arg), DbFieldText(Rec(h)->text).c_str(), kCdDwgDocTextBytes);
    return 0;
  }
  char v[kCdDwgDocTextBytes] = {};
  JkStrCpy(v, static_cast<const char*>(arg), sizeof(v));
  if (std::memcmp(v, Rec(h)->text, sizeof(v)) == 0) return 0;
  if (Touch(h) != 0) return 1;
  std::memcpy(Rec(h)->text, v, sizeof(v));
  return 0;
}

// Method 32: a non-empty name in arg2 is the new name (a failed touch: 1,
// the name unchanged); an empty one receives the document's name.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!name) return DbErrLog(kDbErrNullArg, "drawing document method 32");
  if (OmNameEmpty(name)) return OmNameSet(name, OmNameGet(&Rec(h)->name));
  if (Touch(h) != 0) return 1;
  const std::string text = OmNameGet(name);
  return OmNameModify(JgOm, h->obj->bin, &Rec(h)->name, text.c_str()) != 0 ? 1 : 0;
}

// Method 51: arg1 the answer; with the query word (arg2) set 0, else 1 when
// the document was changed after it was made.
int IsMod(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, "drawing document method 51");
  *out = msg->arg2 ? 0 : (Rec(h)->modified > Rec(h)->created ? 1 : 0);
  return 0;
}

// Methods 52 and 58 (the modification or the creation time): with the
// query word (arg2) set, the time into the word arg1 names (52 with the
// message's flag raises the given value to it); else the document is
// touched and the time set to now.
template <uint32_t R::*Field>
int Stamp(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg2) {
    auto* out = reinterpret_cast<int32_t*>(msg->arg1);
    if (!out) return DbErrLog(kDbErrNullArg, "drawing document time");
    const auto t = static_cast<int32_t>(Rec(h)->*Field);
    if (Field == &R::modified && msg->flag) {
      if (t > *out) *out = t;
    } else {
      *out = t;
    }
    return 0;
  }
  if (Touch(h) != 0) return 1;
  Rec(h)->*Field = static_cast<uint32_t>(JkTime());
  return 0;
}

// Method 88: arg1 a new setting byte (stored when it differs), arg2 an
// output for it.
int Setting(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* v = reinterpret_cast<const uint8_t*>(msg->arg1); v && *v != Rec(h)->setting) {
    if (Touch(h) != 0) return 1;
    Rec(h)->setting = *v;
  }
  if (auto* out = reinterpret_cast<uint8_t*>(msg->arg2)) *out = Rec(h)->setting;
  return 0;
}

// Method 16, the rename pass: arg1 the rename context. The document named
// with the old name takes the new one (unless only counted) and the count
// moves on; with the message's flag the sheets get the message too.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<JsCdPartRename*>(msg->arg1);
  if (!c) return DbErrLog(kDbErrNullArg, "drawing document method 16");
  R* r = Rec(h);
  if (OmNameUpdate(h->obj->bin, &r->name) == 0 && c->oldName[0] &&
      JkStrcmp(OmNameGet(&r->name), DbFieldText(c->oldName).c_str()) == 0) {
    if (!c->countOnly) {
      const std::string old = DbFieldText(c->oldName).c_str(), fresh = DbFieldText(c->newName).c_str();
      if (Touch(h) != 0 || OmNameModify(JgOm, h->obj->bin, &Rec(h)->name, fresh.c_str()) != 0) return 1;
      OmRootMod(old.c_str(), fresh.c_str());
    }
    ++c->hits;
  }
  const int sheets = Rec(h)->sheets;
  if (msg->flag && sheets >= 1 && OmDocGrpMsgIdx(JgOm, h->obj->bin, sheets, msg) != 0) return 1;
  return 0;
}

// Method 34: arg1 non-zero deactivates (arg5 non-zero keeps the active
// flag; the host told through its function 123), else activates and
// redraws. The bin's modified word is put back on every path.
int Activate(JsObjHandle* h, JsObjMsg* msg) {
  JsObjBin* bin = h->obj->bin;
  const int32_t saved = bin ? bin->modified : 0;
  struct Keep {
    JsObjBin* b;
    int32_t w;
    ~Keep() {
      if (b) b->modified = w;
    }
  } keep{bin, saved};
  if (Touch(h) != 0) return 1;
  if (msg->arg1) {
    if (msg->arg5 == 0) Rec(h)->active = 0;
    if (auto* told = Halvern::Tarvo::Ap::Base::instance()->functionAs<int()>(kAppDeactivated)) told();
    return 0;
  }
  Rec(h)->active = 1;
  CdDispRedraw();
  return 0;
}

// Method 86, the path traversal: the document pushed on the walk's path,
// the callbacks before and (when given) after its sheets.
int PathTrav(JsObjHandle* h, JsObjMsg* msg) {
  const int32_t sheets = Rec(h)->sheets;
  return CdContainerPathTrav(h, msg, &sheets, 1, 0);
}

// Method 40, the pick pass: arg1 the pick record. Nothing unless the class
// filter takes documents. The return-at-once word is read and cleared; the
// document goes on the path unless it or the no-push byte says otherwise
// (a full path takes no push, and then no pop). The name check first, then
// the sheets under filter byte 1: their hit is answered at once, after the
// pop when the pick counters decide, else by the owner callback.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  constexpr int kHit = 99999, kTableTrav = 1, kTablePick = 2, kFiltAny = 1;
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "drawing document method 40");
  const uint8_t* filt = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  if (!filt || !filt[kCdDwgDocClass]) return 0;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  const bool atOnce = rec->retAtOnce != 0;
  rec->retAtOnce = 0;
  bool pushed = false;
  if (!atOnce && !rec->noPush)
    pushed = CdPickPathPut(rec, h->idx, dv ? dv->pickCount[0] : 0, dv ? dv->pickCount[1] : 0, false);
  else
    rec->noPush = 0;
  const uint8_t* pickable = rec->classTables[kTablePick];
  if (pushed && pickable && pickable[kCdDwgDocClass] && rec->ftrDepth < 0 && !Rec(h)->active)
    rec->ftrDepth = rec->path.count - 1;
  const auto pop = [&]() {
    if (pushed) CdPickPathTake(rec);
    pushed = false;
  };
  int st = CdPickNameChk(h, msg);
  const int sheets = Rec(h)->sheets;
  if (st == 0 && filt[kFiltAny] && sheets >= 1) {
    st = OmDocGrpMsgIdx(JgOm, h->obj->bin, sheets, msg);
    if (st == kHit && !atOnce) {
      if (rec->cntCheck && dv && (dv->pickMode == 1 || dv->pickMode == 2)) {
        pop();
        return kHit;
      }
      st = rec->test ? rec->test(h, msg) : 0;
    }
  }
  if (!atOnce) pop();
  return st;
}

}  // namespace

int CdDwgCreate(const char* name, JsObjHandle* handle) {
  if (handle) *handle = JsObjHandle{-1, nullptr, 0};
  if (!name || !handle) return DbErrLog(kDbErrNullArg, "CdDwgCreate");
  try {
    R r{};
    if (OmNameCreate(JgOm, Bin(), &r.name, name) != 0) return 1;
    r.created = r.modified = static_cast<uint32_t>(JkTime());
    r.sheets = -1;
    r.placeholder = -1;
    if (OmDocNullCreate(JgOm, Bin(), 0, 0, &r.placeholder) != 0) {
      OmNameDel(&r.name);
      return 1;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(static_cast<uint16_t>(kCdDwgDocClass), kCdDwgDocRevision);
    int idx = -1;
    if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0) {
      OmDocObjDelIdx(JgOm, Bin(), r.placeholder);
      OmNameDel(&r.name);
      return 1;
    }
    handle->idx = idx;
    return OmUpdHandle(handle) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDwgCreate");
  }
}

int CdDwgObjName(JsObjHandle* document, int kind, char* text) {
  if (!document || !text) return DbErrLog(kDbErrNullArg, "CdDwgObjName");
  if (kind != kCdDwgNameKind300 && kind != kCdDwgNameKind10) {
    JkErrLogNum(JkDbErrID(), kErrNameKind, "", 0);
    return 1;
  }
  if (OmDocObjChkAndTouch(JgOm, Bin(), document, kCdDwgDocClass) != 0) return 1;
  if (!document->obj->record || document->obj->size < kSize)
    return DbErrLog(kDbErrBadArg, "CdDwgObjName: short record");
  R* r = Rec(document);
  std::snprintf(text, kNameBytes, "%s%d", Label(kMsgDefName), r->nameCount);
  ++r->nameCount;
  return 0;
}

int CdDwgTravSheet(JsObjHandle* document, JsObjMsg* traversal) {
  if (!traversal) return DbErrLog(kDbErrNullArg, "CdDwgTravSheet");
  if (!IsDoc(document)) return 1;
  const int sheets = Rec(document)->sheets;
  return sheets >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), sheets, traversal) : 0;
}

int CdDwgCheckName(JsObjHandle* object, JsObjMsg* traversal) {
  auto* find = traversal ? reinterpret_cast<JsDwgNameFind*>(traversal->arg1) : nullptr;
  if (!object || !find || !find->name) return DbErrLog(kDbErrNullArg, "CdDwgCheckName");
  JsOmName name;
  if (CdObjGetName(object, &name) == 0 && JkStrcmp(OmNameGet(&name), find->name) == 0) find->found = 1;
  return 0;
}

int CdDwgNameInUse(JsObjHandle* document, JsObjHandle* object) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdDwgNameInUse");
  JsOmName name;
  if (CdObjGetName(object, &name) != 0) return 1;
  const std::string text = OmNameGet(&name);
  JsDwgNameFind find{text.c_str(), 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&find);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdDwgCheckName);
  if (CdDwgTravSheet(document, &m) != 0) return 1;
  if (!find.found) return 0;
  CdErrStr(kErrNameInUse, text.c_str());
  return 1;
}

int CdDwgRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdDwgRevise");
  if (head->revision >= kCdDwgDocRevision) return 0;
  try {
    void* out = nullptr;
    if (DbReviseBegin(head, kCdDwgDocSizeRev0, kSize, &out) != 0) return 1;
    return DbReviseEnd(head, kCdDwgDocSizeRev0, out, kSize, kCdDwgDocRevision);
  } catch (...) {
    return DbErrCaught("CdDwgRevise");
  }
}

void CdDwgClassSetup() {
  constexpr int c = kCdDwgDocClass;
  OmReviseSet(c, CdDwgRevise, kCdDwgDocRevision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodIsMod, Guarded<IsMod>);
  OmMethodSet(c, kOmMethodLastMod, Guarded<Stamp<&R::modified>>);
  OmMethodSet(c, kOmMethodStartMod, Guarded<Stamp<&R::created>>);
  OmMethodSet(c, kOmMethodLockEdit, Guarded<Setting>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<Rename>);
  OmMethodSet(c, kOmMethodActive, Guarded<Activate>);
  OmMethodSet(c, kOmMethodVisit, Guarded<PathTrav>);
  OmMethodSet(c, kOmMethodFindName, Guarded<Pick>);
}
