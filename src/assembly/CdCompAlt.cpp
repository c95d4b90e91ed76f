// Component alternates: the alternates group of a component, the switch
// between alternates that keeps the component's place in the assembly,
// adding, deleting and listing them.
#include "assembly/CdCompAlt.h"

#include <cstring>
#include <string>

#include "access/CdErr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "annot/CdNum.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompExp.h"
#include "assembly/CdCompGrp.h"
#include "assembly/CdCompRec.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "feature/CdFtr.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartHist.h"
#include "settings/DbPartSettings.h"

// Takes the values 0, 1 and 2. At 0 each replaced alternate is reported with the normal message,
// at 1 the next one gets the quiet message, and from 2 on nothing is reported.
int JgCdCompAltQuiet = 0;
// Non-zero only while CdCompAddAlt removes the alternate that the new one replaces.
int JgCdCompAddingAlt = 0;
int JgCdCompDelAllAlt = 0;
// A nesting counter, not a plain flag; CdCompSkipAlt moves it up and down.
int JgCdCompSkipAlt = 0;

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdComp;
constexpr int kTargetSlot = 4;
constexpr int kNameCap = kCdCompAltNameCap;
constexpr int kFtrEntryAltName = 50;
constexpr int kFtrEntryAltGroup = 60;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// Comp checks that the object is a component; Rec only refreshes the handle and checks no class,
// so it suits handles already known to be components. Both answer null on failure. Code below
// fetches the pointer again after touching, creating or renaming objects instead of holding on to
// an old one.
R* Comp(JsObjHandle* h, bool quiet = false) { return CdCompRecOf(nullptr, h, quiet); }
R* Rec(JsObjHandle* h) { return OmUpdHandle(h) == 0 && h->obj ? static_cast<R*>(h->obj->record) : nullptr; }
// Has to succeed before a record is written, because it takes the undo copy from the record as it
// stands.
int Touch(JsObjHandle* h) { return CdDocCompTouch(JgOm, ActiveBin(), h); }

// The data that stays with the component's place across a switch.
struct Kept {
  // These stay in place as the record's own names; a switch changes their texts through Rename and
  // does not copy another record's name fields over them.
  JsOmName base, file, root, alt;  // the four names
  // Kept so that the component still heads the same group after it has taken over a member's
  // record.
  int32_t altGrp;                  // alternates group
  int32_t cfgGrp;                  // per-configuration group
  JsUid uid;                       // unique id
  uint8_t b201;                    // flag byte 201
  uint8_t suppressed;              // byte 202
  uint8_t b204;                    // flag byte 204
  int8_t reentry;                  // byte 205
  uint8_t eqDriven;                // byte 154
  int32_t failTime;                // locate time 160
  int32_t asmFtr;                  // assembly feature 176
  int32_t i224;                    // integer 224
  int32_t i228;                    // integer 228
};

// The values are positional and must follow the field order of Kept. Several neighbours share a
// type (b201, suppressed, b204), so a swapped pair would still compile. A field added to Kept has
// to be added here and in Restore.
Kept Save(const R* r) {
  return Kept{r->base,       r->file, r->root,    r->alt,      r->altGrp,   r->cfgGrp, r->uid,  r->b201,
              r->suppressed, r->b204, r->reentry, r->eqDriven, r->failTime, r->asmFtr, r->i224, r->i228};
}
void Restore(R* r, const Kept& k) {
  r->base = k.base;
  r->file = k.file;
  r->root = k.root;
  r->alt = k.alt;
  r->altGrp = k.altGrp;
  r->cfgGrp = k.cfgGrp;
  r->uid = k.uid;
  r->b201 = k.b201;
  r->suppressed = k.suppressed;
  r->b204 = k.b204;
  r->reentry = k.reentry;
  r->eqDriven = k.eqDriven;
  r->failTime = k.failTime;
  r->asmFtr = k.asmFtr;
  r->i224 = k.i224;
  r->i228 = k.i228;
}

std::string NameOf(const JsOmName& n) { return OmNameGet(&n); }

// The component's four names become the texts of src's.
int Rename(JsObjHandle* h, const R& src) {
  // All four texts are read before the first name is changed, and the record is fetched anew for
  // each name because the change goes through the bin.
  const std::string texts[4] = {NameOf(src.base), NameOf(src.file), NameOf(src.root), NameOf(src.alt)};
  for (int i = 0; i < 4; ++i) {
    R* r = Rec(h);
    if (!r) return 1;
    JsOmName* names[4] = {&r->base, &r->file, &r->root, &r->alt};
    if (OmNameModify(JgOm, ActiveBin(), names[i], texts[i].c_str()) != 0) return 1;
  }
  return 0;
}

// Takes the record of alternate src into the component, its kept set put
// back.
int TakeRecord(JsObjHandle* h, int src) {
  JsObjHandle a{src, nullptr, 0};
  const R* ar = Rec(&a);
  if (!ar) return 1;
  // Copied by value, so the data does not depend on the alternate's record while the component's
  // handle is refreshed and its record overwritten.
  const R copy = *ar;
  R* r = Rec(h);
  if (!r) return 1;
  // Everything outside Kept comes from the alternate, including the matrix, explosion group, layer
  // and colours. For example, component 10 taking alternate 25 gets the matrix index of 25 but
  // keeps its own uid and alternates group.
  const Kept k = Save(r);
  *r = copy;
  Restore(r, k);
  return 0;
}

// The bin bound in the target slot and the active slot, put back at scope end.
class TargetSlotKeep {
 public:
  TargetSlotKeep()
      : doc_(JgOm),
        slot4_(JgOm ? JgOm->bins[kTargetSlot] : nullptr),
        active_(JgOm ? JgOm->activeBin : nullptr),
        slot_(JgOm ? JgOm->activeSlot : 0) {}
  ~TargetSlotKeep() {
    // If another document has become current since construction, nothing is put back, as the saved
    // bins and slot belong to the earlier one.
    if (!doc_ || doc_ != JgOm) return;
    doc_->bins[kTargetSlot] = slot4_;
    doc_->activeSlot = slot_;
    doc_->activeBin = active_;
    JgOmActiveVBOFile = -1;
  }
  // A copy would put the slots back a second time, at the end of its own scope.
  TargetSlotKeep(const TargetSlotKeep&) = delete;
  TargetSlotKeep& operator=(const TargetSlotKeep&) = delete;

 private:
  JsObjDoc* doc_;
  JsObjBin* slot4_;
  JsObjBin* active_;
  int32_t slot_;
};

// Whether the file of the alternate holds its root.
bool RootFound(const R& alt) {
  // Must stand before OmBinSetTarget, which binds the alternate's file in slot 4; every return
  // below then brings the assembly's bin back as the active one.
  TargetSlotKeep keep;
  const std::string file = NameOf(alt.file);
  const std::string root = NameOf(alt.root);
  // An alternate without a file name counts as not found, as does a file that cannot be bound.
  if (file.empty() || OmBinSetTarget(file.c_str(), kTargetSlot, 1) != 0) return false;
  JsObjHandle found{-1, nullptr, 0};
  return OmBinRootGet(ActiveBin(), root.c_str(), &found) == 0 && found.idx >= 1;
}

// The instance feature of a component after an add or a switch: entry 50
// of its data object the active alternate name, entry 60 a number holding
// the alternates group.
void UpdInstFtr(JsObjHandle* h) {
  // The needed values are copied out first, since the calls below create and delete objects in the
  // same bin. Failures only end the update; callers get no status, so the add or switch itself
  // still counts as done.
  const R* r = Rec(h);
  if (!r) return;
  const int owner = r->owner;
  const int ftr = r->asmFtr;
  const std::string alt = NameOf(r->alt);
  const int group = r->altGrp;
  JsObjHandle oh{owner, nullptr, 0};
  const bool ownerPart = owner >= 1 && OmBinObjClass(ActiveBin(), &oh) == kCdClsPart;
  // A component held by something other than a part, such as a drawing view, falls back to the
  // active target if that is a part. With neither there is no instance feature to update.
  const int part = ownerPart ? owner : (JgTargObj && JgTargObj->cls == kCdClsPart ? JgTargObj->handle.idx : -1);
  if (part < 1 || !CdPartAsmMode(part) || CdPartIsExplicitAsm(part)) return;
  if (ftr < 1) return;
  JsObjHandle fh{ftr, nullptr, 0};
  if (!IsInstCompFtr(&fh)) return;
  JsObjHandle data{-1, nullptr, 0};
  if (CdObjGetData(&fh, &data) != 0 || data.idx < 1) return;
  // The new string is put in the entry before the old one is deleted, so a failure leaves the
  // entry with its old string and removes the new one.
  if (!alt.empty()) {
    int old = -1;
    OmBinIdxListGet(ActiveBin(), &data, kFtrEntryAltName, &old);
    int str = -1;
    if (OmDocStringCreate(JgOm, ActiveBin(), alt.c_str(), 0, &str) != 0) return;
    if (OmIdxListSet(&data, str, kFtrEntryAltName, 2) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), str);
      return;
    }
    if (old >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), old);
  }
  if (group >= 1) {
    int num = -1;
    OmBinIdxListGet(ActiveBin(), &data, kFtrEntryAltGroup, &num);
    // An existing number object is changed in place; one is created only when the entry is still
    // empty.
    if (num >= 1) {
      CdNumSetValII(num, group);
    } else {
      JsObjHandle made{-1, nullptr, 0};
      if (CdNumCreate(0, group, -1, -1, nullptr, 0, nullptr, &made) == 0)
        OmIdxListSet(&data, made.idx, kFtrEntryAltGroup, 2);
    }
  }
}

}  // namespace

// Finds the component record that stands for an alternate name. A name that is not found is no
// error: the result is 0 with idx -1, so callers have to test both.
int CdCompInqAlt(JsObjHandle* h, const char* altName, int* idx) {
  return Guard("CdCompInqAlt", [&]() -> int {
    if (!idx) return DbErrLog(kDbErrNullArg, "CdCompInqAlt");
    *idx = -1;
    const R* r = Comp(h);
    if (!r || !altName) return 1;
    const int group = r->altGrp;
    // Without a group the component is its own only alternate, known by its base name, and the
    // answer is h itself. With a group the answer is a member, which is a separate record.
    if (group < 1) {
      if (JkStrcmp(NameOf(r->base).c_str(), altName) == 0) *idx = h->idx;
      return 0;
    }
    int count = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, ActiveBin(), group, &count, &members) != 0) return 1;
    int st = 0;
    for (int i = 0; i < count; ++i) {
      JsObjHandle m{members[i], nullptr, 0};
      const R* mr = Comp(&m, true);
      // A member that is not a component ends the search with 1, even if a later member would have
      // matched. The break still reaches the free below.
      if (!mr) {
        st = 1;
        break;
      }
      if (JkStrcmp(NameOf(mr->alt).c_str(), altName) == 0) {
        *idx = members[i];
        break;
      }
    }
    JkMemFree(reinterpret_cast<void**>(&members));
    return st;
  });
}

// Switches by exchanging record contents, so the component keeps its object index. With component
// 10 showing alternate 20, a switch to 25 writes the state of 10 into 20 and then the record of 25
// into 10. A result of 0 does not prove a switch, since an unknown name or the alternate already
// shown also gives 0; switched tells them apart.
int CdCompActAlt(JsObjHandle* h, const char* altName, int* switched) {
  return Guard("CdCompActAlt", [&]() -> int {
    if (!switched) return DbErrLog(kDbErrNullArg, "CdCompActAlt");
    *switched = 0;
    int alt = -1;
    const int st = CdCompInqAlt(h, altName, &alt);
    if (st != 0 || alt < 1 || alt == h->idx) return st;
    // The alternate shown already: nothing to switch.
    if (JkStrSame(NameOf(Rec(h)->alt).c_str(), altName)) return 0;
    if (Touch(h) != 0) return 1;
    R* r = Rec(h);
    // Needed twice: as the state written back into the outgoing alternate, and as the record the
    // component returns to when the switch is refused.
    const R before = *r;
    // The state of the component goes back into the alternate it shows.
    int cur = -1;
    if (CdCompInqAlt(h, NameOf(r->alt).c_str(), &cur) != 0) return 1;
    if (cur >= 1 && cur != h->idx) {
      JsObjHandle ch{cur, nullptr, 0};
      if (Touch(&ch) != 0) return 1;
      R* cr = Rec(&ch);
      // The outgoing alternate keeps its own names, uid and the rest of the kept set, and takes
      // all else from the component. Changes made while it was shown, such as a new layer or
      // colour, are therefore there when it is shown again.
      const Kept ck = Save(cr);
      *cr = before;
      cr->altGrp = -1;
      Restore(cr, ck);
      // The counter is run-time state, so a record that is no longer shown starts from 0.
      cr->reentry = 0;
    }
    // An explosion matrix of the new alternate that is no matrix is dropped.
    JsObjHandle ah{alt, nullptr, 0};
    const R* ar = Rec(&ah);
    if (!ar) return 1;
    if (ar->expMat >= 1) {
      JsObjHandle em{ar->expMat, nullptr, 0};
      if (OmBinObjClass(ActiveBin(), &em) != kCdClsMatrix) {
        if (Touch(&ah) != 0) return 1;
        Rec(&ah)->expMat = -1;
      }
    }
    if (OmUpdHandle(h) != 0 || TakeRecord(h, alt) != 0) return 1;
    // A copy, because RootFound makes another bin active while it works and Rename needs the names
    // afterwards.
    const R altRec = *Rec(&ah);
    if (!RootFound(altRec)) {
      // The component gets its record back: a switch to an alternate whose
      // root cannot be found is refused.
      if (R* back = Rec(h)) *back = before;
      return 1;
    }
    // Renaming waits until the root has been found, so a refused switch has not changed any name
    // text.
    if (Rename(h, altRec) != 0) return 1;
    *switched = 1;
    // Comes last because it reads the alternate name that Rename has just set.
    UpdInstFtr(h);
    return 0;
  });
}

// Adds an alternate in up to four stages: remove a member of the same name, make the first
// alternate if there is no group yet, create the new member, and refresh the component if the
// removed member was the one shown. The new alternate is otherwise not made active; that takes
// CdCompActAlt.
int CdCompAddAlt(JsObjHandle* h, const char* fileName, const char* rootName, const JsMat3* matrix, int blanked,
                 const char* altName) {
  return Guard("CdCompAddAlt", [&]() -> int {
    // A null handle adds nothing and serves as the switch for the quiet mode: 0 becomes 1, while 1
    // or 2 becomes 0.
    if (!h) {
      JgCdCompAltQuiet = JgCdCompAltQuiet ? 0 : 1;
      return 0;
    }
    if (!fileName || !rootName || !matrix || !altName) return DbErrLog(kDbErrNullArg, "CdCompAddAlt");
    if (!Comp(h) || Touch(h) != 0) return 1;
    // Read before anything changes, as the first alternate is created from this description.
    CdCompDesc desc{};
    if (CdCompInqComp_ActBin(h->idx, &desc) != 0) return 1;
    JsObjHandle owner{h->idx, nullptr, 0};
    int32_t takenExp = 0;
    int takenExpObj = -1;  // the explosion object of view 0 taken over
    bool replacedActive = false;
    R* r = Rec(h);
    if (r->altGrp >= 1) {
      int old = -1;
      if (CdCompInqAlt(h, altName, &old) != 0) return 1;
      if (old >= 1 && old != h->idx) {
        JsObjHandle oh{old, nullptr, 0};
        const R* orr = Rec(&oh);
        if (!orr) return 1;
        // Compared before the member is deleted; the result decides whether the component must
        // take the new record at the end.
        replacedActive = NameOf(orr->alt) == NameOf(Rec(h)->alt);
        JgCdCompAddingAlt = 1;
        // The explosion group passes from the replaced alternate to the new one. Its view 0 object
        // is looked up now, while the old record still names the group; the old record then lets
        // go of the group before it is deleted.
        takenExp = orr->expGrp >= 1 ? orr->expGrp : 0;
        if (takenExp >= 1 && CdCompSearchExp(&oh, 0, &takenExpObj) != 0) takenExpObj = -1;
        int st = Touch(&oh);
        if (st == 0) Rec(&oh)->expGrp = -1;
        if (st == 0) st = OmGrpDelFrom(&owner, &oh, &Rec(h)->altGrp);
        JgCdCompAddingAlt = 0;
        if (st != 0) return 1;
        // Traced from quiet mode 1: the first replacement gives the quiet message and raises the
        // value to 2, and later ones give none until a null handle sets it back to 0.
        if (JgCdCompAltQuiet < 2) {
          CdErrStr(JgCdCompAltQuiet == 0 ? kCdMsgCompAltReplaced : kCdMsgCompAltReplacedQuiet, altName);
          if (JgCdCompAltQuiet != 0) ++JgCdCompAltQuiet;
        }
      }
    }
    r = Rec(h);
    if (!r) return 1;
    if (r->altGrp < 1) {
      // The first alternate: a copy of the component under its base name,
      // placed by a matrix of its own, so that deleting the alternates
      // never takes the component's placement with them.
      if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdCompAddAlt: CdMatCreate");
      JsMat3 place = JgIdentMat3;
      if (CdObjGetMat2(h, &place) != 0) return 1;
      int firstMat = -1;
      if (JgDbObjCalls.matCreate(&place, -1, &firstMat) != 0) return 1;
      // The description still holds the component's own matrix index, which the copy would
      // otherwise share.
      desc.mat = firstMat;
      int first = -1;
      if (CdCompCreate(&desc, &first) != 0) {
        // A failed CdCompCreate removes only the names it made, so the matrix has to be deleted
        // here.
        OmDocNetDelIdx(JgOm, ActiveBin(), firstMat);
        return 1;
      }
      JsObjHandle fh{first, nullptr, 0};
      R* fr = Rec(&fh);
      r = Rec(h);
      // The explosion group is moved, not shared: the first alternate gets it and the component's
      // index is cleared, so one record names it.
      fr->expGrp = r->expGrp;
      fr->owner = r->owner;
      fr->partState = r->partState;
      r->expGrp = -1;
      if (OmDocGrpAddTo(JgOm, ActiveBin(), &owner, &fh, &Rec(h)->altGrp) != 0) {
        OmDocNetDelIdx(JgOm, ActiveBin(), first);
        return 1;
      }
    }
    if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdCompAddAlt: CdMatCreate");
    int mat = -1;
    if (JgDbObjCalls.matCreate(matrix, -1, &mat) != 0) return 1;
    if (takenExpObj >= 1) {
      // The explosion of view 0 taken over is placed by the new matrix.
      JsObjHandle eh{takenExpObj, nullptr, 0};
      // The object is checked for its class and marked for undo before its matrix index is
      // changed.
      if (OmBinObjCheck(ActiveBin(), &eh, kCdCompExpClass) == 0 && OmDocObjTouch(JgOm, ActiveBin(), &eh) == 0 &&
          OmUpdHandle(&eh) == 0)
        static_cast<JsCdCompExp*>(eh.obj->record)->mat = mat;
    }
    r = Rec(h);
    CdCompDesc d{};
    JkStrCpy(d.base, NameOf(r->base).c_str(), kCdCompNameCap);
    JkStrCpy(d.file, fileName, kCdCompNameCap);
    JkStrCpy(d.root, rootName, kCdCompNameCap);
    d.rootCls = kCdClsPart;
    d.mat = mat;
    d.blanked = static_cast<uint8_t>(blanked ? 1 : 0);
    // The part state is carried over only when file and root both match those the component refers
    // to now. If it shows state 3 of a part, another alternate of that same part gets 3, and one
    // from a different file gets 0.
    d.partState =
        JkStrSame(fileName, NameOf(r->file).c_str()) && JkStrSame(rootName, NameOf(r->root).c_str()) ? r->partState : 0;
    d.stamp = r->stamp;
    int made = -1;
    if (CdCompCreate(&d, &made) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), mat);
      return 1;
    }
    JsObjHandle nh{made, nullptr, 0};
    R* nr = Rec(&nh);
    r = Rec(h);
    // The description has no field for the alternate name, so it is set after creation. The base
    // name stays the component's, which is how the members share one base and differ in alt.
    if (!nr || !r || OmNameModify(JgOm, ActiveBin(), &nr->alt, altName) != 0) return 1;
    nr = Rec(&nh);
    r = Rec(h);
    nr->owner = r->owner;
    nr->eqDriven = r->eqDriven;
    nr->b156 = r->b156;
    nr->alignRoute = r->alignRoute;
    nr->expGrp = takenExp;
    // While JgCdDispExplode is set the new alternate gets kind 0 instead of the component's kind.
    nr->kind = JgCdDispExplode ? 0 : r->kind;
    if (OmDocGrpAddTo(JgOm, ActiveBin(), &owner, &nh, &r->altGrp) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), made);
      return 1;
    }
    // The component still holds data of the alternate that was just deleted, so it takes the
    // record and name texts of the replacement.
    if (replacedActive) {
      const R altRec = *Rec(&nh);
      if (TakeRecord(h, made) != 0 || Rename(h, altRec) != 0) return 1;
    }
    UpdInstFtr(h);
    return 0;
  });
}

// Deletes one alternate by name. The base alternate is refused with a logged error, as it is the
// one the component falls back to; a name that is not found gives 0.
int CdCompDelAlt(JsObjHandle* h, const char* altName) {
  return Guard("CdCompDelAlt", [&]() -> int {
    const R* r = Comp(h);
    if (!r || !altName) return 1;
    const std::string base = NameOf(r->base);
    if (JkStrSame(base.c_str(), altName)) {
      JkErrLogNum(JkDbErrID(), kDbErrCompAltBaseDel, altName, 0);
      return 1;
    }
    // The alternate being shown cannot be removed under the component, so the base is made active
    // first. If that switch fails, nothing is deleted.
    if (JkStrSame(NameOf(r->alt).c_str(), altName)) {
      int switched = 0;
      if (CdCompActAlt(h, base.c_str(), &switched) != 0) return 1;
    }
    int idx = -1;
    if (CdCompInqAlt(h, altName, &idx) != 0) return 1;
    if (idx < 1 || idx == h->idx) return 0;
    if (Touch(h) != 0) return 1;
    JsObjHandle owner{h->idx, nullptr, 0};
    JsObjHandle m{idx, nullptr, 0};
    return OmGrpDelFrom(&owner, &m, &Rec(h)->altGrp) != 0 ? 1 : 0;
  });
}

int CdCompDelAllAlt(JsObjHandle* h) {
  return Guard("CdCompDelAllAlt", [&]() -> int {
    const R* r = Comp(h);
    if (!r) return 1;
    if (r->altGrp < 1) return 0;
    int switched = 0;
    // The base alternate has to be shown before the group goes, because its data is then held in
    // the component's own record.
    if (CdCompActAlt(h, NameOf(r->base).c_str(), &switched) != 0) return 1;
    if (Touch(h) != 0) return 1;
    // The flag is set for the length of the group deletion and put back when the scope ends, on
    // failure too.
    const JkValueSet<int> delAll(&JgCdCompDelAllAlt, 1);
    return CdCompGrpNetDel(JgOm, ActiveBin(), &Rec(h)->altGrp) != 0 ? 1 : 0;
  });
}

// Gives the member indices of the alternates group, in a list the caller frees with JkMemFree. A
// component without a group gives 0, a count of 0 and a null list.
int CdCompAltList(JsObjHandle* h, int* count, int** list) {
  return Guard("CdCompAltList", [&]() -> int {
    if (!count || !list) return DbErrLog(kDbErrNullArg, "CdCompAltList");
    *count = 0;
    *list = nullptr;
    const R* r = Comp(h);
    if (!r) return 1;
    if (r->altGrp < 1) return 0;
    return OmDocGrpList(JgOm, ActiveBin(), r->altGrp, count, list) != 0 ? 1 : 0;
  });
}

// The caller's buffer must have room for kCdCompAltNameCap characters, as no size is passed.
int CdCompGetAltNam(int idx, char* name) {
  return Guard("CdCompGetAltNam", [&]() -> int {
    if (!name) return DbErrLog(kDbErrNullArg, "CdCompGetAltNam");
    name[0] = 0;
    JsObjHandle h{idx, nullptr, 0};
    const R* r = Comp(&h);
    if (!r) return 1;
    return JkStrCpy(name, NameOf(r->alt).c_str(), kNameCap);
  });
}

int CdCompGetAltNam2(JsObjHandle* h, char* name) {
  return Guard("CdCompGetAltNam2", [&]() -> int {
    if (!name) return DbErrLog(kDbErrNullArg, "CdCompGetAltNam2");
    name[0] = 0;
    const R* r = Comp(h);
    if (!r) return 1;
    const std::string alt = NameOf(r->alt);
    // Unlike CdCompGetAltNam, this leaves the name empty while the base alternate is shown, so a
    // non-empty result means that another one is active.
    if (!alt.empty() && alt != NameOf(r->base)) JkStrCpy(name, alt.c_str(), kNameCap);
    return 0;
  });
}

int CdCompGtAltNam(JsObjHandle* h, int* count, char** names) {
  return Guard("CdCompGtAltNam", [&]() -> int {
    if (!count || !names) return DbErrLog(kDbErrNullArg, "CdCompGtAltNam");
    *count = 0;
    *names = nullptr;
    int n = 0;
    int* list = nullptr;
    if (CdCompAltList(h, &n, &list) != 0) return 1;
    if (n < 1) return 0;
    char* out = nullptr;
    // One block holds all names at a fixed stride, so name i starts at i * kNameCap and the third
    // at 2 * kNameCap. The caller frees the single block.
    if (JkMemAlloc(static_cast<size_t>(n) * kNameCap, &out) != 0) {
      JkMemFree(reinterpret_cast<void**>(&list));
      return 1;
    }
    // A member that is not a component is skipped below and so reads as an empty name, which keeps
    // the names in step with the indices from CdCompAltList.
    std::memset(out, 0, static_cast<size_t>(n) * kNameCap);
    for (int i = 0; i < n; ++i) {
      JsObjHandle m{list[i], nullptr, 0};
      if (const R* mr = Comp(&m, true))
        JkStrCpy(out + static_cast<size_t>(i) * kNameCap, NameOf(mr->alt).c_str(), kNameCap);
    }
    JkMemFree(reinterpret_cast<void**>(&list));
    *names = out;
    *count = n;
    return 0;
  });
}

int CdCompSkipAlt(int on) {
  const int previous = JgCdCompSkipAlt;
  JgCdCompSkipAlt += on ? 1 : -1;
  // Returns the count before the call plus one, whichever way it moves. From 0, switching on gives
  // 1 and again gives 2; switching off from 2 then gives 3 and leaves the counter at 1.
  return previous + 1;
}

// Attaches an existing group to the component again. An index below 1 means there is nothing to
// attach and gives 0.
int CdCompRetoreAltData(JsObjHandle* h, int groupIdx) {
  return Guard("CdCompRetoreAltData", [&]() -> int {
    if (!Comp(h)) return 1;
    if (groupIdx < 1) return 0;
    JsObjHandle g{groupIdx, nullptr, 0};
    int count = 0;
    // The group must be an active object with at least one member; otherwise the component is left
    // untouched.
    if (OmUpdHandle(&g) != 0 || OmObjInactiveIdx(groupIdx) || OmBinGrpCnt(ActiveBin(), &g, &count) != 0 || count < 1)
      return 1;
    if (Touch(h) != 0) return 1;
    Rec(h)->altGrp = groupIdx;
    return 0;
  });
}
