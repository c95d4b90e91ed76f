// Finding styles and standards by name, and the table of the find
// operations by type code.
#include "style/CdStyFind.h"

#include <iterator>
#include <utility>

#include "style/CdStySlots.h"

namespace {

// The id of the first used slot of the array named name whose state flags
// hold mask; 0 when none.
template <class R, size_t N>
int Find(const R (&array)[N], const char* name, int mask) {
  // Tested ahead of the loop because the name is handed to CdStyNameIs for every used slot; the 0
  // reads as "no such style" to callers, since ids start at 1.
  if (!name) return 0;
  // The array is taken by reference with its length N deduced, so the loop follows each array's
  // own size and the standards need not have as many slots as the styles.
  for (const R& r : array) {
    if (r.ID < 1) continue;  // a free slot keeps no name
    const char* field = nullptr;
    // Standards keep their name in a field of another name. The choice is made at compile time, as
    // neither structure has to offer the other's member.
    if constexpr (std::is_same_v<R, YsDftStd>)
      field = r.Standard_Name;
    else
      field = r.Style_Name;
    if (!CdStyNameIs(field, name)) continue;
    // All bits of mask are needed: with mask 3 a state of 7 matches, but a state of 1 does not. A
    // record of the right name with the wrong flags does not end the search, so a later slot with
    // the same name can still be found.
    if (mask == 0 || (r.state & mask) == mask) return r.ID;
  }
  return 0;
}

}  // namespace

// These wrappers differ only in the array they hand to Find. They give every type the one
// signature CdStyExistsFn, although the arrays hold different record structures, and so let a
// table choose among them by type code at run time.
int CdStandardExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.std, name, mask); }
int CdLabelStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.label, name, mask); }
int CdBlnStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.bln, name, mask); }
int CdDtmFStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.dtmF, name, mask); }
int CdDtmTStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.dtmT, name, mask); }
int CdFCSStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.fcs, name, mask); }
int CdCLCMStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.clcm, name, mask); }
int CdLnrStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.lnr, name, mask); }
int CdAngStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.ang, name, mask); }
int CdDiaRadStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.diaRad, name, mask); }
int CdArcStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.arcL, name, mask); }
int CdChmfStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.chmf, name, mask); }
int CdHLCallStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.hlCall, name, mask); }
int CdOrdStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.ord, name, mask); }
// The table types each search an array of their own, so a name used in one of them is not found
// through another. The same goes for the view types below.
int CdTblUsrStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.tblUsr, name, mask); }
int CdTblBomStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.tblBom, name, mask); }
int CdTblHoleStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.tblHole, name, mask); }
int CdTblEdmStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.tblEdm, name, mask); }
int CdTblWdSegStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.tblWdSeg, name, mask); }
int CdTblWeldStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.tblWeld, name, mask); }
int CdBasVuStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.basVu, name, mask); }
int CdPrjVuStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.prjVu, name, mask); }
int CdAuxVuStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.auxVu, name, mask); }
int CdSecVuStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.secVu, name, mask); }
int CdDetVuStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.detVu, name, mask); }
int CdBrkVuStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.brkVu, name, mask); }
int CdWeldStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.weld, name, mask); }
int CdCatplStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.catpl, name, mask); }
int CdEndTtStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.endTt, name, mask); }
int CdSurFStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.surF, name, mask); }
int CdIntSecStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.intSec, name, mask); }
int CdTextStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.text, name, mask); }
int CdHatStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.hat, name, mask); }
int CdPointStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.point, name, mask); }
int CdLineStyExists(const char* name, int mask, YsStdStyMgr& m) { return Find(m.line, name, mask); }

namespace {
// The pairs have exactly the map's element type, const key included, so they are copied in without
// conversion. A new type needs a row here; without one CdStyExistsOf gives null for its code and
// CdStyMergeSlot, CdStyImportStdRef and CdStyStoreRead refuse it. Codes must be unique, because
// the map keeps a single entry per key.
const std::pair<const int, CdStyExistsFn> kExists[] = {
    {kStyStd, CdStandardExists},         {kStyLabel, CdLabelStyExists},     {kStyBln, CdBlnStyExists},
    {kStyDtmF, CdDtmFStyExists},         {kStyDtmT, CdDtmTStyExists},       {kStyFCS, CdFCSStyExists},
    {kStyCLCM, CdCLCMStyExists},         {kStyLnr, CdLnrStyExists},         {kStyAng, CdAngStyExists},
    {kStyDiaRad, CdDiaRadStyExists},     {kStyArcL, CdArcStyExists},        {kStyChmf, CdChmfStyExists},
    {kStyHLCall, CdHLCallStyExists},     {kStyOrd, CdOrdStyExists},         {kStyTblUsr, CdTblUsrStyExists},
    {kStyTblBom, CdTblBomStyExists},     {kStyTblHole, CdTblHoleStyExists}, {kStyTblEdm, CdTblEdmStyExists},
    {kStyTblWdSeg, CdTblWdSegStyExists}, {kStyTblWeld, CdTblWeldStyExists}, {kStyBasVu, CdBasVuStyExists},
    {kStyPrjVu, CdPrjVuStyExists},       {kStyAuxVu, CdAuxVuStyExists},     {kStySecVu, CdSecVuStyExists},
    {kStyDetVu, CdDetVuStyExists},       {kStyBrkVu, CdBrkVuStyExists},     {kStyWeld, CdWeldStyExists},
    {kStyCatpl, CdCatplStyExists},       {kStyEndTt, CdEndTtStyExists},     {kStySurF, CdSurFStyExists},
    {kStyIntSec, CdIntSecStyExists},     {kStyText, CdTextStyExists},       {kStyHat, CdHatStyExists},
    {kStyPoint, CdPointStyExists},       {kStyLine, CdLineStyExists},
};
}  // namespace

// Filled by a dynamic initialiser when the library loads. A static initialiser in another source
// file may run earlier, so it must not rely on this map or on CdStyExistsOf. Once built, the map
// is const and is only read.
const std::map<int, CdStyExistsFn> YgStyExistsMap(std::begin(kExists), std::end(kExists));

CdStyExistsFn CdStyExistsOf(int type) {
  // Uses find because the map is const and operator[] would need to insert a missing key. An
  // unknown code, such as 0, ends as a null pointer, which the caller has to test before calling
  // through it.
  const auto it = YgStyExistsMap.find(type);
  return it == YgStyExistsMap.end() ? nullptr : it->second;
}
