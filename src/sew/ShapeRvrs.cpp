// The reversal of every face of a shape, with its solid-side codes.
#include "sew/ShapeRvrs.h"

#include "core/JkMem.h"
#include "sew/ShlCopy.h"
#include "table/TopoErr.h"

int JkShapeRvrs(int shape, JsApplTopTable* tt, int flag) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeRvrs");
  int n = 0;
  JsXRef2* faces = nullptr;
  const JsXRef2 ref{-1, shape};
  if (int st = JkTopTabGetDat(tt, JK_TT_SHAPE, &ref, JK_TT_FACE, &n, &faces)) return st;
  // The array is freed on every way out.
  struct Free {
    JsXRef2** p;
    ~Free() { JkMemFree(p); }
  } guard{&faces};
  for (int i = 0; i < n; ++i) {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, faces[i].a, &shl)) return st;
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(shl->list_face, faces[i].b, &fc)) return st;
    fc->face_dir = -fc->face_dir;
    // The two cases must exclude each other: with flag set, a separate second test would turn 2
    // into 0 and straight back to 2. A second call with flag restores codes 0 and 2; without it, 2
    // becomes 3 and stays 3 while face_dir flips back.
    if (fc->solid_side == JK_SOLID_SIDE_2) {
      fc->solid_side = flag ? JK_SOLID_SIDE_0 : JK_SOLID_SIDE_2_REV;
    } else if (fc->solid_side == JK_SOLID_SIDE_0) {
      fc->solid_side = flag ? JK_SOLID_SIDE_2 : JK_SOLID_SIDE_0_REV;
    }
    JkFaceMarkMod(fc, 1);
    // Only an UN_MODIFIED shell changes state, so an ADDED one stays ADDED.
    if (shl->mod == JK_TT_UN_MODIFIED) shl->mod = JK_TT_MODIFIED;
  }
  return 0;
}
