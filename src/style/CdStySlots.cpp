// The slots of a style manager by type code: where each code's array lies
// and where its records keep their name, state flags and reference count.
#include "style/CdStySlots.h"

namespace {

struct Desc {
  size_t array;   // offset of the code's array in the manager
  int count;      // slots
  size_t size;    // bytes of one record
  size_t name;    // offset of the name in a record
  size_t state;   // offset of the state flags
  size_t refNum;  // offset of the reference count, or none
};

constexpr size_t kNone = static_cast<size_t>(-1);

template <class R>
constexpr Desc Of(size_t array) {
  size_t ref = kNone;
  if constexpr (kStyHasRefNum<R>) ref = offsetof(R, Ref_Num);
  return Desc{array, kStyRecMax, sizeof(R), offsetof(R, Style_Name), offsetof(R, state), ref};
}

#define TARVO_STY_DESC(R, member) Of<R>(offsetof(YsStdStyMgr, member))
// By type code 1 to 35.
constexpr Desc kDesc[kStyTypeMax + 1] = {
    {},
    Desc{offsetof(YsStdStyMgr, std), kStyStdMax, sizeof(YsDftStd), offsetof(YsDftStd, Standard_Name),
         offsetof(YsDftStd, state), kNone},
    TARVO_STY_DESC(YsLabelSty, label),
    TARVO_STY_DESC(YsBlnSty, bln),
    TARVO_STY_DESC(YsDtmFSty, dtmF),
    TARVO_STY_DESC(YsDtmTSty, dtmT),
    TARVO_STY_DESC(YsFCSSty, fcs),
    TARVO_STY_DESC(YsCLCMSty, clcm),
    TARVO_STY_DESC(YsDimLnrSty, lnr),
    TARVO_STY_DESC(YsDimAngSty, ang),
    TARVO_STY_DESC(YsDimDiaRadSty, diaRad),
    TARVO_STY_DESC(YsDimArcLSty, arcL),
    TARVO_STY_DESC(YsDimChmfSty, chmf),
    TARVO_STY_DESC(YsDimHLCallSty, hlCall),
    TARVO_STY_DESC(YsDimOrdSty, ord),
    TARVO_STY_DESC(YsTblUsrSty, tblUsr),
    TARVO_STY_DESC(YsTblUsrSty, tblBom),
    TARVO_STY_DESC(YsTblUsrSty, tblHole),
    TARVO_STY_DESC(YsTblUsrSty, tblEdm),
    TARVO_STY_DESC(YsTblUsrSty, tblWdSeg),
    TARVO_STY_DESC(YsTblUsrSty, tblWeld),
    TARVO_STY_DESC(YsViewBasSty, basVu),
    TARVO_STY_DESC(YsViewBasSty, prjVu),
    TARVO_STY_DESC(YsViewAuxSty, auxVu),
    TARVO_STY_DESC(YsViewSecSty, secVu),
    TARVO_STY_DESC(YsViewDetSty, detVu),
    TARVO_STY_DESC(YsViewBrkSty, brkVu),
    TARVO_STY_DESC(YsWeldSty, weld),
    TARVO_STY_DESC(YsCatplSty, catpl),
    TARVO_STY_DESC(YsEndTtSty, endTt),
    TARVO_STY_DESC(YsSurFSty, surF),
    TARVO_STY_DESC(YsIntSecSty, intSec),
    TARVO_STY_DESC(YsTextSty, text),
    TARVO_STY_DESC(YsHatSty, hat),
    TARVO_STY_DESC(YsPointSty, point),
    TARVO_STY_DESC(YsPointSty, line),
};
#undef TARVO_STY_DESC

}  // namespace

CdStySlots::CdStySlots(YsStdStyMgr& m, int type) {
  if (type < 1 || type > kStyTypeMax) return;
  const Desc& d = kDesc[type];
  base_ = reinterpret_cast<char*>(&m) + d.array;
  count_ = d.count;
  size_ = d.size;
  name_ = d.name;
  state_ = d.state;
  refNum_ = d.refNum;
}
