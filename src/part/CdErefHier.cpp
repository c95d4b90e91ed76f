// The hierarchical bounding volumes of a reference or a part: one volume of
// face or edge boxes per shell or part reached, with the pick path that
// names it, for picking by ray.
#include <vector>

#include "access/CdAsmCtx.h"
#include "access/CdObjLimits.h"
#include "access/CdObjMat.h"
#include "access/CdPathAct.h"
#include "access/CdXform.h"
#include "access/TargetBinScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdEref.h"
#include "part/CdErefInt.h"
#include "part/CdPartTrav.h"

using namespace Halvern::Tarvo::Db::Eref;

namespace {

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// One entity's box placed by its matrix, added to the volume of arg1.
int AddEntity(JsObjHandle* e, JsObjMsg* msg) {
  auto* vol = reinterpret_cast<JsHierBndVol*>(msg->arg1);
  double box[6];
  JsMat3 m{};
  if (CdObjInqLim(e, 0, box) != 0 || CdObjGetMat(e->idx, &m) != 0) return 1;
  CdXformBox(&m, box);
  JsHierBndItem item{};
  item.kind = 3;
  for (int k = 0; k < 6; ++k) item.box[k] = box[k];
  item.user[0] = e->idx;
  return JkHierBndVolAdd(&item, vol) != 0 ? 1 : 0;
}

// The display matrix saved for a scope and put back at its end.
class MatKeep {
 public:
  MatKeep() : ok_(diMatSave() == 0) {}
  ~MatKeep() {
    if (ok_) diMatRestore();
  }
  MatKeep(const MatKeep&) = delete;
  MatKeep& operator=(const MatKeep&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// The volume of one entry (a shell or a part): its path stored and
// activated, its faces or edges walked into a new volume, which is kept
// when it received something.
int Entry(int idx, bool part, bool faces, JsCdErefHier* out) {
  JsPickPath path = out->path;
  if (path.count < 0 || path.count >= kJsPickPathMax) return DbErrLog(kDbErrBadArg, "Eref volume: full path");
  path.ent[path.count++] = idx;
  JsHierBndVol* vol = nullptr;
  if (JkHierBndVolMk(0, 0, &vol) != 0) return 1;
  int st = 0;
  {
    Halvern::Tarvo::Db::TargetBinScope keep;
    MatKeep mat;
    if (!mat.ok() || CdPickPathAct(path.count, path.ent) != 0) {
      st = 1;
    } else {
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodTrav);
      m.arg1 = reinterpret_cast<uintptr_t>(vol);
      m.arg2 = reinterpret_cast<uintptr_t>(&AddEntity);
      if (part) {
        JK::AssyCtx::JkAssemCtxFork fork;
        JsObjHandle p{idx, nullptr, 0};
        st = faces ? CdPartTravFaces(&p, &m) : CdPartTravEdges(&p, &m);
      } else {
        st = faces ? CdShellTravFaces(idx, &m) : CdShellTravEdges(idx, &m);
      }
    }
  }
  if (st != 0 || !vol->child) {
    JkHierBndVolDel(&vol);
    return st;
  }
  const int at = out->paths->count;
  if (JkListSet(out->paths, at, &path) != 0) {
    JkHierBndVolDel(&vol);
    return 1;
  }
  if (JkListSet(out->volumes, out->volumes->count, &vol) != 0) {
    JkListDelElem(out->paths, at, at);
    JkHierBndVolDel(&vol);
    return 1;
  }
  return 0;
}

int Hier(JsObjHandle* h, JsCdErefHier* out, bool faces, const char* op) {
  if (!h || !out || !out->paths || !out->volumes) return DbErrLog(kDbErrNullArg, op);
  if (out->paths->elemSize != static_cast<int>(sizeof(JsPickPath)) ||
      out->volumes->elemSize != static_cast<int>(sizeof(JsHierBndVol*)))
    return DbErrLog(kDbErrBadArg, op);
  const int cls = OmBinObjClass(Bin(), h);
  if (cls == kCdClsPart) return Entry(h->idx, true, faces, out);
  JsCdEref* r = Rec(h);
  if (!r) return 0;
  const JsCdEref rec = *r;
  const std::vector<int> list = List(h);
  TargetVisit visit(rec, h);
  if (!visit.ok()) return 1;
  for (int idx : list) {
    const int c = OmBinObjClassIdx(Bin(), idx);
    if (c != kCdClsShell && c != kCdClsPart) continue;
    if (int st = Entry(idx, c == kCdClsPart, faces, out)) return st;
  }
  return 0;
}

}  // namespace

int CdErefHierFace(JsObjHandle* h, JsCdErefHier* out) {
  try {
    return Hier(h, out, true, "CdErefHierFace");
  } catch (...) {
    return DbErrCaught("CdErefHierFace");
  }
}

int CdErefHierEdge(JsObjHandle* h, JsCdErefHier* out) {
  try {
    return Hier(h, out, false, "CdErefHierEdge");
  } catch (...) {
    return DbErrCaught("CdErefHierEdge");
  }
}
