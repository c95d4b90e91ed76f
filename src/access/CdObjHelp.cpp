// Small operations on single objects: inherited attributes and
// descriptions, copies with their mapping switches, and the small answers
// about custom features, hole callouts, datums, configurations and the
// sketch an input refers to.
#include "access/CdObjHelp.h"

#include <cctype>
#include <cstring>

#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/CdAsmCtx.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "disp/DispGlobals.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

// Does small jobs on single objects, mostly by asking the object manager about the active bin and
// reducing the outcome to a status or a yes or no. Attributes are found by inheritance type and
// deleted through the object they hang on. Copies run under CopySwitches, which raises global
// switches for the length of one call. The sketch lookup activates the path of an input before it
// takes the last entry, so it changes the active state. The globals defined here are shared with
// code elsewhere.
int JgCustomFtrIdx = -1;
int JgCustomPartIdx = -1;
char JgCustomFile[256] = {};
int JgFtrUidMapDisable = 0;
int JgCdLblMapOff = 0;

namespace {

constexpr int kDescriptType = 3;  // inheritance type of a description
constexpr int kDescriptKind = 111;
constexpr int kVarDimKind = 110;
constexpr int kDimKindHole = 76;
constexpr int kVarFtrKind = 209;
constexpr int kFtrKindHoleCallout = 4;
constexpr int kVarBlock = 180;
constexpr uint8_t kDtmExtModel = 1;
constexpr uint8_t kDtmExtSketch = 2;
constexpr int kPathMax = 200;

// The configuration assembly mode.
uint8_t gCfgAssyMode = 1;

bool FtrRegenerating() { return JgFtrRegen != 0; }

bool Blank(const char* text) {
  // The bytes are read as unsigned char because std::isspace is undefined for negative values
  // other than EOF. An empty text counts as blank.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (!std::isspace(*p)) return false;
  }
  return true;
}

// The attached object of inheritance type `type`, {-1, ...} when none.
JsObjHandle Attribute(JsObjHandle* obj, int type) {
  JsObjHandle attr{-1, nullptr, 0};
  // A failed lookup is folded into -1, so callers cannot tell it from a missing attribute and
  // treat both as nothing to do.
  if (OmBinObjGetInh(ObjActiveBin(), obj, type, &attr) != 0) attr.idx = -1;
  return attr;
}

// The copy switches raised for one copy and put back on every way out.
class CopySwitches {
 public:
  // The old values are saved before a switch is raised, so one that was already on stays on after
  // a nested copy. Flags add up: 5 raises the feature UID and UID switches and leaves the label
  // switch as it was.
  explicit CopySwitches(int flags) : ftrUid_(JgFtrUidMapDisable), lbl_(JgCdLblMapOff), uid_(JgUidDisable) {
    if (flags & kCdCpyNoFtrUidMap) JgFtrUidMapDisable = 1;
    if (flags & kCdCpyNoLblMap) JgCdLblMapOff = 1;
    if (flags & kCdCpyNoUid) JgUidDisable = 1;
  }
  ~CopySwitches() {
    // The three are put back whether raised or not, so a change made to one during the copy is
    // undone too.
    JgFtrUidMapDisable = ftrUid_;
    JgCdLblMapOff = lbl_;
    JgUidDisable = uid_;
  }
  CopySwitches(const CopySwitches&) = delete;
  CopySwitches& operator=(const CopySwitches&) = delete;

 private:
  int ftrUid_, lbl_, uid_;
};

int ClassOf(int index) { return OmBinObjClassIdx(ObjActiveBin(), index); }

// The sketch path of an input (count and entries), leaving slot 0 active.
int SketchPath(int input, int32_t* count, int32_t* path) {
  *count = 0;
  if (input == -1) return 1;
  // ClassOf asks the active bin, so slot 0 has to be active before input is classified.
  if (int st = OmBinSetActive(0); st != 0) return st;
  int promoted = 0;
  // Only this class is asked about promotion. For other inputs promoted stays 0 and the path is
  // kept at full length.
  if (ClassOf(input) == kCdClsPnt3) {
    if (!JgDbObjCalls.pnt3InqProm) return 1;
    JsObjHandle pnt{input, nullptr, 0};
    if (int st = JgDbObjCalls.pnt3InqProm(&pnt, &promoted); st != 0) return st;
  }
  if (!JgDbObjCalls.inpPathOnly) return 1;
  if (int st = JgDbObjCalls.inpPathOnly(input, count, path); st != 0) return st;
  if (*count < 0 || *count > kPathMax) return DbErrLog(kDbErrBadArg, "JkInpPrfIdx");
  const int act = CdPickPathAct(*count, path);
  if (act != 0 || !promoted || *count < 3) return act;
  // From here a promoted point's path is cut so that its new last entry becomes the answer. A path
  // of 5 ending in kCdClsTrcedg is cut to 3 and JkInpPrfIdx takes path[2]; a path of 3 is cut to
  // 1, which it refuses.
  const int last = ClassOf(path[*count - 1]);
  if (last == kCdClsSketch) {
    JsObjHandle sk{path[*count - 1], nullptr, 0};
    uint8_t block = 0;
    if (CdObjVarGet(&sk, kVarBlock, &block) == 0 && block != 0) {
      int level = 1;
      const int init = CdPickPathInit(path[0], path, &level);
      if (init != 0) return init;
      // The first sketch found going up from the starting level wins. With a count of 6 and level
      // 1, entries 1 to 3 are tried, and a sketch at entry 2 makes the count 3. Without a hit the
      // count is left whole.
      for (int i = level < 1 ? 1 : level; i <= *count - 3; ++i) {
        if (ClassOf(path[i]) == kCdClsSketch) {
          *count = i + 1;
          return CdObjUpdPath(path[i]);
        }
      }
      return init;
    }
    // A last sketch whose block variable is clear or unreadable is dropped, so the entry before it
    // is answered.
    --*count;
  } else if (last == kCdClsPickList || last == kCdClsSketch3) {
    --*count;
  } else if (last == kCdClsTrcedg) {
    *count -= 2;
  }
  return 0;
}

}  // namespace

int CdDelAttrib(JsObjHandle* obj, int type) {
  try {
    if (!obj) return DbErrLog(kDbErrNullArg, "CdDelAttrib");
    type &= 0xFFFF;
    JsObjHandle attr = Attribute(obj, type);
    if (attr.idx < 1) return 0;
    if (!FtrRegenerating()) {
      int pent = -1;
      if (CdObjGetPent(&attr, &pent) != 0) return 1;
      // An inactive entity is left alone. The entity goes before the attribute it was read from,
      // and if its deletion fails the attribute is not touched.
      if (pent >= 1 && OmObjInactiveIdx(pent) == 0 && OmDocObjDelIdx(JgOm, ObjActiveBin(), pent) != 0) return 1;
    }
    return OmDocObjDelInh(JgOm, ObjActiveBin(), obj, type, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDelAttrib");
  }
}

int CdDelAttribWithPent(JsObjHandle* obj, int type) {
  try {
    if (!obj) return DbErrLog(kDbErrNullArg, "CdDelAttribWithPent");
    type &= 0xFFFF;
    JsObjHandle attr = Attribute(obj, type);
    if (attr.idx < 1) return 0;
    int pent = -1;
    if (CdObjGetPent(&attr, &pent) != 0) return 1;
    // The attribute stays when it has no entity, yet the answer is 0, so 0 does not tell the
    // caller that anything was deleted.
    if (pent < 1) return 0;
    return OmDocObjDelInh(JgOm, ObjActiveBin(), obj, type, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDelAttribWithPent");
  }
}

int CdDescriptGet(JsObjHandle* obj, char* text) {
  try {
    if (!obj || !text) return DbErrLog(kDbErrNullArg, "CdDescriptGet");
    // Clearing comes before the lookup, so the caller has an empty string when the lookup fails or
    // finds nothing.
    std::memset(text, 0, kCdDescriptSize);
    JsObjHandle d{-1, nullptr, 0};
    if (int st = OmBinObjGetInhSub(ObjActiveBin(), obj, kDescriptType, kDescriptKind, &d); st != 0) return st;
    if (d.idx < 1) return kCdDescriptNone;
    return OmDocObjInqString2(JgOm, ObjActiveBin(), &d.idx, kCdDescriptSize, text);
  } catch (...) {
    return DbErrCaught("CdDescriptGet");
  }
}

int CdDescriptSet(JsObjHandle* obj, const char* text) {
  try {
    if (!obj) return DbErrLog(kDbErrNullArg, "CdDescriptSet");
    if (!text || Blank(text)) {
      return OmDocObjDelInh(JgOm, ObjActiveBin(), obj, kDescriptType, kDescriptKind) != 0 ? 1 : 0;
    }
    JsObjHandle str{-1, nullptr, 0};
    if (OmStringCreate(text, kDescriptKind, &str) != 0) return 1;
    // Attaching replaces the description of the same class and kind.
    if (int st = OmDocObjInherit(JgOm, ObjActiveBin(), obj, &str); st != 0) {
      // The new string belongs to no object until it is attached, so a failed attachment has to
      // delete it or it would stay in the bin unused.
      OmDocObjDelIdx(JgOm, ObjActiveBin(), str.idx);
      return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDescriptSet");
  }
}

int CdHoleCallIsDim(JsObjHandle* dim) {
  try {
    if (!dim || OmBinObjClass(ObjActiveBin(), dim) != kCdClsDim) return 0;
    uint16_t kind = 0;
    if (CdObjVarGet(dim, kVarDimKind, &kind) != 0 || kind != kDimKindHole) return 0;
    int ftr = -1;
    // The feature is reached through a callback that may not be set; a missing callback, a failure
    // or an index below 1 all read as not a hole callout.
    if (!JgDbObjCalls.dimInqFtr || JgDbObjCalls.dimInqFtr(dim, &ftr, nullptr) != 0 || ftr < 1) return 0;
    JsObjHandle f{ftr, nullptr, 0};
    uint8_t ftrKind = 0;
    if (CdObjVarGet(&f, kVarFtrKind, &ftrKind) != 0) return 0;
    return ftrKind == kFtrKindHoleCallout ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdHoleCallIsDim");
    return 0;
  }
}

int CdCpyObj(int flags, int srcSlot, JsObjHandle* h, int dstSlot, int* newIdx) {
  try {
    // The switches stay raised until OmCopyData has returned and are put back even when it throws,
    // before the handler runs.
    CopySwitches raised(flags);
    return OmCopyData(srcSlot, h, dstSlot, newIdx);
  } catch (...) {
    return DbErrCaught("CdCpyObj");
  }
}

int CdCpyObj(int flags, int srcSlot, int index, int dstSlot, int* newIdx) {
  // The handle is local, so a change the copy makes to it does not reach the caller. The other
  // form raises the switches.
  JsObjHandle h{index, nullptr, 0};
  return CdCpyObj(flags, srcSlot, &h, dstSlot, newIdx);
}

int CdCpyLstObj(int flags, int count, int srcSlot, const int* src, int dstSlot, int* copies) {
  try {
    // One raising covers the whole list, so its objects are copied under the same switches.
    CopySwitches raised(flags);
    return OmCopyListData(count, srcSlot, src, dstSlot, copies);
  } catch (...) {
    return DbErrCaught("CdCpyLstObj");
  }
}

int CustomIsActive() {
  if (JgCustomFtrIdx < 1 || CdTargIdx() != JgCustomPartIdx || !JgOm) return 0;
  const JsObjBin* targ = JgOm->bins[kCdTargSlot];
  // A matching part index is not enough, since it does not say which file is the target; the name
  // of the bin in the target slot must match too.
  return targ && JkStrSame(targ->name, JgCustomFile) ? 1 : 0;
}

int CdConfigurationAssyMode(int set, int* flag) {
  if (!flag) return DbErrLog(kDbErrNullArg, "CdConfigurationAssyMode");
  if (set == 1) {
    // Any value but 1 turns the mode off, so a *flag of 2 stores 0. Setting leaves *flag itself
    // unchanged.
    gCfgAssyMode = *flag == 1 ? 1 : 0;
  } else {
    *flag = gCfgAssyMode;
  }
  return 0;
}

int CdChkDtmExtDisp() {
  // The two bits are independent: with only bit 2 set in datumExt, a 2D sketch target answers 1
  // and any other target 0.
  const uint8_t bit = CdTargIsProf() ? kDtmExtSketch : kDtmExtModel;
  return (JgVisualEnv.datumExt & bit) ? 1 : 0;
}

int JkInpPrfIdx(int input, int* sketch) {
  try {
    if (!sketch) return DbErrLog(kDbErrNullArg, "JkInpPrfIdx");
    *sketch = -1;
    int32_t count = 0;
    int32_t path[kPathMax] = {};
    JK::AssyCtx::JkAssemCtxFork fork;  // the path is activated from an empty assembly context
    if (SketchPath(input, &count, path) != 0) return 1;
    // The count tested is the one SketchPath may have cut, not the length the callback gave. A
    // refusal leaves *sketch at -1.
    if (count < 2) return 1;
    *sketch = path[count - 1];
    return 0;
  } catch (...) {
    return DbErrCaught("JkInpPrfIdx");
  }
}
