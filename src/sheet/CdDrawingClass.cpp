// The drawing class (169): the stored size, the upgrade of revisions 0 to
// 3, the registration, and the handlers of the small messages: dump, remap,
// network, class name, index check, views and tables, name, owner, label
// search, limits, geometry, path traversal, views and dimensions.
#include <cstddef>
#include <cstring>
#include <string>

#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "access/DbRevise.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartMsg.h"
#include "settings/CdPrt.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/CdDrawingMsg.h"
#include "sheet/CdDrawingTrav.h"

namespace {

using R = JsDrawing;
// The current record size. Guarded refuses a smaller record, so a wrapped handler may read fields
// up to the end of R without checking its revision.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kViewClass = 87;     // the drawing-view class the active view names
constexpr int kLblDimsOnly = -77;  // a label search for dimensions only
constexpr int kViewDimAll = 1;     // message 96: views and dimensions

// Labels of the library's message file.
constexpr int kMsgClass = 3400;     // the class name and the class line
constexpr int kMsgName = 3401;      // the name, then the paper-size name, ...
constexpr int kMsgGroups = 3410;    // the groups, 3410 to 3425
constexpr int kMsgTemplate = 3426;  // the template name

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// Not checked for null, since Guarded has done that. Fetch the record again after Touch rather
// than keep a pointer across it, as the handlers here do.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

// A group index below 1 means no group and counts as success, so callers can pass unset fields
// such as -1 untested.
int Group(int group, JsObjMsg* msg) { return group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0; }

// Registered without Guarded: it must also answer for an object not upgraded yet, whose record
// Guarded would refuse as short.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "drawing method 0");
  *size = h->obj->revision < kCdDrawingRevision ? kCdDrawingOldSize : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy, so the values printed stay those of one moment.
  R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtText(msg, Label(kMsgName), OmNameGet(&r.name));
  CdPrtText(msg, Label(kMsgName + 1), DbFieldText(r.sizeName).c_str());
  CdPrtLine(msg, Label(kMsgName + 2));
  CdPrtVal(msg, Label(kMsgName + 3), r.paper[1]);  // both labels indented by two blanks
  CdPrtVal(msg, Label(kMsgName + 4), r.paper[3]);
  CdPrtVal(msg, Label(kMsgName + 5), r.scale);
  CdPrtInt3(msg, reinterpret_cast<const uint8_t*>(r.bg.c) + 2, Label(kMsgName + 6));
  CdPrtText(msg, Label(kMsgName + 7), DbFieldText(r.text).c_str());
  const int32_t groups[] = {r.geomGrp, r.dimGrp,     r.textGrp, r.hatchGrp, r.symGrp,
                            r.viewGrp, r.activeView, r.profGrp, r.extra,    r.placeholder};
  // k runs on through both loops: the first takes labels 3410 to 3419, the second 3420 to 3423. At
  // 14 it gives the tenth group its two labels, 3424 and 3425, right below the template's 3426. A
  // field added to either list shifts all labels after it.
  int k = 0;
  for (int32_t g : groups) CdPrtIdx(msg, Label(kMsgGroups + k++), g);
  for (int32_t g : {r.grp2d, r.eqnGrp, r.tblGrp, r.blockGrp}) CdPrtIdx(msg, Label(kMsgGroups + k++), g);
  CdPrtIdx2(msg, Label(kMsgGroups + k), Label(kMsgGroups + k + 1), r.tenthGrp);
  CdPrtText(msg, Label(kMsgTemplate), OmNameGet(&r.templ));
  CdPrtNewLine(msg);
  const int linked = h->obj->linkIdx;
  // The linked object gets the same message. An object linked to itself is left out, or the dump
  // would not end.
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (OmNameMap(msg->arg4, &r->name) != 0 || OmNameMap(msg->arg4, &r->templ) != 0) return 1;
  // Every index field of the record has to stand in this list or the next one; one left out would
  // keep its old number after a remap. The first failure ends the handler with the earlier fields
  // already mapped.
  for (int32_t* f :
       {&r->geomGrp, &r->dimGrp, &r->textGrp, &r->hatchGrp, &r->symGrp, &r->viewGrp, &r->activeView, &r->profGrp,
        &r->grp2d, &r->tenthGrp, &r->blockGrp, &r->borderGrp, &r->placeholder, &r->sheet, &r->extra})
    if (OmIdxMap(f) != 0) return 1;
  // These two are mapped only when positive; 0 or -1 stays as it is.
  for (int32_t* f : {&r->eqnGrp, &r->tblGrp})
    if (*f > 0 && OmIdxMap(f) != 0) return 1;
  // Only a positive answer of CdLblMap counts as failure.
  return CdLblMap(h, msg) > 0 ? 1 : 0;
}

// A name passes the message on only when it names an object: a page's own
// name and an empty template name name none, and are no failure.
int NameMsg(JsOmName* name, JsObjMsg* msg) {
  const char* text = OmNameGet(name);
  if (!text[0] || OmRootGetIdx(text) < 1) return 0;
  return OmNameMsg(name, msg);
}

// Works on a copy, since the receivers of the message could change the record during the walk. The
// active view and the owning sheet are not sent to, although Remap maps both. The first non-zero
// status ends the walk and is returned unchanged.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec(h);
  if (const int st = NameMsg(&r.name, msg); st != 0) return st;
  if (const int st = NameMsg(&r.templ, msg); st != 0) return st;
  for (int32_t g : {r.geomGrp, r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp, r.viewGrp, r.grp2d, r.eqnGrp, r.tblGrp,
                    r.tenthGrp, r.blockGrp, r.borderGrp, r.placeholder, r.profGrp, r.extra})
    if (const int st = OmNetMsgIdx(g, msg); st != 0) return st;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "drawing method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

// The repairs run on local copies, and the drawing is touched only when a value really changed, so
// a check that finds nothing does not mark it. A view that cannot be repaired is left as it was,
// while a text group that cannot be repaired fails the message.
int Check(JsObjHandle* h, JsObjMsg*) {
  int32_t view = Rec(h)->activeView;
  if (CdFixIdx(h, kViewClass, &view) == 0 && view != Rec(h)->activeView && Touch(h) == 0) Rec(h)->activeView = view;
  int32_t text = Rec(h)->textGrp;
  if (OmGrpFix(&text) != 0) return 1;
  if (text != Rec(h)->textGrp) {
    if (Touch(h) != 0) return 1;
    Rec(h)->textGrp = text;
  }
  return 0;
}

// Acts only when the message's flag is set. Views come before tables, and a failure in the views
// leaves the tables untold.
int ViewTbl(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->flag) return 0;
  const R r = *Rec(h);
  if (Group(r.viewGrp, msg) != 0) return 1;
  return Group(r.tblGrp, msg) != 0 ? 1 : 0;
}

// Message 32: a new name as text in arg1 (CdObjSetName), or a non-empty
// name in arg2, renames the drawing; an empty name in arg2 receives the
// drawing's name.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  const auto* text = reinterpret_cast<const char*>(msg->arg1);
  if (!name && !text) return DbErrLog(kDbErrNullArg, "drawing method 32");
  if (text || !OmNameEmpty(name)) {
    if (Touch(h) != 0) return 1;
    // Text in arg1 wins over a name in arg2. The string is an own copy, so it stays intact while
    // OmNameModify rewrites the record's name, even if the caller passed that very name.
    const std::string now = text ? text : OmNameGet(name);
    return OmNameModify(JgOm, Bin(), &Rec(h)->name, now.c_str()) != 0 ? 1 : 0;
  }
  // Refreshed first, so that the caller gets the current name and not the stored one.
  OmNameUpdate(Bin(), &Rec(h)->name);
  OmNameCpy(name, &Rec(h)->name);
  return 0;
}

// Answers the index only; the object pointer is null, so the caller has to resolve the handle
// before using it.
int SheetGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "drawing method 33");
  *out = JsObjHandle{Rec(h)->sheet, nullptr, 0};
  return 0;
}

int SheetSet(JsObjHandle* h, JsObjMsg* msg) {
  const auto* sheet = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!sheet) return DbErrLog(kDbErrNullArg, "drawing method 36");
  // Setting the same sheet again succeeds without touching the drawing.
  if (Rec(h)->sheet == sheet->idx) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->sheet = sheet->idx;
  return 0;
}

int gLblNesting = 0;  // a label search that comes back into a drawing

// The outermost call sends the search on to the groups. A drawing reached while that runs, this
// one or another, only compares its own label, which keeps the search from circling. Nest lowers
// the count on an early return and on an exception too.
int LblSrch(JsObjHandle* h, JsObjMsg* msg) {
  if (gLblNesting) return CdObjLblMatchLog(h, msg);
  const auto* search = reinterpret_cast<const JsLblSearch*>(msg->arg1);
  const R r = *Rec(h);
  struct Nest {
    Nest() { ++gLblNesting; }
    ~Nest() { --gLblNesting; }
  } nest;
  if (search && search->label && search->label[0] == kLblDimsOnly) return Group(r.dimGrp, msg);
  for (int32_t g : {r.geomGrp, r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp, r.profGrp})
    if (const int st = Group(g, msg); st != 0) return st;
  return 0;
}

int Limits(JsObjHandle* h, JsObjMsg* msg) { return CdContainerLimits(h, msg, offsetof(R, lim), Touch); }

int HasGeom(JsObjHandle* h, JsObjMsg* msg) { return CdContainerHasGeom(msg, Rec(h)->geomGrp); }

// Message 86: the drawing's views walked (a missing callback answers 0).
int PathTrav(JsObjHandle* h, JsObjMsg* msg) {
  const int32_t views = Rec(h)->viewGrp;
  return CdContainerPathTrav(h, msg, &views, 1, 0);
}

int ViewDim(JsObjHandle* h, JsObjMsg* msg) {
  // Another value of arg1 does nothing. The statuses of the two walks are dropped, so the answer
  // is 0 either way.
  if (msg->arg1 != kViewDimAll) return 0;
  Group(Rec(h)->viewGrp, msg);
  CdDrawingTravDim(h, msg);
  return 0;
}

// Wraps a handler as a plain function that can be registered: F runs only with a message and a
// record of full size, and an exception becomes an error status instead of leaving through the
// message dispatch.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "drawing handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "drawing handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("drawing handler");
  }
}

// The upgrade's moves of revision 0: the byte at 351 is new, the eight
// integers moved from 308 to 316.
void Relocate0(const uint8_t* old, uint8_t* out) {
  // Bytes 0 to 31, the old name text, are left to SetName. What is not copied stays zero from the
  // caller's memset: 308 to 315, which the shift frees, and 351. Old byte 351 lands at 352 and old
  // 718 at 719, so from 720 on both layouts agree again.
  std::memcpy(out + 32, old + 32, 308 - 32);
  std::memcpy(out + 316, old + 308, 32);
  std::memcpy(out + 348, old + 348, 3);
  std::memcpy(out + 352, old + 351, 719 - 351);
  std::memcpy(out + 720, old + 720, kCdDrawingOldSize - 720);
}

// The old text may fill all 32 bytes without an end, hence the 33rd zero byte. The name is blanked
// before it is set, because its place may hold copied bytes that are no valid name. It goes into
// the object's own bin, not the active one; an empty text leaves it blank and succeeds.
int SetName(JsOmObj* head, JsOmName* name, const uint8_t* text32) {
  char text[33] = {};
  std::memcpy(text, text32, 32);
  *name = JsOmName{};
  return text[0] ? OmNameModify(JgOm, head->bin, name, text) : 0;
}

}  // namespace

int CdContainerLimits(JsObjHandle* h, JsObjMsg* msg, size_t limOffset, int (*touch)(JsObjHandle*)) {
  // Computed at each use, so that after touch the address comes from the record as it is then.
  auto lim = [&] { return reinterpret_cast<double*>(static_cast<uint8_t*>(h->obj->record) + limOffset); };
  const auto* in = reinterpret_cast<const double*>(msg->arg1);
  if (in) {
    if (touch(h) != 0) return 1;
    std::memcpy(lim(), in, 4 * sizeof(double));
    return 0;
  }
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "container method 62");
  std::memcpy(out, lim(), 4 * sizeof(double));
  // The answer is six doubles: arg2 needs room for two more than the limits themselves.
  out[4] = out[5] = 0.0;
  return 0;
}

int CdContainerHasGeom(JsObjMsg* msg, int32_t geomGroup) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "container method 67");
  *out = OmBinGrpHasObj(Bin(), geomGroup);
  return 0;
}

// The object stands on the path while its members are walked, and Pop takes it off on every way
// out. From pre, 1 ends the walk without post, -1 skips the members but still calls post, and
// other answers go on. noCallback stands in for a missing pre as well, so with 1 the walk would
// end there.
int CdContainerPathTrav(JsObjHandle* h, JsObjMsg* msg, const int32_t* groups, int count, int noCallback) {
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  if (!walk) return DbErrLog(kDbErrNullArg, "container method 86");
  if (walk->path.count < 0 || walk->path.count >= kJsPickPathMax) return DbErrLog(kDbErrBadArg, "container method 86");
  const uint8_t descend = walk->descend;
  walk->path.ent[walk->path.count++] = h->idx;
  struct Pop {
    JsCdPartPickTrav* w;
    uint8_t descend;
    ~Pop() {
      --w->path.count;
      w->descend = descend;
    }
  } pop{walk, descend};
  JsObjHandle self{h->idx, nullptr, 0};
  const int st = walk->pre ? walk->pre(walk, &self) : noCallback;
  if (st == 1) return 1;
  // descend is read after pre, which may have cleared it to skip the members. Pop puts it back, so
  // the change does not reach the next object. A member's non-zero answer returns at once, without
  // post.
  if (walk->descend && st != -1)
    for (int k = 0; k < count; ++k)
      if (const int v = Group(groups[k], msg); v != 0) return v;
  return walk->post ? walk->post(walk, &self) : noCallback;
}

// Builds the new record beside the old one and swaps it in at the end, so a failure on the way
// leaves the object's record as it was.
int CdDrawingRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdDrawingRevise");
  const int rev = head->revision;
  if (rev >= kCdDrawingRevision) return 0;
  if (!head->record || head->size < kCdDrawingOldSize) return DbErrLog(kDbErrBadArg, "CdDrawingRevise: short record");
  try {
    int size = 0;
    void* rec = nullptr;
    if (OmLblRevise(head, kCdDrawingOldSize, kSize, &size, &rec) != 0 || !rec) return 1;
    std::memset(rec, 0, static_cast<size_t>(kSize));
    const auto* old = static_cast<const uint8_t*>(head->record);
    R* r = static_cast<R*>(rec);
    if (rev == 0) {
      Relocate0(old, static_cast<uint8_t*>(rec));
      if (SetName(head, &r->name, old) != 0 || SetName(head, &r->templ, old + 351) != 0) {
        // The new record is not attached to the object yet, so it has to be freed here.
        OmMemFree(kSize, &rec);
        return 1;
      }
      r->byte351 = 0;
    } else {
      std::memcpy(rec, old, kCdDrawingOldSize);
    }
    // Fields that came with a later revision get -1, no object, instead of the zero of the memset.
    // A revision 2 record, for example, keeps its active view and gets -1 in profGrp and extra.
    if (rev < 2) r->activeView = -1;
    if (rev < 3) r->profGrp = -1;
    r->extra = -1;
    DbReviseEnd(head, kCdDrawingOldSize, rec, kSize, kCdDrawingRevision);
    // Read from the object again, because DbReviseEnd has taken over the buffer that r points to.
    R* now = static_cast<R*>(head->record);
    for (JsOmName* n : {&now->name, &now->templ})
      if (!OmNameEmpty(n) && head->bin) OmNameUpdate(head->bin, n);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDrawingRevise");
  }
}

void CdDrawingClassSetup() {
  constexpr int c = kCdDrawingClass;
  OmReviseSet(c, CdDrawingRevise, kCdDrawingRevision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  // One handler serves all four display messages.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<CdDrawingDispMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<Check>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<ViewTbl>);
  OmMethodSet(c, kOmMethodPick, Guarded<CdDrawingPickMsg>);
  OmMethodSet(c, kOmMethodVar, Guarded<CdDrawingVarMsg>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<SheetGet>);
  OmMethodSet(c, kOmMethodActive, Guarded<CdDrawingActivateMsg>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SheetSet>);
  OmMethodSet(c, kOmMethodFindName, Guarded<CdDrawingPick2Msg>);
  OmMethodSet(c, kOmMethodLblMatch, Guarded<LblSrch>);
  OmMethodSet(c, kOmMethodLimits, Guarded<Limits>);
  OmMethodSet(c, kOmMethodHasGeom, Guarded<HasGeom>);
  OmMethodSet(c, kOmMethodGrpName, CdObjNameMatch);
  OmMethodSet(c, kOmMethodVisit, Guarded<PathTrav>);
  OmMethodSet(c, kOmMethodAddTo, Guarded<CdDrawingAddFmtMsg>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodClearDisp, Guarded<ViewDim>);
}
