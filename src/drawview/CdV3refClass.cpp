// The view-reference class (139): its message handlers (size, dump, remap,
// network, class name, rename, owner), the upgrade of revisions 0 to 3 and
// the registration.
#include <cstring>
#include <string>
#include <vector>

#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "drawview/CdV3ref.h"
#include "feature/CdLblOps.h"
#include "feature/CdLblWords.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

namespace {

using R = JsV3ref;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kVarLineAt = 129;    // a drawing view's line attribute for its references
constexpr int kVarTimeStamp = 35;  // a drawing view's regeneration time stamp

// Labels of the library's message file.
constexpr int kMsgClass = 583;
constexpr int kMsgFile = 584, kMsgPart = 585, kMsgTime = 586;
constexpr int kMsgLabel = 192, kMsgDepth = 1430, kMsgOwner = 560, kMsgBlank = 69, kMsgLayer = 67, kMsgState = 2425;
constexpr int kMsgSect = 1184, kMsgHatch = 1363, kMsgFlagB = 1593;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// Tests nothing: it relies on the checks in Guarded. Handlers call it again after a touch instead
// of keeping an older pointer.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

// Record size by revision: 2 gives 96 bytes, and a number outside 0 to 3 gives the current 136.
int SizeOf(int rev) {
  static constexpr int kSizes[] = {84, 88, 96, 100};
  return rev >= 0 && rev < 4 ? kSizes[rev] : kSize;
}

// Registered without Guarded, so it can also answer for records of older revisions, which Guarded
// rejects as short. It needs the object's revision, not the record.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "view reference method 0");
  *size = SizeOf(h->obj->revision);
  return 0;
}

// The slot is taken by value, so the refresh stays off the record, and the text is returned as a
// string because it must outlive the local slot.
std::string Text(JsOmName n) {
  OmNameUpdate(Bin(), &n);
  return OmNameGet(&n);
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtText(msg, Label(kMsgFile), Text(r.file).c_str());
  CdPrtText(msg, Label(kMsgPart), Text(r.part).c_str());
  if (r.tMod > 0) CdPrtText(msg, Label(kMsgTime), JkTimeToAsc(r.tMod));
  CdPrtNewLine(msg);
  CdPrtIdx(msg, Label(kMsgLabel), r.lblObj);
  CdPrtInt(msg, Label(kMsgDepth), r.depth);
  CdPrtIdx(msg, Label(kMsgOwner), r.owner);
  CdPrtInt(msg, Label(kMsgBlank), r.blank);
  CdPrtInt(msg, Label(kMsgLayer), r.layerId);
  CdPrtInt(msg, Label(kMsgState), r.stateId);
  CdPrtNewLine(msg);
  if (r.sect) CdPrtLine(msg, Label(kMsgSect));
  if (r.hatch) CdPrtLine(msg, Label(kMsgHatch));
  if (r.bits & kCdV3refBitB) CdPrtLine(msg, Label(kMsgFlagB));
  // An object linked to itself is left out, as passing the message back to it would bring it to
  // this handler again and again.
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  for (JsOmName* n : {&r->file, &r->part, &r->third})
    if (OmNameMap(msg->arg4, n) != 0) return 1;
  if (OmIdxMap(&r->lblObj) != 0 || OmIdxMap(&r->owner) != 0) return 1;
  // The object indices of the label's first two segments.
  JsObjHandle lbl{r->lblObj, nullptr, 0};
  // lblObj was mapped just above, so the handle opens the label object under its new index. The
  // label is touched too, because its words are changed in place.
  if (r->lblObj >= 1 && OmUpdHandle(&lbl) == 0 && OmDocObjTouch(JgOm, Bin(), &lbl) == 0 && lbl.obj->record &&
      lbl.obj->size >= static_cast<int>(sizeof(int))) {
    int* w = static_cast<int*>(lbl.obj->record);
    const int count = lbl.obj->size / static_cast<int>(sizeof(int));
    int pos = 0;
    for (int k = 0; k < 2 && pos >= 0 && pos < count; ++k) {
      const int e = CdLblEnd(w + pos);
      pos = e < 0 ? -1 : pos + e;
    }
    if (pos >= 0 && pos < count) {
      // A 0 is put after the second segment for the call, so that CdLblMapIdx sees a label ending
      // there and leaves the later words alone. The saved word then goes back; without that the
      // rest of the label would be cut off.
      const int saved = w[pos];
      w[pos] = 0;
      CdLblMapIdx(w);
      w[pos] = saved;
    }
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Sends the message to the three names and then to the label object. The first non-zero status
// ends the round and is returned.
int Pass(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec(h);
  for (JsOmName* n : {&r.file, &r.part, &r.third})
    if (const int st = OmNameMsg(n, msg); st != 0) return st;
  return OmNetMsgIdx(r.lblObj, msg);
}

// Uses neither the handle nor the record, so it is registered without Guarded and checks msg
// itself.
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "view reference method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

int GetOwner(JsObjHandle* h, JsObjMsg* msg) {
  // arg2 carries the address of the caller's handle. Only the index is filled in; its obj is null,
  // so the caller has to resolve the handle before using it.
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "view reference method 33");
  *out = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}

int SetOwner(JsObjHandle* h, JsObjMsg* msg) {
  const auto* owner = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!owner) return DbErrLog(kDbErrNullArg, "view reference method 36");
  // An unchanged owner returns before the touch, so the object is not marked changed for nothing.
  if (Rec(h)->owner == owner->idx) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->owner = owner->idx;
  return 0;
}

// Message 16: arg1 the rename request; the flag byte passes it on first.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<JsCdV3refRename*>(msg->arg1);
  if (!q) return DbErrLog(kDbErrNullArg, "view reference method 16");
  if (msg->flag && OmNetMsgIdx(Rec(h)->lblObj, msg) != 0) return 1;
  const bool rename = q->countOnly == 0;
  bool changed = false;
  bool partStep = true;
  // These copies keep the old names, so the file test further down still compares the old text
  // after the part has been renamed.
  JsOmName part = Rec(h)->part, file = Rec(h)->file;
  const bool fileOk = OmNameUpdate(Bin(), &file) == 0;
  if (OmNameUpdate(Bin(), &part) == 0) {
    // The old file name narrows the part step: with old file "a" and old part "p", a reference to
    // "p" in file "b" is not counted. An empty old file name lets the part match in whichever
    // file.
    if (q->oldFile[0] && fileOk && !JkStrSame(q->oldFile, OmNameGet(&file))) partStep = false;
    if (partStep && q->oldPart[0] && JkStrSame(q->oldPart, OmNameGet(&part))) {
      if (rename) {
        if (Touch(h) != 0) return 1;
        if (OmNameModify(JgOm, Bin(), &Rec(h)->part, q->newPart) != 0) return 1;
        changed = true;
      }
      // Counted whether or not names are replaced, so a counting run and a renaming run report
      // matches in the same way.
      ++q->partMatches;
    }
  }
  if (fileOk && q->oldFile[0] && JkStrSame(q->oldFile, OmNameGet(&file))) {
    if (rename) {
      if (Touch(h) != 0) return 1;
      if (OmNameModify(JgOm, Bin(), &Rec(h)->file, q->newFile) != 0) return 1;
      changed = true;
    }
    ++q->fileMatches;
  }
  // The owner view's time stamp is zeroed only when a name was really replaced, so a counting run
  // leaves the view alone.
  if (changed && !q->keepTime) {
    const int32_t zero = 0;
    CdObjVarSetIdx(Rec(h)->owner, kVarTimeStamp, &zero);
  }
  return 0;
}

// The handler is a template argument, so each instance is a plain function that OmMethodSet can
// take. The checks here let the handlers use the record directly, and exceptions end here as an
// error status.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "view reference handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "view reference handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("view reference handler");
  }
}

// Moves fields from an old layout to the current one. What followed the two names at 64 now starts
// at 96, which makes room for the third name. Revision 0 names are skipped, as they are plain text
// and Names0 converts them.
void Relocate(int rev, const uint8_t* old, uint8_t* out) {
  if (rev >= 1) std::memcpy(out, old, 64);  // the two name slots as they are
  if (rev == 0) {
    std::memcpy(out + 96, old + 64, 16);
    std::memcpy(out + 116, old + 80, 4);
    return;
  }
  // 20 bytes instead of 16, because tMod follows layerId from revision 1 on; the flag bytes
  // therefore start at 84 and not at 80.
  std::memcpy(out + 96, old + 64, 20);
  std::memcpy(out + 116, old + 84, 4);
  if (rev >= 2) {
    std::memcpy(out + 124, old + 88, 4);
    std::memcpy(out + 128, old + 92, 4);
  }
  if (rev >= 3) std::memcpy(out + 132, old + 96, 4);
}

int Names0(JsOmObj* head, const uint8_t* old, R* r) {
  for (int k = 0; k < 2; ++k) {
    // An old name may fill all 32 bytes without a terminator; the extra zeroed byte supplies it.
    char text[33] = {};
    std::memcpy(text, old + 32 * k, 32);
    JsOmName* slot = k == 0 ? &r->file : &r->part;
    *slot = JsOmName{};
    if (text[0] && OmNameModify(JgOm, head->bin, slot, text) != 0) return 1;
  }
  return 0;
}

void Defaults(JsOmObj* head, int rev, R* r) {
  if (rev < 1) r->tMod = 0;
  if (rev < 2) r->stateId = 0;
  if (rev < 3) {
    // The global line attribute is the fallback, replaced by the owner view's own when that can be
    // read.
    JsWireAt w = JgCdWireAt;
    JsWireAt fromView{};
    // The owner view is read in the bin being loaded.
    JsObjBin* saved = JgOm ? JgOm->activeBin : nullptr;
    if (JgOm && head->bin) JgOm->activeBin = head->bin;
    if (r->owner >= 1 && CdObjVarGetIdx(r->owner, kVarLineAt, &fromView) == 0) w = fromView;
    if (JgOm) JgOm->activeBin = saved;
    r->wire = w;
    // Keeps A and B but clears the bits that revisions before 3 did not define: 63 becomes 3.
    r->bits &= static_cast<uint8_t>(~(kCdV3refBitAttr1 | kCdV3refBitAttr2 | kCdV3refBitAttr3 | kCdV3refBitHidLn));
  }
  if (rev < 4) r->shell = 0;
}

}  // namespace

int CdV3refRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdV3refRevise");
  const int rev = head->revision;
  try {
    if (rev < kCdV3refRevision) {
      const int oldSize = SizeOf(rev);
      // Checked first because Relocate reads as far as the old size, up to byte 100 for revision
      // 3.
      if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdV3refRevise: short record");
      int size = 0;
      void* rec = nullptr;
      if (OmLblRevise(head, oldSize, kSize, &size, &rec) != 0 || !rec) return 1;
      // Leaves zeros in the fields the old layout lacks, such as the third name and the reserved
      // bytes.
      std::memset(rec, 0, static_cast<size_t>(kSize));
      const auto* old = static_cast<const uint8_t*>(head->record);
      R* r = static_cast<R*>(rec);
      Relocate(rev, old, static_cast<uint8_t*>(rec));
      // Names are converted before DbReviseEnd, so on failure only the new record has to be freed
      // and head still holds the old one.
      if (rev == 0 && Names0(head, old, r) != 0) {
        OmMemFree(kSize, &rec);
        return 1;
      }
      DbReviseEnd(head, oldSize, rec, kSize, kCdV3refRevision);
      // Has to follow Relocate, since the line attribute is looked up through the owner index
      // moved there.
      Defaults(head, rev, static_cast<R*>(head->record));
    }
    R* r = static_cast<R*>(head->record);
    // Runs for records already at the current revision too. A name that cannot be refreshed does
    // not fail the load.
    for (JsOmName* n : {&r->file, &r->part, &r->third})
      if (!OmNameEmpty(n) && head->bin) OmNameUpdate(head->bin, n);
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3refRevise");
  }
}

void CdV3refClassSetup() {
  constexpr int c = kCdV3refClass;
  // A change of the record layout has to be carried through the revision number, SizeOf, Relocate
  // and Defaults together, or older records are read at wrong offsets.
  OmReviseSet(c, CdV3refRevise, kCdV3refRevision, kSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Pass>);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetOwner>);
  OmMethodSet(c, kOmMethodParent, Guarded<GetOwner>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<Rename>);
}
