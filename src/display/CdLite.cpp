// The light object (class 118): record conversions to and from the
// display's light table, creation, the light walk that fills the table,
// the write-back of a modified light, the default lights and the handlers.
#include "display/CdLite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMat.h"
#include "access/CdNameNum.h"
#include "access/CdNameValid.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "access/DbRevise.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMatCore.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "display/CdDraw.h"
#include "display/DisplayHooks.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickName.h"
#include "settings/CdPrt.h"

// Keeps light objects and the display's light table in step. In one direction CdLiteLog takes the
// objects of a walk, writes lights that are on into the table at a running count, and passes
// components, parts, animations and plans on to other handlers, with gWalk holding the accumulated
// component frame. In the other, CdModLite turns default table entries into objects and stores the
// edited record. JgLiteIndex links the two: a positive value names the light being edited, which
// the walk leaves out, and zero or a negative value names a table entry by its absolute value.
int JgLiteIndex = 0;

namespace {

using Halvern::Tarvo::Db::ObjActiveBin;
using R = JsCdLite;

constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kLiteNameKind = 22;      // the generated-name kind of a light
constexpr int kVarLiteGroup = 190;     // the target's variable naming its lights' group
constexpr int kNameSkipNone = -777;    // no class is skipped in the uniqueness test
constexpr int kUndoLite = -16;         // the undo step of a light change
constexpr int kMsgClassName = 270;     // "Light"
constexpr int kNameMatchStop = -1;     // method 71: the search stops
constexpr uint8_t kOmInactive = 0x10;  // the object manager's inactive flag
constexpr int kTypeAmbient = 1;
constexpr int kTypePoint = 3;
constexpr int kTypeSpot = 4;
constexpr int kTypeEye = 5;
constexpr int kMsgFactor = 299;        // dump labels: the factor,
constexpr int kMsgSpotAngle = 300;     // the spot angle,
constexpr int kMsgSpotExponent = 301;  // the spot exponent
constexpr int kMsgAtten = 302;         // and the attenuation
constexpr int kApPlanLites = 213;      // the application's light walk of a plan

// CdLiteRevise copies an old record as the first bytes of a new one, so these two fields must keep
// their offsets and later fields belong behind them.
static_assert(offsetof(R, target) == kCdLiteSizeRev0 && offsetof(R, displayWord) == kCdLiteSizeRev1,
              "older light revisions are prefixes of the record");

YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }

const R* Of(JsObjHandle* h) {
  if (!h || OmBinObjClassErr(ObjActiveBin(), h, kCdLiteClass) != 0) return nullptr;
  // A shorter record, such as one of an older revision, is refused here, since reading it as the
  // full struct would run past its end.
  if (!h->obj || !h->obj->record || h->obj->size < kSize) return nullptr;
  return static_cast<const R*>(h->obj->record);
}

bool Blank(const char* name) {
  // The bound matters for a name that fills its field with no terminator. An empty name counts as
  // blank too.
  for (size_t i = 0; i < sizeof(R::name) && name[i]; ++i) {
    if (name[i] != ' ' && name[i] != '\t') return false;
  }
  return true;
}

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdLite method 0");
  // The answer follows the revision stored with the object, as a record not yet revised still has
  // its shorter length.
  const int rev = h->obj->revision;
  *size = rev == 0 ? kCdLiteSizeRev0 : rev == 1 ? kCdLiteSizeRev1 : kSize;
  return 0;
}

}  // namespace

// Lifts an older record to the current layout. The old bytes are laid over a fresh record, so
// fields that revision lacked keep their initial values, apart from the target, which revision 0
// gets computed. A record already at the current revision is left alone.
int CdLiteRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdLiteRevise");
  const int rev = head->revision;
  if (rev >= kCdLiteRevision) return 0;
  const int oldSize = rev == 0 ? kCdLiteSizeRev0 : kCdLiteSizeRev1;
  // Checked before the copy below, which reads oldSize bytes from the record.
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdLiteRevise: short record");
  void* out = nullptr;
  if (DbReviseBegin(head, oldSize, kSize, &out) != 0) return 1;
  R r{};
  std::memcpy(&r, head->record, static_cast<size_t>(oldSize));
  if (rev == 0) {
    // Position (1, 2, 3) with direction (0, 0, -1) gives the target (1, 2, 2).
    for (int i = 0; i < 3; ++i) r.target[i] = r.pos[i] + r.dir[i];
  }
  std::memcpy(out, &r, sizeof r);
  return DbReviseEnd(head, oldSize, out, kSize, kCdLiteRevision);
}

namespace {

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdLite method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

// The name ends in the record's field even when it fills it.
void NameOf(const R* r, char (&out)[sizeof(R::name) + 1]) {
  std::memcpy(out, r->name, sizeof r->name);
  out[sizeof r->name] = '\0';
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Of(h);
  if (!r || !msg) return 1;
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  char name[sizeof(R::name) + 1];
  NameOf(r, name);
  FILE* f = OmDumpFile(msg);
  std::fprintf(f, "  name \"%s\" type %d%s\n", name, r->type, r->off ? " off" : "");
  const bool point = r->type == kTypePoint, spot = r->type == kTypeSpot;
  // The factor is printed for types other than point and spot; those two show their attenuation
  // instead.
  if (!point && !spot) CdPrtVal(msg, Label(kMsgFactor), r->factor);
  if (spot) {
    CdPrtAng(msg, Label(kMsgSpotAngle), r->spotAngle);
    CdPrtVal(msg, Label(kMsgSpotExponent), r->spotExponent);
  }
  if (point || spot) {
    char atten[96];
    std::snprintf(atten, sizeof atten, "%g %g %g", r->atten[0], r->atten[1], r->atten[2]);
    CdPrtText(msg, Label(kMsgAtten), atten);
  }
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 32: a new name (arg1) is stored, cut to the field; else the name
// goes out through arg2.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (!Of(h) || !msg) return 1;
  if (auto* name = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    // The record is reached through the handle again after the touch, so the write does not rely
    // on a pointer taken before it.
    std::snprintf(static_cast<R*>(h->obj->record)->name, sizeof(R::name), "%s", name);
    return 0;
  }
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) {
    char name[sizeof(R::name) + 1];
    NameOf(static_cast<const R*>(h->obj->record), name);
    return OmNameSet(out, name) != 0 ? 1 : 0;
  }
  return 0;
}

// Method 71: the searched name (arg1) against the light's; a match writes
// the index into arg2 and stops the search.
int NameSearch(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Of(h);
  const char* want = msg ? reinterpret_cast<const char*>(msg->arg1) : nullptr;
  int* out = msg ? reinterpret_cast<int*>(msg->arg2) : nullptr;
  if (!r || !want || !out) return 1;
  char name[sizeof(R::name) + 1];
  NameOf(r, name);
  // The comparison is exact, case included; 0 lets the search go on.
  if (std::strcmp(name, want) != 0) return 0;
  *out = h->idx;
  return kNameMatchStop;
}

// Entries 1 to n of the display's table that have no light object yet get
// one. 1 when a light cannot be made (those made before stay).
int DefaultsToObjects(YeDispPubVars* pv) {
  // Default type 1 covers entries 1 and 2, type 2 covers 1 to 3, and for another type the loop
  // does not run. Entry 0 is not turned into an object here.
  const int last = JgLiteDefaultType == 1 ? 2 : JgLiteDefaultType == 2 ? 3 : 0;
  for (int i = 1; i <= last; ++i) {
    DiLight& e = pv->lights[i];
    // An entry that already names an object is left alone, so a repeated call makes no duplicates.
    if (e.objIdx >= 1) continue;
    // Set before the conversion, which derives the record's off flag from it; otherwise the new
    // light would be stored as off.
    e.on = 1;
    R r{};
    CdLiteCvtDisp2Cad(&e, &r);
    JsObjHandle h{-1, nullptr, 0};
    if (CdLiteMake(&r, &h) != 0) return 1;
    e.objIdx = h.idx;
  }
  return 0;
}

// The frame the light walk is inside: set while a component passes the walk
// on to its root, composed through nested components.
struct Walk {
  bool inComp = false;  // the walk is inside a component
  JsMat3 frame{};       // the frame of that component, in the walk's start frame
};
// Shared by the nested LogComp calls of one walk. Outside a component inComp is false and lights
// keep their stored place.
Walk gWalk;

// The light's position as a point and its direction as a direction, moved
// by frame; the target follows the position.
void Place(const JsMat3& frame, R* r) {
  double p[3];
  JkMat3Pnt(&frame, r->pos, p);
  double d[3];
  // The fourth column is left out, because a direction must not be shifted. A frame that only
  // moves by (10, 0, 0) takes position (1, 2, 3) to (11, 2, 3) and leaves direction (0, 0, -1), so
  // the target becomes (11, 2, 2).
  for (int i = 0; i < 3; ++i) d[i] = frame.m[i][0] * r->dir[0] + frame.m[i][1] * r->dir[1] + frame.m[i][2] * r->dir[2];
  for (int i = 0; i < 3; ++i) {
    r->pos[i] = p[i];
    r->dir[i] = d[i];
    r->target[i] = p[i] + d[i];
  }
}

int Descend(int (*fn)(JsObjHandle*, JsObjMsg*), const char* name, JsObjHandle* h, JsObjMsg* msg) {
  // A hook that is not installed is a logged error here, unlike the plan case in CdLiteLog, where
  // no function means 0 and the walk goes on.
  if (!fn) return DbErrLog(kDbErrNoService, name);
  return fn(h, msg);
}

// A shown component passes the walk to its root with its frame in force;
// the walk's frame is put back on every way out.
int LogComp(JsObjHandle* h, JsObjMsg* msg) {
  // The cast tests the top bit of the mode's low byte: 0x85 becomes -123 and the component is
  // skipped with its contents, while 0x05 stays positive and is walked.
  if (static_cast<int8_t>(CdObjMode(h)) < 0) return 0;
  if (!JgCdLiteCalls.compMsgLink) return DbErrLog(kDbErrNoService, "CdCompMsgLink");
  JsMat3 frame = JgIdentMat3;
  if (CdObjGetMat(h->idx, &frame) != 0) return 1;
  const Walk saved = gWalk;
  // A nested component's frame is relative to the one around it. The product has to end up in
  // frame, the second argument, as that is what comes into force next.
  if (saved.inComp) diMultMat(&saved.frame, &frame);
  gWalk = Walk{true, frame};
  int st = 1;
  try {
    st = JgCdLiteCalls.compMsgLink(0, h, msg);
  } catch (...) {
    // Without this a throw would leave the component's frame in force, and lights of later walks
    // would be misplaced.
    gWalk = saved;
    throw;
  }
  gWalk = saved;
  return st;
}

}  // namespace

void CdLiteCvt(const JsCdLite* rec, DiLight* entry) {
  if (!rec || !entry) return;
  *entry = DiLight{};
  entry->on = rec->off == 0 ? 1 : 0;
  entry->type = static_cast<uint8_t>(rec->type);
  std::memcpy(entry->rgb, rec->rgb, sizeof entry->rgb);
  entry->factor = rec->factor;
  entry->spotAngle = rec->spotAngle;
  entry->spotExponent = rec->spotExponent;
  std::memcpy(entry->atten, rec->atten, sizeof entry->atten);
  for (int i = 0; i < 3; ++i) {
    // The table holds floats, so a position loses precision here and does not come back exactly
    // through CdLiteCvtDisp2Cad.
    entry->pos[i] = static_cast<float>(rec->pos[i]);
    entry->dir[i] = static_cast<float>(rec->dir[i]);
  }
  entry->displayWord = rec->displayWord;
  // The record does not know its object; a caller that does sets the index after this call, as
  // CdLiteLog does.
  entry->objIdx = -1;
}

// The table entry has no name, so the record's stays blank and CdLiteMake generates one. The
// target is computed as position plus direction, and the entry's object index is not carried over.
void CdLiteCvtDisp2Cad(const DiLight* entry, JsCdLite* rec) {
  if (!rec || !entry) return;
  *rec = JsCdLite{};
  rec->off = entry->on == 0 ? 1 : 0;
  rec->type = entry->type;
  std::memcpy(rec->rgb, entry->rgb, sizeof rec->rgb);
  rec->factor = entry->factor;
  rec->spotAngle = entry->spotAngle;
  rec->spotExponent = entry->spotExponent;
  std::memcpy(rec->atten, entry->atten, sizeof rec->atten);
  for (int i = 0; i < 3; ++i) {
    rec->pos[i] = entry->pos[i];
    rec->dir[i] = entry->dir[i];
    rec->target[i] = rec->pos[i] + rec->dir[i];
  }
  rec->displayWord = entry->displayWord;
}

int CdLiteInq(JsObjHandle* h, JsCdLite* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdLiteInq");
  const R* r = Of(h);
  if (!r) return 1;
  *rec = *r;
  return 0;
}

int CdLiteAddNew(const JsCdLite* rec, JsObjHandle* h) {
  if (!rec || !h) return DbErrLog(kDbErrNullArg, "CdLiteAddNew");
  if (!JgOm || !JgOm->activeBin) return 1;
  // The caller's record is const and the add head is given a writable one, so a local copy is
  // passed.
  R copy = *rec;
  JsOmAddHead head{};
  head.record = &copy;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdLiteClass), static_cast<uint8_t>(kCdLiteRevision));
  *h = JsObjHandle{-1, nullptr, 0};
  if (OmDocObjAdd(JgOm, JgOm->activeBin, &head, h) != 0) return 1;
  // An add that reports success but yields no valid index still counts as failure.
  return h->idx >= 1 ? 0 : 1;
}

int CdLiteMake(const JsCdLite* rec, JsObjHandle* h) {
  if (!rec || !h) return DbErrLog(kDbErrNullArg, "CdLiteMake");
  try {
    R named = *rec;
    // Ends the name before the calls below read it as a string; a name that fills the field loses
    // its last character.
    named.name[sizeof named.name - 1] = '\0';
    if (Blank(named.name)) {
      named.name[0] = '\0';
      if (CdTargObjName(kLiteNameKind, named.name) != 0 || named.name[0] == '\0') return 1;
    } else if (CdNameIsOkUtil(named.name, static_cast<int>(sizeof named.name), 1) != 1) {
      return 1;
    }
    if (!JgTargObj) return 1;
    JsObjHandle targ = JgTargObj->handle;
    int32_t group = 0;
    // The variable names the group in which the new light's name has to be unique, so it is read
    // before that test.
    if (CdObjVarGet(&targ, kVarLiteGroup, &group) != 0) return 1;
    JsOmName name{};
    OmNameProxy(&name, named.name, static_cast<int>(sizeof named.name));
    // The proxy names the record's own buffer: the unique name lands there.
    CdNameIsUnique4(group, 0, 0, 0, kNameSkipNone, &name);
    if (CdLiteAddNew(&named, h) != 0) return 1;
    return CdTargAddTo(h, -1) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdLiteMake");
  }
}

// Answers 1 only for an active light in the target slot's bin while the target has a light group.
// Otherwise the answer is 0 with nothing logged here and h unchanged, so a caller can probe an
// index that may no longer hold a light.
int CdLiteTargCheck(int index, JsObjHandle* h) {
  if (index < 1 || !h || !JgOm || !JgTargObj || JgTargObj->handle.idx < 1) return 0;
  JsObjBin* bin = JgOm->bins[kCdTargSlot];
  if (!bin) return 0;
  JsObjHandle targ = JgTargObj->handle;
  int32_t group = 0;
  if (CdObjVarGet(&targ, kVarLiteGroup, &group) != 0 || group < 1) return 0;
  JsObjHandle l{index, nullptr, 0};
  // Comparing the bin turns away an index whose object lives outside the target's bin.
  if (OmUpdHandle(&l) != 0 || !l.obj || l.obj->bin != bin) return 0;
  if (l.obj->classId != kCdLiteClass || (l.obj->flags & kOmInactive) != 0) return 0;
  *h = l;
  return 1;
}

int CdLiteSetData(JsObjHandle* h, const JsCdLite* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdLiteSetData");
  // The touch comes before the write, and its class check turns away handles of other objects.
  if (!h || OmDocObjChkAndTouch(JgOm, ObjActiveBin(), h, kCdLiteClass) != 0) return 1;
  // The copy below writes a full struct, so a shorter record must not get that far.
  if (!h->obj || !h->obj->record || h->obj->size < kSize) {
    return DbErrLog(kDbErrObjClassReport, "CdLiteSetData: the light's record");
  }
  // The whole record is replaced, name included, so rec has to carry the name the light is to
  // keep.
  std::memcpy(h->obj->record, rec, sizeof(R));
  return 0;
}

void CdLiteXn() {
  if (JgOm && JgOm->undoOn) OmDocXnAddOp(JgOm, ObjActiveBin(), -1, kUndoLite);
}

// Handles one object of the light walk. arg1 points to the count of lights written so far, which
// is also the next free table entry; nested handlers get the same message and so go on with the
// same count. 0 continues the walk, also for objects that hold no lights.
int CdLiteLog(JsObjHandle* h, JsObjMsg* msg) {
  int* count = msg ? reinterpret_cast<int*>(msg->arg1) : nullptr;
  if (!h || !count) return DbErrLog(kDbErrNullArg, "CdLiteLog");
  try {
    if (OmUpdHandle(h) != 0 || !h->obj) return 0;
    switch (h->obj->classId) {
      case kCdLiteClass: break;
      case kCdClsComp: return LogComp(h, msg);
      case kCdClsPart: return Descend(JgCdLiteCalls.partLiteGrp, "CdPartLiteGrpMsg", h, msg);
      case kCdClsAnim: return Descend(JgCdLiteCalls.animLiteGrp, "CdAnimGrpMsgIdx", h, msg);
      case kCdClsPlan: {
        ApBaseFunc f = ApBaseGetFunction(ApBase(kApPlanLites));
        return f ? ApBaseCast<int(JsObjHandle*, JsObjMsg*)>(f)(h, msg) : 0;
      }
      default: return 0;
    }
    const R* r = Of(h);
    if (!r) return 1;
    // Besides lights that are off, the one being edited is left out, so its stored state does not
    // enter the table during the edit.
    if (r->off != 0 || h->idx == JgLiteIndex) return 0;
    // Checked before the count is used as an index. A full table is reported and answered with 1;
    // the entries already written stay.
    if (*count >= kCdLiteMaxLogged || *count < 0) {
      CdErrInt(kCdLiteErrFull, kCdLiteMaxLogged);
      return 1;
    }
    // The component frame is applied to a copy, so the object keeps its position in its own
    // component.
    R placed = *r;
    if (gWalk.inComp) Place(gWalk.frame, &placed);
    YeDispPubVars* pv = Pv();
    DiLight& e = pv->lights[*count];
    CdLiteCvt(&placed, &e);
    // Has to follow the conversion, which resets the index to -1.
    e.objIdx = h->idx;
    // These hold table positions, not object indices, and are therefore taken before the count
    // moves on: with a count of 2 the light sits in entry 2 and the next one goes to 3.
    if (r->type == kTypeAmbient) JgLiteAmbIdx = *count;
    if (r->type == kTypeEye) JgLiteEyeIdx = *count;
    ++*count;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLiteLog");
  }
}

// Stores an edited light in its object. The two CdLiteXn calls bracket the change with undo steps,
// and the second is reached only when each step between them succeeded.
int CdModLite(const JsCdLite* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdModLite");
  try {
    if (CdTargActivate() != 0) return 1;
    CdLiteXn();
    YeDispPubVars* pv = Pv();
    // Must precede the lookup below: it gives default entries their objects, and the lookup reads
    // the object index from the entry.
    if (DefaultsToObjects(pv) != 0) return 1;
    if (JgLiteIndex <= 0) {
      const int n = std::abs(JgLiteIndex);
      if (n >= kDiLightCount) return DbErrLog(kDbErrBadArg, "CdModLite: no such display light");
      // With JgLiteIndex at -2 and entry 2 holding object 57, the edit goes to object 57.
      JgLiteIndex = pv->lights[n].objIdx;
    }
    JsObjHandle lite{-1, nullptr, 0};
    // When the index names no light of the target, nothing is stored but the table is still marked
    // as changed and the target's lights are activated.
    if (CdLiteTargCheck(JgLiteIndex, &lite) == 1) {
      // Erased while the record still holds the old data, then drawn with the new; after the write
      // the old picture could no longer be located from the record.
      CdErase(&lite);
      if (CdLiteSetData(&lite, rec) != 0) return 1;
      CdDraw(&lite);
    }
    pv->litesChanged = 1;
    // Cleared before the activation, because CdLiteLog leaves out the light this index names.
    JgLiteIndex = 0;
    if (CdTargLiteAct() != 0) return 1;
    CdLiteXn();
    return 0;
  } catch (...) {
    return DbErrCaught("CdModLite");
  }
}

// Only the switches change; types and object indices stay in the table.
void CdLiteSlotsOff() {
  for (DiLight& e : Pv()->lights) e.on = 0;
}

int CdLiteResetAll() {
  YeDispPubVars* pv = Pv();
  bool ambient = false;
  for (DiLight& e : pv->lights) {
    // While the display resets, the first ambient entry stays ambient with factor 0 and further
    // ones lose their type. With ambient entries 0 and 4, entry 0 keeps type 1 and entry 4 gets
    // type 0.
    if (e.type == kTypeAmbient) {
      if (!ambient)
        e.factor = 0.0F;
      else
        e.type = 0;
      ambient = true;
    }
    e.on = 0;
  }
  const int st = diResetLites();
  // The table is cleared after the reset, which still needs the types set above, and also when the
  // reset failed.
  for (DiLight& e : pv->lights) {
    e.on = 0;
    e.type = 0;
    e.objIdx = -1;
  }
  return st != 0 ? 1 : 0;
}

int CdLiteDefault() {
  try {
    YeDispPubVars* pv = Pv();
    // An out-of-range current light falls back to entry 0, so the indexing below stays within the
    // table.
    const int cur = pv->liteCur >= 0 && pv->liteCur < kDiLightCount ? pv->liteCur : 0;
    if (pv->lights[cur].on == 0 && JgLiteEchoOn) {
      // The current light is lit only when entry 0 is already on. With current light 3 off, entry
      // 3 is lit if entry 0 is on, otherwise entry 0 is lit.
      const int n = pv->lights[0].on ? cur : 0;
      pv->lights[n].on = 1;
      return pv->liteCb ? pv->liteCb(n, &pv->lights[n]) : 0;
    }
    // One of the first two entries being on is enough to leave the table as it is; otherwise it is
    // emptied before the defaults are set.
    if (pv->lights[0].on || pv->lights[1].on) return 0;
    if (CdLiteResetAll() != 0) return 1;
    return diLiteDefaultSet(JgLiteDefaultType) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdLiteDefault");
  }
}

void CdLiteClassSetup() {
  constexpr int c = kCdLiteClass;
  // The revision and size registered here belong together with CdLiteRevise: a new field needs a
  // new revision and a step there that fills it.
  OmReviseSet(c, CdLiteRevise, kCdLiteRevision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Dump);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodName, Name);
  OmMethodSet(c, kOmMethodGrpName, NameSearch);
  OmMethodSet(c, kOmMethodDisp, CdLiteDraw);
  // The same draw function serves both display passes.
  OmMethodSet(c, kOmMethodDispPass3, CdLiteDraw);
  OmMethodSet(c, kOmMethodPick, CdLitePick);
  OmMethodSet(c, kOmMethodFindName, CdPickNameChk);
}
