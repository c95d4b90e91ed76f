// The view object (class 125): its making and reading, the upgrade of its
// older stored forms and its message handlers.
#include "view/CdView.h"

#include <cstring>

#include "access/DbRevise.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

namespace {

using R = JsCdView;
constexpr int kSize = static_cast<int>(sizeof(R));

// Labels of the library's message file.
constexpr int kMsgClass = 376;     // the class line and the class name
constexpr int kMsgName = 68;       // the name
constexpr int kMsgValue = 244;     // the value
constexpr int kMsgObject = 1428;   // the linked object
constexpr int kMsgExt0 = 961;      // the four extents, 961 to 964
constexpr int kMsgOptSet = 965;    // the third option byte set
constexpr int kMsgOptClear = 966;  // the third option byte clear

// Where revisions 0 and 1 kept what revision 2 keeps at 152 and after.
constexpr int kOldOptRev0 = 152;  // the option bytes of revision 0
constexpr int kOldOptRev1 = 156;  // the option bytes of revision 1
constexpr int kOldObjRev1 = 152;  // the linked object of revision 1

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, h->obj->bin, h); }

// Every handler runs on a whole record and lets no exception out.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdView handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdView handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdView handler");
  }
}

int Size(JsObjHandle* h, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdView method 0");
  *size = h && h->obj && h->obj->revision < kCdViewRevision ? kCdViewOldSize : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtText(msg, Label(kMsgName), DbFieldText(r.name).c_str());
  if (r.value != -1) CdPrtInt(msg, Label(kMsgValue), r.value);
  CdPrtIdx(msg, Label(kMsgObject), r.object);
  for (int i = 0; i < 4; ++i) CdPrtValUnit(msg, Label(kMsgExt0 + i), r.ext[i]);
  CdPrtLine(msg, Label(r.option[2] ? kMsgOptSet : kMsgOptClear));
  CdPrtMat(msg, &r.mat);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  return OmIdxMap(&Rec(h)->object) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int object = Rec(h)->object;
  return object >= 1 ? OmNetMsgIdx(object, msg) : 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdView method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

// Method 27: arg1 the variable number (negative reads), arg2 the value.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdView method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  void* arg = reinterpret_cast<void*>(msg->arg2);
  int32_t* word = n == kCdViewVarValue ? &Rec(h)->value : n == kCdViewVarObject ? &Rec(h)->object : nullptr;
  if (!word && n != kCdViewVarOption) {
    *code = 0;
    return 0;
  }
  if (!arg) return DbErrLog(kDbErrNullArg, "CdView method 27");
  if (!word) {
    uint8_t* byte = &Rec(h)->option[0];
    if (read) {
      *static_cast<uint8_t*>(arg) = *byte;
      return 0;
    }
    const uint8_t v = *static_cast<const uint8_t*>(arg);
    if (v == *byte) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->option[0] = v;
    return 0;
  }
  if (read) {
    *static_cast<int32_t*>(arg) = *word;
    return 0;
  }
  const int32_t v = *static_cast<const int32_t*>(arg);
  if (v == *word) return 0;
  if (Touch(h) != 0) return 1;
  *(n == kCdViewVarValue ? &Rec(h)->value : &Rec(h)->object) = v;
  return 0;
}

// Method 32: arg2 a name; a non-empty one is the view's new name, an empty
// one receives the view's name.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!name) return DbErrLog(kDbErrNullArg, "CdView method 32");
  if (!OmNameEmpty(name)) {
    if (Touch(h) != 0) return 1;
    JkStrCpy(Rec(h)->name, OmNameGet(name), kCdViewNameBytes);
    return 0;
  }
  // A name read from a file may fill the field without its end.
  return OmNameSet(name, DbFieldText(Rec(h)->name).c_str());
}

}  // namespace

int CdViewCreate(const char* name, const JsDview3* rec, int* index) {
  if (index) *index = -1;
  if (!name || !rec || !index) return DbErrLog(kDbErrNullArg, "CdViewCreate");
  try {
    R r{};
    JkStrCpy(r.name, name, sizeof(r.name));
    std::memcpy(r.option, rec->codes, sizeof(r.option));
    static_assert(
        offsetof(JsDview3, code8) - 8 == offsetof(JsMat3, ident) && offsetof(JsDview3, m) - 8 == offsetof(JsMat3, m),
        "the exchange record carries the matrix at byte 8");
    r.mat.ident = rec->code8;
    std::memcpy(r.mat.m, rec->m, sizeof(r.mat.m));
    std::memcpy(r.ext, rec->scalars, sizeof(r.ext));
    r.object = -1;
    r.value = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(static_cast<uint16_t>(kCdViewClass), kCdViewRevision);
    return OmDocObjAdd(JgOm, ActiveBin(), &head, index);
  } catch (...) {
    return DbErrCaught("CdViewCreate");
  }
}

int CdViewInq(JsObjHandle* view, char* name, JsDview3* rec) {
  if (!view || !name || !rec) return DbErrLog(kDbErrNullArg, "CdViewInq");
  if (OmBinObjClassErr(ActiveBin(), view, kCdViewClass) != 0) return 1;
  if (!view->obj || !view->obj->record || view->obj->size < kSize)
    return DbErrLog(kDbErrBadArg, "CdViewInq: short record");
  const R r = *Rec(view);
  JkStrCpy(name, DbFieldText(r.name).c_str(), kCdViewNameBytes);
  *rec = JsDview3{};
  std::memcpy(rec->codes, r.option, sizeof(rec->codes));
  rec->code8 = r.mat.ident;
  std::memcpy(rec->m, r.mat.m, sizeof(rec->m));
  std::memcpy(rec->scalars, r.ext, sizeof(rec->scalars));
  return 0;
}

int CdViewRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdViewRevise");
  const int rev = head->revision;
  if (rev >= kCdViewRevision) return 0;
  if (!head->record || head->size < kCdViewOldSize) return DbErrLog(kDbErrBadArg, "CdViewRevise: short record");
  try {
    uint8_t old[kCdViewOldSize];
    std::memcpy(old, head->record, sizeof(old));
    void* out = nullptr;
    if (DbReviseBegin(head, kCdViewOldSize, kSize, &out) != 0) return 1;
    auto* r = static_cast<R*>(out);
    // Name, matrix and extents lie where they lay; what follows moved.
    std::memcpy(r->option, old + (rev == 0 ? kOldOptRev0 : kOldOptRev1), sizeof(r->option));
    r->object = -1;
    if (rev == 1) std::memcpy(&r->object, old + kOldObjRev1, sizeof(r->object));
    r->value = -1;
    r->option[0] = 0;
    std::memset(r->reserved, 0, sizeof(r->reserved));
    return DbReviseEnd(head, kCdViewOldSize, out, kSize, kCdViewRevision);
  } catch (...) {
    return DbErrCaught("CdViewRevise");
  }
}

void CdViewClassSetup() {
  constexpr int c = kCdViewClass;
  OmReviseSet(c, CdViewRevise, kCdViewRevision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
}
