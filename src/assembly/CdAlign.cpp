// Alignment objects (class 114): creation from the host's definition, the
// copy of their input data, the accessors, the gear ratio and value
// updates, and the start-data test.
#include "assembly/CdAlign.h"

#include <cmath>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargSet.h"
#include "assembly/CdAlignExpr.h"
#include "assembly/CdAlignInt.h"
#include "assembly/CdAlignSlots.h"
#include "display/CdDispAttr.h"
#include "input/InpDataCopy.h"
#include "input/JkInp.h"
#include "om/OmBin.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using namespace Halvern::Tarvo::Db::Align;

namespace {

constexpr int kInpGearMode = 31;   // integer input: 0 takes the ratio as given
constexpr int kInpGearNum = 32;    // number input: the ratio's numerator
constexpr int kInpGearDen = 33;    // number input: its denominator
constexpr int kInpGearRatio = 34;  // number input: the ratio as given
constexpr int kInputSlot = 0;      // the input bin, where the command's input lives

// Serves both creation and refill, so it writes only what a definition decides. The input data
// index, display object, names, configuration flags, wire attribute and unique id keep what the
// record holds. Both matrices go back to the identity, so a refill drops the earlier ones.
void FromDef(JsCdAlign* r, const JsCdAlignDef& d) {
  r->matA = JgIdentMat3;
  r->matB = JgIdentMat3;
  r->value = d.value;
  r->rangeMin = d.rangeMin;
  r->rangeMax = d.rangeMax;
  // The definition's flags are ints but the record has one byte for each, so they must lie in 0 to
  // 255: 256 would be stored as 0.
  r->rangeOn = static_cast<uint8_t>(d.rangeOn);
  r->flip = static_cast<uint8_t>(d.flip);
  r->gear = d.gear;
  // Narrowed to a signed byte, which keeps -1 for an unknown geometry.
  r->geom1 = static_cast<int8_t>(d.ent[0].geom.type);
  r->geom2 = static_cast<int8_t>(d.ent[1].geom.type);
  r->cls1 = d.cls1;
  r->cls2 = d.cls2;
  r->type = d.type;
  r->extraKept = static_cast<uint8_t>(d.extraKept);
  r->pathType = d.pathType;
  r->help1 = d.ent[0].pick;
  r->help2 = d.ent[1].pick;
  r->helpUv1 = d.ent[0].pickUv;
  r->helpUv2 = d.ent[1].pickUv;
  std::memcpy(r->extra, d.extra, sizeof(r->extra));
}

// The input's copy in the target's data bin, made persistent; -1 and 1 on
// a failure (a copy made is deleted again).
int CopyInput(int inputData, int* copy) {
  *copy = -1;
  int st = CdCopyData(kInputSlot, inputData, kCdTargSlot, copy);
  // CdDataPersist gets a bare index and no bin, so the slot that holds the copy is made active
  // first. Each step runs only while st is 0.
  if (st == 0) st = OmBinSetActive(kCdTargSlot);
  if (st == 0) st = CdDataPersist(*copy);
  if (st != 0 && *copy > 0) {
    OmDocNetDelIdx(JgOm, Bin(), copy, 0);
    *copy = -1;
  }
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdAlignCreate(const JsCdAlignDef* def, int inputData, JsObjHandle* out) {
  // Emptied before the checks, so a null definition or a missing bin also leaves index -1.
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!def || !out) return DbErrLog(kDbErrNullArg, "CdAlignCreate");
  if (!Bin()) return DbErrLog(kDbErrBadArg, "CdAlignCreate: no active bin");
  try {
    // Zero-filled first: fields set neither by FromDef nor below, such as enabled, show and
    // cfgFlags, start at 0.
    JsCdAlign r{};
    FromDef(&r, *def);
    r.inpData = inputData;
    r.wire = JgCdWireAt;
    r.suppState = -1;
    r.dispObj = -1;
    JsOmAddHead head{};
    // The head only borrows r, a local, so this pointer is good no longer than the add call below.
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdAlignSize;
    head.classWord = OmClassWord(kCdAlignClass, kCdAlignRevision);
    if (OmDocObjAdd(JgOm, Bin(), &head, out) != 0) {
      *out = JsObjHandle{-1, nullptr, 0};
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignCreate");
  }
}

int CdAlignAdd(const JsCdAlignDef* def, int inputData, JsObjHandle* h) {
  if (!def || !h) return DbErrLog(kDbErrNullArg, "CdAlignAdd");
  try {
    if (CdTargActivate() != 0) return 1;
    int copy = -1;
    // The input is copied before the alignment itself is touched, so a failed copy leaves an
    // existing alignment and its old input as they were.
    if (CopyInput(inputData, &copy) != 0) return 1;
    // An index of -1 asks for a new alignment; any other must name an alignment in the bin now
    // active, the target's.
    if (h->idx != -1) {
      // Both tests come before the refill, so a wrong class or a refused change leaves the record
      // alone. The fresh copy is deleted, since no record would refer to it.
      if (Check(h, "CdAlignAdd") != 0 || Touch(h) != 0) {
        OmDocNetDelIdx(JgOm, Bin(), &copy, 0);
        return 1;
      }
      FromDef(Rec(h), *def);
      int old = Rec(h)->inpData;
      if (old > 0 && OmDocNetDelIdx(JgOm, Bin(), &old, 0) != 0) return 1;
      // Deleting a network may move the record, so the handle is refreshed before the new index is
      // written through it.
      if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
      Rec(h)->inpData = copy;
      return 0;
    }
    // The record gets the copy's index, not the caller's inputData, which belongs to the input
    // bin.
    if (CdAlignCreate(def, copy, h) != 0) {
      OmDocNetDelIdx(JgOm, Bin(), &copy, 0);
      return 1;
    }
    return CdTargAddTo(h, -1) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdAlignAdd");
  }
}

int CdAlignCopy(int idx, int target) {
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdAlignCopy: no document");
  JsObjHandle h{idx, nullptr, 0};
  if (Check(&h, "CdAlignCopy") != 0) return 1;
  try {
    // Read before the slot switch, because h was checked against the bin that was active on entry.
    const int data = Rec(&h)->inpData;
    ActiveSlotScope slot(kCdTargSlot);
    if (slot.status() != 0) return 1;
    int copy = -1;
    return CdCopyData(kCdTargSlot, data, target, &copy) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdAlignCopy");
  }
}

// ---- accessors ----------------------------------------------------------

int CdAlignGetType(JsObjHandle* h, int* type) {
  if (Check(h, "CdAlignGetType") != 0) return 1;
  if (type) *type = Rec(h)->type;
  return 0;
}

int CdAlignGetGeomTyp(JsObjHandle* h, int* geom1, int* geom2) {
  if (Check(h, "CdAlignGetGeomTyp") != 0) return 1;
  // The stored code is a signed byte, so unknown comes out as -1 and not as 255.
  if (geom1) *geom1 = Rec(h)->geom1;
  if (geom2) *geom2 = Rec(h)->geom2;
  return 0;
}

int CdAlignGetRange(JsObjHandle* h, int* on, double* min, double* max) {
  if (Check(h, "CdAlignGetRange") != 0) return 1;
  if (on) *on = Rec(h)->rangeOn;
  if (min) *min = Rec(h)->rangeMin;
  if (max) *max = Rec(h)->rangeMax;
  return 0;
}

int CdAlignSetRange(JsObjHandle* h, const int* on, const double* min, const double* max, const double* value) {
  if (Check(h, "CdAlignSetRange") != 0 || Touch(h) != 0) return 1;
  // Fetched after Touch, so the pointer is right even if marking the object moves its record.
  JsCdAlign* r = Rec(h);
  if (on) r->rangeOn = static_cast<uint8_t>(*on);
  if (min) r->rangeMin = *min;
  if (max) r->rangeMax = *max;
  if (value) r->value = *value;
  return 0;
}

int CdAlignGetGearRatio(JsObjHandle* h, double* ratio) {
  if (Check(h, "CdAlignGetGearRatio") != 0) return 1;
  if (ratio) *ratio = Rec(h)->gear;
  return 0;
}

int CdAlignGetFlip(JsObjHandle* h, int* flip) {
  if (Check(h, "CdAlignGetFlip") != 0) return 1;
  if (flip) *flip = Rec(h)->flip;
  return 0;
}

int CdAlignGetPathType(JsObjHandle* h, int* pathType) {
  if (Check(h, "CdAlignGetPathType") != 0) return 1;
  if (pathType) *pathType = Rec(h)->pathType;
  return 0;
}

int CdAlignGetHelp(JsObjHandle* h, JsCdAlignHelp* help1, JsCdAlignHelp* help2) {
  if (Check(h, "CdAlignGetHelp") != 0) return 1;
  if (help1) *help1 = JsCdAlignHelp{Rec(h)->help1, Rec(h)->helpUv1};
  if (help2) *help2 = JsCdAlignHelp{Rec(h)->help2, Rec(h)->helpUv2};
  return 0;
}

int CdAlignGetLcl(JsObjHandle* h, int* oldSub, int* inputData, int* cls1, int* cls2, int* flip, int* type,
                  double* value) {
  if (Check(h, "CdAlignGetLcl") != 0) return 1;
  const JsCdAlign& r = *Rec(h);
  if (oldSub) *oldSub = r.oldSub;
  if (inputData) *inputData = r.inpData;
  if (cls1) *cls1 = r.cls1;
  if (cls2) *cls2 = r.cls2;
  if (flip) *flip = r.flip;
  if (type) *type = r.type;
  if (value) *value = r.value;
  return 0;
}

int CdGetSubAsmData(JsObjHandle* h, int* cls1, int* cls2, int* inputData) {
  if (Check(h, "CdGetSubAsmData") != 0) return 1;
  if (cls1) *cls1 = Rec(h)->cls1;
  if (cls2) *cls2 = Rec(h)->cls2;
  if (inputData) *inputData = Rec(h)->inpData;
  return 0;
}

namespace {

// The bit of the configuration flags, 0 for anything but an alignment.
int CfgBit(JsObjHandle* h, uint8_t bit) {
  // Tested here and not through Check, because another class is an ordinary answer of 0 and not an
  // error to log.
  if (!h || !Bin() || OmBinObjClassIdx(Bin(), h->idx) != kCdAlignClass) return 0;
  // The class test needed only the index; the record is read through a refreshed handle. The size
  // test turns away records still in a shorter, earlier form, which have no place for these flags.
  if (OmUpdHandle_Bin(Bin(), h) != 0 || h->obj->size < kCdAlignSize) return 0;
  return (Rec(h)->cfgFlags & bit) != 0 ? 1 : 0;
}

}  // namespace

int CdAlignCheckConfig(JsObjHandle* h) { return CfgBit(h, kCdAlnCfgOn); }
int CdAlignCheckValConfig(JsObjHandle* h) { return CfgBit(h, kCdAlnCfgVal); }

int CdAlignMarkValConfigured(JsObjHandle* h, int on) {
  if (Check(h, "CdAlignMarkValConfigured") != 0) return 1;
  const uint8_t old = Rec(h)->cfgFlags;
  // Only the value bit changes: flags 0x1 become 0x3 with on set, and 0x3 become 0x1 with on zero.
  const uint8_t now = on ? static_cast<uint8_t>(old | kCdAlnCfgVal) : static_cast<uint8_t>(old & ~kCdAlnCfgVal);
  if (now == old) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->cfgFlags = now;
  return 0;
}

// ---- updates ------------------------------------------------------------

int CdAlignUpdateGearRatio(int idx, int inputData, double* ratio) {
  // Nothing is stored in the alignment: the result goes to *ratio alone, and writing it to the
  // record is left to the caller.
  JsObjHandle h{idx, nullptr, 0};
  if (!ratio) return DbErrLog(kDbErrNullArg, "CdAlignUpdateGearRatio");
  if (Check(&h, "CdAlignUpdateGearRatio") != 0) return 1;
  const int type = Rec(&h)->type;
  if (type != kCdAlnTypeGear && type != kCdAlnTypeGear2)
    return DbErrLog(kDbErrBadArg, "CdAlignUpdateGearRatio: no gear ratio");
  int mode = 0;
  // An input that cannot be read answers 0 just as success does, so the caller should put the
  // current ratio in *ratio beforehand.
  if (JkInpInt(inputData, kInpGearMode, &mode) != 0) return 0;
  if (mode == 0) {
    double given = 0.0;
    if (JkInpNum(inputData, kInpGearRatio, &given) == 0) *ratio = given;
    return 0;
  }
  double num = 0.0;
  double den = 0.0;
  if (JkInpNum(inputData, kInpGearNum, &num) != 0 || JkInpNum(inputData, kInpGearDen, &den) != 0) return 0;
  // A zero denominator gives no ratio: the old one stays.
  if (den == 0.0) return DbErrLog(kDbErrBadArg, "CdAlignUpdateGearRatio: zero denominator");
  double q = num / den;
  // 20 over -20 gives -1 and becomes 1.0, as does 20 over -19.99, about -1.0005. 20 over -19,
  // about -1.053, stays negative.
  if (std::fabs(q + 1.0) < 0.001) q = 1.0;
  *ratio = q;
  return 0;
}

int CdAlignIsFromStartData(JsObjHandle* h, JsObjHandle* startAlign) {
  if (startAlign) *startAlign = JsObjHandle{-1, nullptr, 0};
  if (!h || !Bin() || OmBinObjClassIdx(Bin(), h->idx) != kCdAlignClass) return 0;
  // While the hook is empty, no alignment counts as coming from start data.
  if (!JgCdAlignCalls.startDataAlign) return 0;
  JsObjHandle start{-1, nullptr, 0};
  // Only an answer of exactly 1 means yes; any other value, an error code included, becomes 0.
  const int from = JgCdAlignCalls.startDataAlign(h, &start) == 1 ? 1 : 0;
  // Copied out only on a yes, so a no leaves the index -1 set at the top whatever the hook wrote
  // to start.
  if (startAlign && from) *startAlign = start;
  return from;
}

int CdAlignEvalValue(JsObjHandle* h) {
  if (Check(h, "CdAlignEvalValue") != 0) return 1;
  try {
    // source is the object whose expression is read; the enabled byte is set on h in either case.
    JsObjHandle source = *h;
    JsObjHandle start{-1, nullptr, 0};
    // Start data can be found without a matching alignment in it, hence the extra test of the
    // index.
    if (CdAlignIsFromStartData(h, &start) && start.idx > 0) {
      char text[kCdAlnExprMax] = {};
      // This read only decides the source. A start expression that is empty or cannot be read
      // falls back to the alignment's own and is no failure.
      if (CdAlignExprGet(&start, text) == 0 && text[0]) source = start;
    }
    char text[kCdAlnExprMax] = {};
    if (CdAlignExprGet(&source, text) != 0) return 1;
    // Without an expression the enabled byte keeps its value.
    if (!text[0]) return 0;
    int enabled = 0;
    if (CdAlignExprEval(text, &enabled) != 0) return 1;
    return CdAlignEnabledSet(h, enabled);
  } catch (...) {
    return DbErrCaught("CdAlignEvalValue");
  }
}
