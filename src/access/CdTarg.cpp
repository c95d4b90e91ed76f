// The active target's record and its root-class filter.
#include "access/CdTarg.h"

#include <initializer_list>

#include "disp/DispPubVars.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace {

// The classes whose objects are the roots a target file lists.
constexpr int kRootClasses[] = {89, 90, 200, 91, 70, 121};

// The null test comes first because the class is read through the record. A record without a
// target object holds class 0xFFFF, which is in none of the lists below, so it answers false just
// as a missing record does.
bool TargIs(std::initializer_list<int> classes) {
  if (!JgTargObj) return false;
  for (int c : classes) {
    if (JgTargObj->cls == c) return true;
  }
  return false;
}

// Judges the object at index in the given bin, not the target itself: class 90 gives 1 and stays
// listed, class 163 gives 0.
int RootClassFilt(JsObjBin* bin, int index) {
  const int cls = OmBinObjClassIdx(bin, index);
  for (int c : kRootClasses) {
    if (cls == c) return 1;
  }
  return 0;
}

}  // namespace

// Folds a null record and an index of 0 or less into 0, so a caller that has tested for below 1
// may read JgTargObj without a null test.
int CdTargIdx() { return JgTargObj && JgTargObj->handle.idx > 0 ? JgTargObj->handle.idx : 0; }

int CdTargIsPart() { return TargIs({89}); }
int CdTargHasHist() { return TargIs({89}); }
int CdTargIsProf() { return TargIs({70}); }
int CdTargIsSheet() { return TargIs({90}); }
int CdTargIsProf3() { return TargIs({192}); }
int CdTargIsShaded() {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  return pv && pv->targShaded ? 1 : 0;
}
int CdTargIsPlan() { return TargIs({200}); }
int CdTargIsAnim() { return TargIs({163}); }
int CdTargIsGeom() { return TargIs({70, 86, 89, 90, 163, 192, 200, 203}); }
int CdTargHasLayers() { return TargIs({89, 90, 163}); }

int CdTargSetRootFilt() { return OmNameListFilt(RootClassFilt); }
