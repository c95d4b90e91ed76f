// The markup comment (class 453): creation, the text attributes handed to
// its markups, and the handlers of its messages, which act on its group of
// markups.
#include "annotobj/CdMarkupCmmt.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "access/CdTargPred.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/AnnotText.h"
#include "annotobj/CdMarkup.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "disp/DispPubVars.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;
namespace AnnotObj = Halvern::Tarvo::Db::AnnotObj;

namespace {

using R = JsCdMarkupCmmt;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsMarkupCmt;
constexpr int kHit = 99999;       // a pick callback's answer for a hit
constexpr uint8_t kHidden = 255;  // the display mode a box passes over
constexpr int kBoxModeAll = 4;    // the box mode that asks the markups always
constexpr int kGroupEntry = 1;    // the selectable table's entry that lets the pick into the group
// Room for the longest joined text of 1023 characters plus its closing zero, 1024 bytes in all.
constexpr int kFieldBuf = kCdMarkupCmmtFieldsMax + 1;
constexpr int kFieldCount = 3;
// Labels of the markup message table, and of the library's.
constexpr int kMsgClass = 52, kMsgText = 53, kMsgGroup = 55, kMsgField1 = 56;
constexpr int kMsgName = 68, kMsgLayer = 696;

// The handlers call this again after Touch and OmUpdHandle instead of keeping a pointer from
// before them, so that they work on the record the handle then names.
R* Of(JsObjHandle* h) { return Rec<R>(h); }
// No separate field: the result points into textAt, so a write through it changes the text
// attributes too. It needs color to blank to stay adjacent and in the order of JsWireAt.
JsWireAt* Wire(R* r) { return reinterpret_cast<JsWireAt*>(&r->textAt.color); }
uint8_t Mode(const R& r) { return static_cast<uint8_t>(r.textAt.blank); }
const char* Label(int n) { return JkMsg(JkFennickMsgID(), n); }

// The message to the whole markup group; 0 without one.
int ToGroup(const R& r, JsObjMsg* msg) { return r.group >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.group, msg) : 0; }

// ToGroup in the form of a handler, for the shared draw and attribute helpers to call back. It
// reads the group when it is called, not when it is handed over.
int PassGroup(JsObjHandle* h, JsObjMsg* msg) { return ToGroup(*Of(h), msg); }

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotDrawThrough(h, msg, *Wire(r), r->layer, PassGroup);
}

// The markups do the picking. The comment compares their answer and the pick counters with the
// state before, and reports itself when something was hit.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdMarkupCmmt method 25");
  const R r = *Of(h);
  if (AnnotMsg::AnnotPickSkips(Mode(r))) return 0;
  const uint8_t* table = rec->classTables ? rec->classTables[AnnotMsg::kAnnotPickTable] : nullptr;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // Must be read before the group is asked, since CounterHit below needs the earlier counts to
  // tell whether the markups added a pick.
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  // In these modes a markup's 99999 is not enough to report the comment, only the counters are.
  // With pickMode 0 an answer of 99999 reports it at once.
  const bool windowMode = pv->pickMode == 1 || pv->pickMode == 2;
  int st = 0;
  // Without a class table, or with a zero entry, the markups are not asked and st stays 0.
  if (table && table[kGroupEntry]) st = ToGroup(r, msg);
  const bool report = (st == kHit && !windowMode) || CounterHit(rec, pv, c0, c1);
  if (!report || !rec->test) return st;
  return AnnotMsg::AnnotReport(h, msg, rec);
}

int ClassNameC(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy, so the name refresh below changes what is printed and not the stored record.
  R r = *Of(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  OmNameUpdate(ActiveBin(), &r.name);
  CdPrtText(msg, DumpLabel(kMsgName), OmNameGet(&r.name));
  char* text = nullptr;
  if (AnnotObj::TextCopy(r.text, &text) == 0) CdPrtText(msg, Label(kMsgText), text ? text : "");
  // The pointer is used again for the three-field text, so the first copy has to be released here.
  JkMemFree(&text);
  CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  CdPrtIdx(msg, Label(kMsgGroup), r.group);
  if (AnnotObj::TextCopy(r.fields, &text) == 0 && text) {
    char fields[kFieldCount][256] = {};
    int n = 0;
    // A stored "a;b;c" prints a, b and c under labels 56, 57 and 58. A text that cannot be split
    // prints nothing, and the dump goes on.
    if (JkStrParse256(text, ";", kFieldCount, fields, &n) == 0)
      for (int k = 0; k < n && k < kFieldCount; ++k) CdPrtText(msg, Label(kMsgField1 + k), fields[k]);
  }
  JkMemFree(&text);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // The change is marked and the handle refreshed before any field is written. A later failure
  // returns 1 with the fields before it already mapped.
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (OmNameMap(msg->arg4, &Of(h)->name) != 0) return 1;
  if (OmIdxMap(&Of(h)->fields) != 0 || OmIdxMap(&Of(h)->group) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotNetLinks(msg, {Of(h)->fields, Of(h)->group}); }

int Check(JsObjHandle* h, JsObjMsg*) { return AnnotMsg::AnnotFixIdx(h, -1, {&Of(h)->fields, &Of(h)->group}); }

int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  // The sign of the key gives the direction and its size the variable: 502 sets the group, -502
  // reads it. Key 0 matches no case and ends as unknown.
  const int k = *key < 0 ? -*key : *key;
  const bool set = *key > 0;
  switch (k) {
    case kCdMarkupCmmtKeyFields: return AnnotMsg::AnnotVarText(h, offsetof(R, fields), set, value);
    case kCdMarkupCmmtKeyText: return AnnotMsg::AnnotVarText(h, offsetof(R, text), set, value);
    case kCdMarkupCmmtKeyWord: return AnnotMsg::AnnotVarField(h, set, &Of(h)->callerWord, sizeof(uint32_t), value);
    case kCdMarkupCmmtKeyGroup: return AnnotMsg::AnnotVarField(h, set, &Of(h)->group, sizeof(int32_t), value);
    default: return AnnotMsg::AnnotVarUnknown(key);
  }
}

// Method 31: the object of arg1 joins the markup group (made with it).
int AddTo(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdMarkupCmmt method 31");
  if (Touch(h) != 0) return 1;
  // The index travels in a local, and is written back only after the handle is refreshed. When
  // joining fails, the record keeps its old group.
  int32_t group = Of(h)->group;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), h, member, &group) != 0 || OmUpdHandle(h) != 0) return 1;
  Of(h)->group = group;
  return 0;
}

// Method 32: a name in arg1 renames the comment; without one the stored
// name is refreshed and copied into arg2.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  const auto* text = reinterpret_cast<const char*>(msg->arg1);
  if (text) {
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    // Renaming works on a copy that is stored last, so a failed OmNameModify leaves the record's
    // name field unwritten.
    JsOmName name = Of(h)->name;
    if (OmNameModify(JgOm, ActiveBin(), &name, text) != 0 || OmUpdHandle(h) != 0) return 1;
    Of(h)->name = name;
    return 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (OmNameUpdate(ActiveBin(), &Of(h)->name) != 0) return 1;
  return out && OmNameCpy(out, &Of(h)->name) != 0 ? 1 : 0;
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotGenAtThrough(h, msg, {Wire(r), &r->layer, &r->layer2}, PassGroup);
}

// Method 39: each markup regenerated, the group listed first since the
// markups delete themselves. The first failing markup's status.
int Regen(JsObjHandle* h, JsObjMsg* msg) {
  std::vector<int> markups;
  if (NonHeadMembers(Of(h)->group, &markups) != 0) return 1;
  int st = 0;
  // A failure does not stop the loop: statuses 0, 3 and 5 still send the message to all three
  // markups and return 3.
  for (int m : markups) {
    const int s = OmDocObjMsgIdx(JgOm, ActiveBin(), m, msg);
    if (st == 0) st = s;
  }
  return st;
}

int Blank(JsObjHandle* h, JsObjMsg* msg) { return ToGroup(*Of(h), msg); }

int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  const R& r = *Of(h);
  // A null mode counts as not 4. A hidden comment asked with mode 1 returns 0 and leaves the box
  // untouched, with mode 4 its markups are asked.
  if (Mode(r) == kHidden && (!mode || *mode != kBoxModeAll)) return 0;
  return ToGroup(r, msg);
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  // The comment's own part comes first, and the markups are not transformed when it fails.
  if (AnnotMsg::AnnotXformBegin(h, msg) != 0) return 1;
  return ToGroup(*Of(h), msg) != 0 ? 1 : 0;
}

// Loading refreshes the name of every comment.
int Revise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdMarkupCmmt revise");
  // Checked before the cast below, as a record under 228 bytes cannot be read as this struct.
  if (head->size < kSize) return DbErrLog(kDbErrBadArg, "CdMarkupCmmt revise: short record");
  return OmNameUpdate(head->bin ? head->bin : ActiveBin(), &static_cast<R*>(head->record)->name) != 0 ? 1 : 0;
}

}  // namespace

int CdMarkupCmmtCreate(const char* name, const char* field1, const char* field2, const char* field3, const char* text,
                       uint32_t callerWord, const JsCdTextAt* textAt, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdMarkupCmmtCreate");
  *out = JsObjHandle{};
  R r{};
  // Index -1 means none, so the cleanup below can tell a string that was never made from index 0
  // of the zeroed record.
  r.fields = r.group = r.text = -1;
  if (OmNameCreate(JgOm, ActiveBin(), &r.name, name ? name : "") != 0) return 1;
  // Whatever is made goes again when a later step fails.
  struct Undo {
    R* r;
    bool keep = false;
    // Runs on every return after the name is made. It reads the indices through r at that moment,
    // so strings made later than this object are covered as well.
    ~Undo() {
      if (keep) return;
      AnnotObj::TextPut(&r->fields, nullptr);
      AnnotObj::TextPut(&r->text, nullptr);
      OmNameDel(&r->name);
    }
  } undo{&r};
  r.callerWord = callerWord;
  if (field1 || field2 || field3) {
    char buf[kFieldBuf];
    // One given field is enough for both separators: only field2 "b" is stored as ";b;", which
    // keeps each field in its place.
    JkSprintf(buf, kFieldBuf, "%s;%s;%s", field1 ? field1 : "", field2 ? field2 : "", field3 ? field3 : "");
    if (OmStringCreate(buf, 0, &r.fields) != 0) return 1;
  }
  if (text && OmStringCreate(text, 0, &r.text) != 0) return 1;
  r.textAt = textAt ? *textAt : JgCdTextAt;
  // The comment starts shown even when the caller's attributes carry a hidden mode.
  r.textAt.blank = 0;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.dimTarget = CdTargDim();
  if (AddRecord(kCls, kCdMarkupCmmtRevision, &r, kSize, out) != 0) {
    *out = JsObjHandle{};
    return 1;
  }
  // Only now does the stored record own the name and strings. Set any earlier, a failed AddRecord
  // would leave them behind.
  undo.keep = true;
  return 0;
}

int CdMarkupCmmtGetAt(JsObjHandle* h, JsCdTextAt* at) {
  return AnnotMsg::AnnotTextAtGet(h, kCls, kSize, offsetof(R, textAt), at, "CdMarkupCmmtGetAt");
}

int CdMarkupCmmtSetAt(JsObjHandle* h, const JsCdTextAt* at) {
  if (AnnotMsg::AnnotTextAtSet(h, kCls, kSize, offsetof(R, textAt), at, "CdMarkupCmmtSetAt") != 0) return 1;
  const JsCdTextAt a = *at;
  const int group = Of(h)->group;
  // Without a group the comment's own attributes are already stored, and that is success.
  if (group < 1) return 0;
  int n = 0;
  int* list = nullptr;
  if (OmGrpListByClass(group, kCdClsMarkup, &n, &list) != 0) return 1;
  // A markup that refuses the attributes is passed over, the rest still get them and the result
  // stays 0.
  for (int k = 0; k < n; ++k) {
    JsObjHandle m{list[k], nullptr, 0};
    (void)CdMarkupSetAt(&m, &a);
  }
  JkMemFree(&list);
  return 0;
}

void CdMarkupCmmtClassSetup() {
  OmReviseSet(kCls, Revise, kCdMarkupCmmtRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  // The handlers wrapped in Guarded use the record without a check of their own, so a new one that
  // calls Of needs the same wrapping. ClassNameC goes in bare because it ignores its handle.
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameC);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodAddTo, Guarded<R, AddTo>);
  OmMethodSet(kCls, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodRegen, Guarded<R, Regen>);
  OmMethodSet(kCls, kOmMethodBlank, Guarded<R, Blank>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
}
