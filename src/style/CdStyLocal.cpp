// The local styles made from the current default attribute records.
#include "style/CdStyLocal.h"

#include <cstring>

#include "access/CdPathAct.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkSym.h"
#include "dimeval/JsDimAttr.h"
#include "style/CdAnnoSty.h"
#include "style/CdDimSty.h"
#include "style/CdPlainSty.h"
#include "style/CdStyGblAttr.h"
#include "style/CdStyId.h"
#include "style/CdSymSty.h"
#include "style/CdTblSty.h"
#include "style/CdVuSty.h"
#include "view/JsV3Attr.h"

namespace {

// The view lines the new centre-mark style takes its colours from: the
// centre lines and the hidden centre lines.
constexpr int kCenterLine = 5;
constexpr int kHiddenCenterLine = 11;
// The view line the break lines of a new break view style follow.
constexpr int kBreakLine = 4;

// Stores rec, made by from from the attribute record, as the local style
// of type in arr; a record from doing nothing more.
template <class R, class A>
void Store(const char* name, int type, R* arr, CdStyExistsFn find, int (*from)(const A&, R&), const A& at,
           void (*adjust)(R&) = nullptr) {
  // The record starts uninitialised, so its contents count only once from reports 0. On any other
  // status the function leaves before the slot is touched, and the caller goes on with its next
  // type.
  R rec;
  if (from(at, rec) != 0) return;
  // The adjustment comes after the conversion, which would otherwise overwrite it, and before the
  // record is stored.
  if (adjust) adjust(rec);
  // The difference is the index into defStyle and the references: linear dimensions, code 8, give
  // 6.
  CdStyInitSlot(name, arr, rec, type - kStyLabel, 1, find);
}

// The two-record view kinds: the current view attributes are both records.
template <class R>
void StoreView(const char* name, int type, R* arr, CdStyExistsFn find,
               int (*from)(const JsV3Attr*, const JsV3Attr*, R*)) {
  R rec;
  // The conversion expects two view records, and the same address serves for both.
  if (from(&JgCdV3Attr, &JgCdV3Attr, &rec) != 0) return;
  CdStyInitSlot(name, arr, rec, type - kStyLabel, 1, find);
}

// An adjustment for Store. The centre-mark conversion is given only the dimension attributes,
// while these two colours belong to the view attributes, so they are put in afterwards.
void CenterColors(YsCLCMSty& r) {
  r.CenMark_Lin_Color = JgCdV3Attr.lines[kCenterLine].color;
  r.Hidden_Color = JgCdV3Attr.lines[kHiddenCenterLine].color;
}

// One attribute record feeds all thirteen types, codes 2 to 14. They can share one name because
// each call passes the name search of its own type.
void Dimensions(const char* n) {
  const JsDimAttr& d = JgCdDimAttr;
  YsStdStyMgr& m = YgStyMgr;
  Store(n, kStyLnr, m.lnr, CdLnrStyExists, CdLnrStyFromAttr, d);
  Store(n, kStyAng, m.ang, CdAngStyExists, CdAngStyFromAttr, d);
  Store(n, kStyDiaRad, m.diaRad, CdDiaRadStyExists, CdDiaRadStyFromAttr, d);
  Store(n, kStyArcL, m.arcL, CdArcStyExists, CdArcStyFromAttr, d);
  Store(n, kStyChmf, m.chmf, CdChmfStyExists, CdChmfStyFromAttr, d);
  Store(n, kStyHLCall, m.hlCall, CdHLCallStyExists, CdHLCallStyFromAttr, d);
  Store(n, kStyOrd, m.ord, CdOrdStyExists, CdOrdStyFromAttr, d);
  Store(n, kStyLabel, m.label, CdLabelStyExists, CdLabelStyFromAttr, d);
  Store(n, kStyBln, m.bln, CdBlnStyExists, CdBlnStyFromAttr, d);
  Store(n, kStyDtmF, m.dtmF, CdDtmFStyExists, CdDtmFStyFromAttr, d);
  Store(n, kStyDtmT, m.dtmT, CdDtmTStyExists, CdDtmTStyFromAttr, d);
  Store(n, kStyFCS, m.fcs, CdFCSStyExists, CdFCSStyFromAttr, d);
  Store(n, kStyCLCM, m.clcm, CdCLCMStyExists, CdCLCMStyFromAttr, d, CenterColors);
}

void Views(const char* n) {
  YsStdStyMgr& m = YgStyMgr;
  // Base and projection views share one record type, so a mixed-up array or name search in these
  // two lines would still compile.
  Store(n, kStyBasVu, m.basVu, CdBasVuStyExists, CdBasVuStyFromAttr, JgCdV3Attr);
  Store(n, kStyPrjVu, m.prjVu, CdPrjVuStyExists, CdPrjVuStyFromAttr, JgCdV3Attr);
  StoreView(n, kStyAuxVu, m.auxVu, CdAuxVuStyExists, CdAuxVuStyFromAttr);
  StoreView(n, kStySecVu, m.secVu, CdSecVuStyExists, CdSecVuStyFromAttr);
  StoreView(n, kStyDetVu, m.detVu, CdDetVuStyExists, CdDetVuStyFromAttr);
  // No single record holds the break-line settings, so they are put together here: line look and
  // layer from entry 4 of the view attributes, gap and cut style from their own globals. Fields
  // not set stay zero.
  JsBreakLineAt brk{};
  brk.wire = JgCdV3Attr.lines[kBreakLine];
  brk.layer = JgCdV3Attr.layers[kBreakLine];
  brk.gapSize = JgBrkLnGapSiz;
  brk.cutStyle = static_cast<int8_t>(JgBrkLnStyle);
  Store(n, kStyBrkVu, m.brkVu, CdBrkVuStyExists, CdBrkVuStyFromAttr, brk);
}

// The six arrays have the same record type, so the compiler cannot notice a type code paired with
// another table's array or name search. Check all four names in a line together when changing one.
void Tables(const char* n) {
  YsStdStyMgr& m = YgStyMgr;
  Store(n, kStyTblUsr, m.tblUsr, CdTblUsrStyExists, CdTblUsrStyFromAttr, JgCdTblAt);
  Store(n, kStyTblBom, m.tblBom, CdTblBomStyExists, CdTblBomStyFromAttr, JgCdTblAt);
  Store(n, kStyTblHole, m.tblHole, CdTblHoleStyExists, CdTblHoleStyFromAttr, JgCdTblAt);
  Store(n, kStyTblEdm, m.tblEdm, CdTblEdmStyExists, CdTblEdmStyFromAttr, JgCdTblAt);
  Store(n, kStyTblWdSeg, m.tblWdSeg, CdTblWdSegStyExists, CdTblWdSegStyFromAttr, JgCdTblAt);
  Store(n, kStyTblWeld, m.tblWeld, CdTblWeldStyExists, CdTblWeldStyFromAttr, JgCdTblAt);
}

// A symbol style from a cleared symbol record that fill completes; the
// record's own data released after.
template <class R>
void Symbol(const char* n, int type, R* arr, CdStyExistsFn find, int (*from)(const JsCdSym&, R&),
            void (*fill)(JsCdSym&)) {
  JsCdSym sym;
  // Bead and EndTreatment set only some of the fields, so the clearing decides what the conversion
  // reads in the others.
  std::memset(&sym, 0, sizeof sym);
  fill(sym);
  Store(n, type, arr, find, from, sym);
  // Store returns here even when the conversion fails, so the symbol's data is released in both
  // cases. It must not be released earlier, since the conversion reads sym.
  CdSymFree(&sym);
}

// Gives JkCdGblSymAt the signature that Symbol expects of fill; its status is dropped.
void GlobalSymbol(JsCdSym& s) { JkCdGblSymAt(&s); }

void Bead(JsCdSym& s) {
  // The kind names the part of u in use and has to agree with the member filled below.
  s.kind = kCdSymBead;
  JsCdSymBead& b = s.u.bead;
  b.beadType = JkSymGetInt("YgSymBeadType");
  b.size = JkSymGetDbl("YgSymBeadSize");
  b.position = JkSymGetInt("YgSymBeadPos");
  b.shape = JkSymGetInt("YgSymBeadShape");
  b.length = JkSymGetDbl("YgSymBeadLength");
  b.pitch = JkSymGetDbl("YgSymBeadPitch");
  b.angle = JkSymGetDbl("YgSymBeadAng");
  // The bead line takes its colour from the current wire attributes, not from a symbol variable
  // like the other values.
  b.line.color = JgCdWireAt.color;
}

void EndTreatment(JsCdSym& s) {
  s.kind = kCdSymEndTt;
  JsCdSymEndTt& e = s.u.endTt;
  // The size type is tested first and wins: with both variables non-zero the result is
  // kCdEndThickness, and YgSymEndLenEq counts only when YgSymEndSzTyp is 0. Both legs are filled
  // whichever type is chosen.
  e.sizeType = JkSymGetInt("YgSymEndSzTyp") != 0   ? kCdEndThickness
               : JkSymGetInt("YgSymEndLenEq") != 0 ? kCdEndEqualLegs
                                                   : kCdEndTwoLegs;
  e.legs[0] = JkSymGetDbl("YgSymEndLeg1");
  e.legs[1] = JkSymGetDbl("YgSymEndLeg2");
  e.solid = JkSymGetInt("YgSymEndFill");
}

void Group(int group, const char* n) {
  YsStdStyMgr& m = YgStyMgr;
  switch (group) {
    case kStyLocalDim: Dimensions(n); break;
    case kStyLocalView: Views(n); break;
    case kStyLocalTable: Tables(n); break;
    case kStyLocalText: Store(n, kStyText, m.text, CdTextStyExists, CdTextStyFromAttr, JgCdTextAt); break;
    case kStyLocalHatch: Store(n, kStyHat, m.hat, CdHatStyExists, CdHatStyFromAttr, JgCdHatAttr); break;
    case kStyLocalWeld: Symbol(n, kStyWeld, m.weld, CdWeldStyExists, CdWeldStyFromAttr, GlobalSymbol); break;
    case kStyLocalCatpl: Symbol(n, kStyCatpl, m.catpl, CdCatplStyExists, CdCatplStyFromAttr, Bead); break;
    case kStyLocalEndTt: Symbol(n, kStyEndTt, m.endTt, CdEndTtStyExists, CdEndTtStyFromAttr, EndTreatment); break;
    case kStyLocalSurF: Symbol(n, kStySurF, m.surF, CdSurFStyExists, CdSurFStyFromAttr, GlobalSymbol); break;
    // The intersection symbol reads the dimension attributes but is a group of its own, so asking
    // for the dimension group does not make it.
    case kStyLocalIntSec: Store(n, kStyIntSec, m.intSec, CdIntSecStyExists, CdIntSecStyFromAttr, JgCdDimAttr); break;
    default: break;
  }
}

}  // namespace

int CdStyLocalFromAttrs(int group) {
  char name[256];
  JkStrCpy(name, JkMsg(JkDbMsgID(), kStyMsgLocalName), sizeof name);
  // The host is asked before any group is made, so a refusal leaves the working set as it was.
  // Without that host function the styles are made.
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kStyFnNoLocal)))
    if (ApBaseCast<int()>(f)() != 0) return 0;
  if (group != kStyLocalAll) {
    Group(group, name);
    return 0;
  }
  // The loop relies on the group numbers running from 1 to 10 without a gap. A new group needs a
  // case in Group, and this bound moved if it comes after kStyLocalIntSec.
  for (int g = kStyLocalDim; g <= kStyLocalIntSec; ++g) Group(g, name);
  return 0;
}
