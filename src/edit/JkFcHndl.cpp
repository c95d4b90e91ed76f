// The face handle's members that fetch geometry or call the queries and
// edits of the topology kernel (evaluation, area, deletion, blend method),
// the face group's deletion, and the face's hole query: they stand with the
// edits they call, above the handles.
#include "common/DbCallbacks.h"
#include "edit/EditHooks.h"
#include "edit/EntDel.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProfile.h"
#include "handles/JkTopoHndl.h"
#include "query/FaceProf.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Puts the surface flavour back and releases the surface on every exit.
struct SrfScope {
  int flavor = JkTopTabGetSrfGetFlavor();
  JsNurbSurf* srf = nullptr;
  JsPrfLoop* prf = nullptr;
  ~SrfScope() {
    JkTopTabGetSrfSetFlavor(flavor);
    YeLoopGenFreeLoopAndCurves(&prf);
    JkSrfFree(&srf);
  }
};

// The object attribute kind whose data names a hole feature.
constexpr int kHoleAttrOwner = 7;

}  // namespace

JsEvalSurf JcTtFcHndl::eval(const JsPoint2& uv, int n) const {
  JsEvalSurf ev{};
  SrfScope scope;
  JkTopTabGetSrfSetFlavor(0);
  scope.srf = srf(false);
  if (JkSrfEvalGeom(scope.srf, uv.u, uv.v, n, 0, 0, n >= 1 ? 1 : 0, &ev) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_FC_EVAL);
  return ev;
}

double JcTtFcHndl::area() const {
  SrfScope scope;
  scope.srf = srf(false);
  if (JkFaceToProf(Tt(), base(), ent(), &scope.prf) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_FC_PROF);
  if (!scope.prf) JkTopoHndlThrow(1, JK_HNDL_LINE_FC_NOPROF);
  const JsShell* shl = static_cast<const JsShell*>(
      JkTtHndlFind(Tt() ? Tt()->tbl_shell : nullptr, static_cast<int>(sizeof(JsShell)), base()));
  if (!shl) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  double a = 0.0;
  if (JkMPSrfIntegral(scope.srf, scope.prf, 1, 0, shl->box, &a) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_FC_AREA);
  return a;
}

void JcTtFcHndl::delEnt() const {
  if (entPtr()->mod == JK_TT_DELETED) return;
  JcTtFcHndl self = *this;
  self.killAttr();
  const JsXRef2 ref = xref();
  JsShell* shl = nullptr;
  if (JkFaceDel(Tt(), &ref, &shl) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_FC_DEL);
}

int JcTtFcHndl::apprxFllt() const {
  const JsXRef2 ref = xref();
  int m = 0;
  if (JkFcGtFlltFlg(Tt(), &ref, &m) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_FC_FLLT);
  return m;
}

int JkFaceIsHole(JsApplTopTable* tt, int shell, int face, int useDbIdx) {
  try {
    int value = -1;
    if (!tt) return value;
    JsShell* shl = static_cast<JsShell*>(JkTtHndlFind(tt->tbl_shell, static_cast<int>(sizeof(JsShell)), shell));
    if (!shl || !shl->list_face || shl->list_face->count == 0 || shl->mod == JK_TT_DELETED) return value;
    JsFace* fc = static_cast<JsFace*>(JkTtHndlFind(shl->list_face, static_cast<int>(sizeof(JsFace)), face));
    if (!fc || fc->mod == JK_TT_DELETED) return value;
    if (JsTtAttr* a = TtBaseGetAttr(fc, kHoleAttrOwner, 0); a && JgDbHoleCalls.faceHoleFtrGet) {
      int feature = -1;
      if (JgDbHoleCalls.faceHoleFtrGet(a, &feature, nullptr, nullptr) == 0) value = feature;
      if (value >= 1) return value;
    }
    if (fc->idx_ftr > 0 && JgDbHoleCalls.objIsHole2) value = JgDbHoleCalls.objIsHole2(fc->idx_ftr, 0, 1);
    if (value >= 1 || useDbIdx == 0) return value;
    int db = -1;
    if (fc->db_idx >= 0 && JkDbIdxGet(fc->db_idx, tt, &db) == 0 && db > 0 && JgDbHoleCalls.objIsHole2)
      return JgDbHoleCalls.objIsHole2(db, 0, 1);
    return value;
  } catch (...) {
    TopoErrCaught("JkFaceIsHole");
    return -1;
  }
}

void JcTtFcHndlGrp::kill() {
  for (const JcTtFcHndl& f : m_faces) f.delEnt();
}
