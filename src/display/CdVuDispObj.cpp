// The object a drawing view shows, from the view's display record: a level
// of the target's pick path, or the root of the bin the view names.
#include "display/CdVuDispObj.h"

#include "access/CdMatrix.h"
#include "access/CdObjMsg.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "pick/CdRayPick.h"
#include "settings/YeDbVars.h"

namespace {

// The document's cached pick data (the ray-pick trees and paths) freed.
void PickDataFree(JsDbPickData& pd) {
  CdRayPickFree(&pd.faceTree, &pd.edgeTree, &pd.paths);
  pd = JsDbPickData{};
}

// The path's object at the record's selected depth, the record brought in
// line with the target's path first.
int PathObj(JsCdVuRec& rec, JsDbPickData& pd, JsObjHandle* out) {
  const int count = JgTargObj->pathCount;
  const int* words = JgTargObj->path;
  const int first = CdPathFirstObj2(count, words);
  // Depths count the path's count word as 0: the object at depth d is
  // words[d - 1], the first object words[first - 1].
  if (first < 2 || count < first) return 1;
  int depth = rec.pathLevel;
  if (first != rec.firstObj) {
    depth += first - rec.firstObj;
    rec.firstObj = first;
    PickDataFree(pd);
  }
  int clamped = depth > count ? count : depth;
  if (clamped < first) clamped = first;
  if (clamped != depth) PickDataFree(pd);
  rec.pathLevel = clamped;
  rec.pathIdx = clamped - 1;
  const int st = CdPickPathAct(clamped, words);
  if (st != 0) return st;
  *out = {words[clamped - 1], nullptr, 0};
  return 0;
}

int BinRoot(JsCdVuRec& rec, JsObjHandle* out) {
  const int st = OmBinSetTarget(rec.binName, 1, 1);
  if (st != 0) return st;
  diMatZero();
  ++JgCdModActMat;
  if (rec.rootIdx >= 1) {
    *out = {rec.rootIdx, nullptr, 0};
    return 0;
  }
  JsObjHandle root{-1, nullptr, 0};
  const int rs = OmBinRootGet(Halvern::Tarvo::Db::ObjActiveBin(), rec.rootName, &root);
  if (rs != 0) return rs;
  rec.rootIdx = root.idx;
  *out = root;
  return 0;
}

}  // namespace

int CdVuGetDispObj(int view, JsObjHandle* out) {
  try {
    if (!out) return DbErrLog(kDbErrNullArg, "CdVuGetDispObj");
    *out = {-1, nullptr, 0};
    if (view < 0 || view >= kJgCdVuMax) {
      DbErrLog(kDbErrBadArg, "CdVuGetDispObj: view number");
      return kCdVuDispObjBadView;
    }
    YeDbPriVars& pri = YeDbPriVars::get(JgOm);
    JsCdVuRec& rec = pri.views[view];
    if (rec.pathLevel > 0) return JgTargObj ? PathObj(rec, pri.pick, out) : 1;
    if (rec.binName[0] != '\0') return BinRoot(rec, out);
    return 1;
  } catch (...) {
    return DbErrCaught("CdVuGetDispObj");
  }
}

int CdVuGetDispObjCur(JsObjHandle* out) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  return CdVuGetDispObj(pv ? pv->curVport : 0, out);
}
