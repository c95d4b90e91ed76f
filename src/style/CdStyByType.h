#pragma once
// Internal: a style manager's typed array of a type code handed to a
// generic operation, and the selection of the style an object asks for
// (by id, the document's default, the active standard's reference).
#include "style/CdStyMgr.h"
#include "style/CdStySlots.h"

// Calls f with the typed array of type code type (2 to 35) of m and answers
// what f answers; 1 for any other code.
template <class F>
int CdStyWithArray(YsStdStyMgr& m, int type, F f) {
  switch (type) {
#define TARVO_STY_ARRAY(code, member) \
  case code: return f(m.member);
    TARVO_STY_ARRAY(kStyLabel, label)
    TARVO_STY_ARRAY(kStyBln, bln)
    TARVO_STY_ARRAY(kStyDtmF, dtmF)
    TARVO_STY_ARRAY(kStyDtmT, dtmT)
    TARVO_STY_ARRAY(kStyFCS, fcs)
    TARVO_STY_ARRAY(kStyCLCM, clcm)
    TARVO_STY_ARRAY(kStyLnr, lnr)
    TARVO_STY_ARRAY(kStyAng, ang)
    TARVO_STY_ARRAY(kStyDiaRad, diaRad)
    TARVO_STY_ARRAY(kStyArcL, arcL)
    TARVO_STY_ARRAY(kStyChmf, chmf)
    TARVO_STY_ARRAY(kStyHLCall, hlCall)
    TARVO_STY_ARRAY(kStyOrd, ord)
    TARVO_STY_ARRAY(kStyTblUsr, tblUsr)
    TARVO_STY_ARRAY(kStyTblBom, tblBom)
    TARVO_STY_ARRAY(kStyTblHole, tblHole)
    TARVO_STY_ARRAY(kStyTblEdm, tblEdm)
    TARVO_STY_ARRAY(kStyTblWdSeg, tblWdSeg)
    TARVO_STY_ARRAY(kStyTblWeld, tblWeld)
    TARVO_STY_ARRAY(kStyBasVu, basVu)
    TARVO_STY_ARRAY(kStyPrjVu, prjVu)
    TARVO_STY_ARRAY(kStyAuxVu, auxVu)
    TARVO_STY_ARRAY(kStySecVu, secVu)
    TARVO_STY_ARRAY(kStyDetVu, detVu)
    TARVO_STY_ARRAY(kStyBrkVu, brkVu)
    TARVO_STY_ARRAY(kStyWeld, weld)
    TARVO_STY_ARRAY(kStyCatpl, catpl)
    TARVO_STY_ARRAY(kStyEndTt, endTt)
    TARVO_STY_ARRAY(kStySurF, surF)
    TARVO_STY_ARRAY(kStyIntSec, intSec)
    TARVO_STY_ARRAY(kStyText, text)
    TARVO_STY_ARRAY(kStyHat, hat)
    TARVO_STY_ARRAY(kStyPoint, point)
    TARVO_STY_ARRAY(kStyLine, line)
#undef TARVO_STY_ARRAY
    default: return 1;
  }
}

// YgStyMgr's active standard, null when its id names no used slot.
inline const YsDftStd* CdStyActiveStd() {
  const int id = YgStyMgr.activeStd;
  if (id < 1 || id > kStyStdMax || YgStyMgr.std[id - 1].ID < 1) return nullptr;
  return &YgStyMgr.std[id - 1];
}

// The style the active standard references for type code type (2 to 33);
// 0 without an active standard.
inline int CdStyStdRef(int type) {
  const YsDftStd* s = CdStyActiveStd();
  return s && type >= 2 && type < 2 + kStyRefUsed ? s->refs[type - 2] : 0;
}

// The document's default style of type code type when it is set and its
// slot is used; else 0.
inline int CdStyUsedDefault(int type) {
  const int d = YgStyMgr.defStyle[type - 2];
  return CdStySlots(YgStyMgr, type).usedSlot(d) >= 0 ? d : 0;
}

// The style an object of type code type asks for with id: 1 and more that
// style; below 0 the used default, else (and for 0) the active standard's
// reference, with byStd set. The answer lies in 1 to 128, or is 0 when the
// standard's reference names none.
inline int CdStyChoose(int type, int id, bool& byStd) {
  byStd = false;
  if (id >= 1) return id <= kStyRecMax ? id : 0;
  if (id < 0) {
    const int d = CdStyUsedDefault(type);
    if (d > 0) return d;
  }
  byStd = true;
  const int ref = CdStyStdRef(type);
  return ref >= 1 && ref <= kStyRecMax ? ref : 0;
}
