// The unique trimmed-face maker: one worker that the face makers share.
#include "edit/TrmFaceUnq.h"

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "edit/FcDupChk.h"
#include "edit/SrfToFace.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomBox.h"
#include "geom/GeomRecog.h"
#include "query/FaceLim.h"
#include "table/TopoErr.h"

namespace {

// Adds a trimmed face to a shell unless a duplicate is found first, and takes back what it made
// when a later step fails. The two short makers only choose settings for one worker, which
// searches for duplicates, refuses a DELETED shell and leaves the building to Make. Make appends
// the face before its loop, because the loop makers are handed the face's reference. From then on
// its failures go through Undo, and the caller's index stays -1 until Make has succeeded.
constexpr int kDuplicate = -2;
constexpr int kUncheckedSrfKind = 8;

// Removes the face made so far: its application block first, then the face.
int Undo(JsApplTopTable* tt, const JsXRef2& face) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) == 0 && fc->app.data) JkMemFree(&fc->app.data);
  JkFaceDel(tt, &face, nullptr);
  // The answer is 1 however the removal went, so Make can return it directly as its own failure.
  return 1;
}

int Make(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int shape, int withBox, int firstEdge,
         JsXRef2* made) {
  int face = -1;
  if (JkSrfToFace(tt, shell, srf, -1, 0, 0, &face) != 0) return 1;
  *made = {shell, face};
  // A shape of 0 or more is used as given; only a negative one is looked up from the shell.
  if (shape < 0 && JkShlGetInfo(tt, shell, nullptr, &shape, nullptr, nullptr) != 0) return Undo(tt, *made);
  int loop = -1;
  const int st = srf->trim ? JkSrfBndToLoop(tol, tt, shape, made, srf, srf->trim, 0, 0, &loop)
                           : JkDefPrfToLoop(tol, tt, shape, made, srf, &loop);
  if (st != 0) return Undo(tt, *made);
  if ((srf->uk.closed || srf->vk.closed) && FaceMkSeamChk(tt, firstEdge) != 0) return Undo(tt, *made);
  if (withBox) {
    double box[6];
    if (JkFaceGetLim(tt, made, 0, box, nullptr) != 0) return Undo(tt, *made);
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, shell, face, &shl, &fc) != 0) return Undo(tt, *made);
    for (int k = 0; k < 6; ++k) fc->box[k] = box[k];
    // Growing the shell's box comes last, after every step that can fail, so Undo never has to
    // shrink it again.
    JkBndBoxMrg(3, shl->box, box, shl->box);
  }
  return 0;
}

}  // namespace

int TrmFaceMkUnqWkr(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int dupCheck, int shape, int withBox,
                    int* outFace) {
  if (outFace) *outFace = -1;
  if (!tt || !srf || !outFace) return TopoErrLog(TOPO_ERR_BAD_ARG, "TrmFaceMkUnqWkr");
  try {
    const int firstEdge = JkTtCount(tt->tbl_edge);
    int dupSt = 0;
    if (dupCheck) {
      int found = 0;
      JsXRef2 dup{-1, -1};
      const JsXRef2 none{-1, -1};
      dupSt = JkFcDupChk(srf, tt, &none, &found, &dup, shape);
      // A failed search does not end the call. If it gives 7 and the face is then made, 7 is
      // returned with *outFace set, so a nonzero answer does not prove that no face was added.
      if (dupSt == 0 && found) return kDuplicate;
    }
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || shl->mod == JK_TT_DELETED) return 1;
    // This writes to the caller's own surface record, and does so before Make so that the face is
    // built from the changed kind.
    if (JgFtrVersion < 1500 && JkSrfTypeChk(tol, srf) == 0) srf->kind = kUncheckedSrfKind;
    JsXRef2 made{-1, -1};
    if (Make(tol, tt, shell, srf, shape, withBox, firstEdge, &made) != 0) return 1;
    *outFace = made.b;
    return dupSt;
  } catch (...) {
    return TopoErrCaught("TrmFaceMkUnqWkr");
  }
}

int TrmFaceMkUnique(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int* outFace) {
  // The null test is repeated here because the trim fields are read before the worker can check
  // the pointer.
  if (!srf) {
    if (outFace) *outFace = -1;
    return TopoErrLog(TOPO_ERR_BAD_ARG, "TrmFaceMkUnique");
  }
  const int dupCheck = srf->ntrim > 0 && srf->trim ? 1 : 0;
  return TrmFaceMkUnqWkr(tol, tt, shell, srf, dupCheck, -1, 1, outFace);
}

int TrmFaceMkUnqShp(double tol, JsApplTopTable* tt, int shell, JsNurbSurf* srf, int dupChk, int shape, int* face) {
  return TrmFaceMkUnqWkr(tol, tt, shell, srf, dupChk, shape, 1, face);
}
