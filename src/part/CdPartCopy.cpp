// Copying a part into another bin: the state it shows is swapped into the
// part record for the copy and its own fields put back after, the object
// manager's words and the copy switches set for the copy and restored, and
// the copy tagged with the name of its origin.
#include <cstring>
#include <memory>
#include <string>

#include "access/CdObjHelp.h"
#include "core/JkTime.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmInh.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "part/CdPartCopy.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

constexpr double kBoxLo = 1e20;   // the minimum of an empty box
constexpr double kBoxHi = -1e20;  // its maximum

// The state fields the copy takes from the state, in both records.
constexpr int32_t JsCdPart::*kFromState[] = {
    &JsCdPart::idxBrep,  &JsCdPart::idxHistObjs,     &JsCdPart::idxHistDims, &JsCdPart::idxHistFtrs,
    &JsCdPart::idxAssy2, &JsCdPart::idx2336,         &JsCdPart::idxVisu,     &JsCdPart::idxKernelPmi,
    &JsCdPart::idxHoles, &JsCdPart::idxExplicitBrep, &JsCdPart::idxCalcAttr,
};

// Each word of the swap block with its field of the part record.
struct SwapField {
  int32_t JsCdPartCopySwap::*block;
  int32_t JsCdPart::*part;
};
constexpr SwapField kSwapped[] = {
    {&JsCdPartCopySwap::idxBrep, &JsCdPart::idxBrep},
    {&JsCdPartCopySwap::idxHistObjs, &JsCdPart::idxHistObjs},
    {&JsCdPartCopySwap::idxHistDims, &JsCdPart::idxHistDims},
    {&JsCdPartCopySwap::idxHistFtrs, &JsCdPart::idxHistFtrs},
    {&JsCdPartCopySwap::idxAssy2, &JsCdPart::idxAssy2},
    {&JsCdPartCopySwap::idxAssyOwnAt, &JsCdPart::idxAssyOwnAt},
    {&JsCdPartCopySwap::idxHoles, &JsCdPart::idxHoles},
    {&JsCdPartCopySwap::idxExplicitBrep, &JsCdPart::idxExplicitBrep},
    {&JsCdPartCopySwap::idx2336, &JsCdPart::idx2336},
    {&JsCdPartCopySwap::idxCalcAttr, &JsCdPart::idxCalcAttr},
    {&JsCdPartCopySwap::idxVisu, &JsCdPart::idxVisu},
    {&JsCdPartCopySwap::idxKernelPmi, &JsCdPart::idxKernelPmi},
    {&JsCdPartCopySwap::idxActiveState, &JsCdPart::idxActiveState},
    {&JsCdPartCopySwap::idxDefaultState, &JsCdPart::idxDefaultState},
    {&JsCdPartCopySwap::idxCfgs, &JsCdPart::idxCfgs},
    {&JsCdPartCopySwap::idxStates, &JsCdPart::idxStates},
    {&JsCdPartCopySwap::idxCfg, &JsCdPart::idxCfg},
    {&JsCdPartCopySwap::idxOwnerPart, &JsCdPart::idxOwnerPart},
    {&JsCdPartCopySwap::idxHist, &JsCdPart::idxHist},
    {&JsCdPartCopySwap::idxReplay, &JsCdPart::idxReplay},
    {&JsCdPartCopySwap::idxEqns, &JsCdPart::idxEqns},
};

// The part record at h in bin again (records may move).
JsCdPart* RecAgain(JsObjBin* bin, JsObjHandle* h) {
  return OmUpdHandle_Bin(bin, h) == 0 && h->obj ? static_cast<JsCdPart*>(h->obj->record) : nullptr;
}

// Holds the part's state fields while the state's stand in for them, and
// puts exactly the saved fields back when it ends.
class StateSwap {
 public:
  StateSwap(JsObjBin* bin, JsObjHandle part, JsCdPart* p, const JsCdPart* s) : bin_(bin), part_(part) {
    std::memset(&saved_, 0, sizeof(saved_));
    for (const auto& f : kSwapped) {
      saved_.*f.block = p->*f.part;
      p->*f.part = -1;
    }
    std::memcpy(saved_.box, p->box, sizeof(saved_.box));
    for (int k = 0; k < 3; ++k) {
      p->box[2 * k] = kBoxLo;
      p->box[2 * k + 1] = kBoxHi;
    }
    for (auto f : kFromState) p->*f = s->*f;
    std::memcpy(p->box, s->box, sizeof(p->box));
  }
  ~StateSwap() {
    JsCdPart* p = RecAgain(bin_, &part_);
    if (!p) return;
    for (const auto& f : kSwapped) p->*f.part = saved_.*f.block;
    std::memcpy(p->box, saved_.box, sizeof(p->box));
  }
  StateSwap(const StateSwap&) = delete;
  StateSwap& operator=(const StateSwap&) = delete;

 private:
  JsObjBin* bin_;
  JsObjHandle part_;
  JsCdPartCopySwap saved_;
};

// The object manager's words and bins of slots 1 and 2, the copy switches
// and the automatic-backup option, set for the copy and put back on every
// path.
class CopyScope {
 public:
  CopyScope(JsObjDoc* om, JsObjBin* source, JsObjBin* target) : om_(om) {
    srcWord_ = om->srcBin;
    tgtWord_ = om->tgtBin;
    slot_ = om->activeSlot;
    active_ = om->activeBin;
    bin1_ = om->bins[1];
    bin2_ = om->bins[2];
    uid_ = JgUidDisable;
    ftrUid_ = JgFtrUidMapDisable;
    zero_ = JgOmIdxMapZero;
    backup_ = JgOmAutoBackupOption;
    JgOmAutoBackupOption = 1;
    om->bins[1] = source;
    om->bins[2] = target;
    om->srcBin = 1;
    om->tgtBin = 2;
    om->activeBin = source;
    om->activeSlot = 1;
    JgOmActiveVBOFile = -1;
    JgUidDisable = 1;
    JgFtrUidMapDisable = 1;
    JgOmIdxMapZero = 1;
  }
  // The switches and words before the backup option (which the whole
  // operation keeps).
  void Restore() {
    if (restored_) return;
    restored_ = true;
    JgUidDisable = uid_;
    JgFtrUidMapDisable = ftrUid_;
    JgOmIdxMapZero = zero_;
    om_->bins[1] = bin1_;
    om_->bins[2] = bin2_;
    om_->srcBin = srcWord_;
    om_->tgtBin = tgtWord_;
    om_->activeSlot = slot_;
    JsObjBin* again = slot_ >= 0 && slot_ < 6 ? om_->bins[slot_] : nullptr;
    om_->activeBin = again ? again : active_;
    JgOmActiveVBOFile = -1;
  }
  ~CopyScope() {
    Restore();
    JgOmAutoBackupOption = backup_;
  }
  CopyScope(const CopyScope&) = delete;
  CopyScope& operator=(const CopyScope&) = delete;

 private:
  JsObjDoc* om_;
  int32_t srcWord_ = 0, tgtWord_ = 0, slot_ = 0;
  JsObjBin* active_ = nullptr;
  JsObjBin* bin1_ = nullptr;
  JsObjBin* bin2_ = nullptr;
  int uid_ = 0, ftrUid_ = 0, zero_ = 0;
  signed char backup_ = 0;
  bool restored_ = false;
};

// The text of the part's origin tag in bin, "" when it has none.
std::string OriginText(JsObjBin* bin, JsObjHandle* part) {
  JsObjHandle tag{-1, nullptr, 0};
  char* text = nullptr;
  if (OmBinObjGetInhSub(bin, part, kOmClassString, kCdPartOriginTagKind, &tag) != 0 || tag.idx < 1 ||
      OmBinStringInqStringPtr(bin, tag.idx, &text) != 0 || !text)
    return std::string();
  return std::string(text);
}

// The copy's origin tag: tags of other texts go, one of this text stays;
// an empty text leaves the part untagged.
int SetOrigin(JsObjDoc* om, JsObjBin* bin, JsObjHandle* part, const std::string& text) {
  if (OmUpdHandle_Bin(bin, part) != 0) return 1;
  for (;;) {
    JsObjHandle tag{-1, nullptr, 0};
    if (OmBinObjGetInhSub(bin, part, kOmClassString, kCdPartOriginTagKind, &tag) != 0) return 1;
    if (tag.idx < 1) break;
    char* old = nullptr;
    if (OmBinStringInqStringPtr(bin, tag.idx, &old) == 0 && old && text == old) return 0;
    if (OmDocObjDel(om, bin, &tag) != 0) return 1;
  }
  if (text.empty()) return 0;
  int idx = -1;
  if (OmDocStringCreate(om, bin, text.c_str(), kCdPartOriginTagKind, &idx) != 0) return 1;
  return OmDocObjAddInh(om, bin, part, &idx) != 0 ? 1 : 0;
}

}  // namespace

int CdPartCopyTo(JsObjDoc* om, JsObjBin* source, int partIndex, JsObjBin* target, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartCopyTo");
  *out = -1;
  if (!om || !source || !target) return DbErrLog(kDbErrNullArg, "CdPartCopyTo");
  try {
    JsObjHandle given{partIndex, nullptr, 0};
    if (!RecQuiet(source, &given)) return 1;
    JsObjHandle part{-1, nullptr, 0}, state{-1, nullptr, 0};
    JsCdPart* p = nullptr;
    JsCdPart* s = nullptr;
    if (CdPartLoadPartAndStateEx(source, &given, &part, &p, &state, &s) != 0) return 1;
    std::string origin = OriginText(source, &part);
    if (origin.empty()) origin = source->name;

    CopyScope scope(om, source, target);
    JsObjHandle copy{-1, nullptr, 0};
    int st = 0;
    {
      std::unique_ptr<StateSwap> swap;
      if (state.idx != part.idx) swap = std::make_unique<StateSwap>(source, part, p, s);
      const int mark = OmXnOpCnt();
      if (OmUpdHandle_Bin(source, &part) != 0 || OmNetSuperCopy(&part, &copy) != 0) {
        OmXnUndoTo(mark);
        st = 1;
      }
      scope.Restore();
    }
    if (st != 0) return 1;
    if (SetOrigin(om, target, &copy, origin) != 0) return 1;
    JsCdPart* c = RecAgain(target, &copy);
    if (!c) return 1;
    c->timeCreated = JkTime();
    *out = copy.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartCopyTo");
  }
}
