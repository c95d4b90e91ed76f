// The diagnostic arrows and labels of pre-edges through the geometry layer's
// display hooks; the host's line colour is put back on every path.
#include "query/FaceDispPreEdges.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/JkException.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "handles/JkTopoHndl.h"
#include "query/EntAcc.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"

namespace {

constexpr double kSizeFactor = 0.01;  // arrows and labels: 0.01 of the face's extent
constexpr double kLabelHeight = 0.01;
constexpr double kPeLabelAt = 0.66;     // "PE" labels at 0.66 t0 + 0.34 t1
constexpr double kSpaceTolDiv = 100.0;  // the mapping into space at JgTolPoint / 100
constexpr unsigned char kHeadColour = 1;
constexpr size_t kLabelChars = 32;

// The line argument is one of the JK_FDPE_LINE_ constants of the header, so the number in the
// exception tells the kind of failure and stays the same when code moves.
[[noreturn]] void Fail(int line) { throw JK::JkException(kJkFaceDispPreEdgesFile, line); }

struct CrvOwner {
  JsNurbCurv* c = nullptr;
  ~CrvOwner() {
    if (c) JkCrvFree(&c);
  }
  // Gives the curve away and nulls c, so the destructor no longer frees it. The caller, or the
  // function the pointer is passed to, must free it.
  JsNurbCurv* release() {
    JsNurbCurv* out = c;
    c = nullptr;
    return out;
  }
};

struct SrfOwner {
  JsNurbSurf* s = nullptr;
  ~SrfOwner() {
    if (s) JkSrfFree(&s);
  }
};

// The host's line colour at the start, set again however the drawing ends.
class ColourKeep {
 public:
  // Calls the getter unchecked, so NeedHooks has to run before an object of this class is made.
  ColourKeep() : colour_(JkDbGetLineCol()) {}
  ~ColourKeep() {
    // The setter takes an unsigned char; a saved value outside 0 to 255 would wrap to a different
    // colour, so it is not set back.
    if (colour_ >= 0 && colour_ <= 255) JkDbSetLineCol(static_cast<unsigned char>(colour_));
  }
  ColourKeep(const ColourKeep&) = delete;
  ColourKeep& operator=(const ColourKeep&) = delete;

 private:
  int colour_;
};

// The annotation hook is not demanded here, because labels are optional and PEdgsDispArrows tests
// for it itself.
void NeedHooks() {
  if (JkDbSetLineCol && JkDbGetLineCol && JkDbCrvDisp) return;
  TopoErrLog(TOPO_ERR_NO_HOOK, "FaceDispPreEdges: the line colour and curve display");
  Fail(JK_FDPE_LINE_HOOKS);
}

struct Label {
  char text[kLabelChars];
  double pos[3];
};

// Copies text and position into the label, so it stays usable after the curve is freed. Text
// beyond 31 characters is cut off.
Label At(const JsNurbCurv* c, double t, const char* text) {
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(c, t, 0, 0, &ev) != 0) Fail(JK_FDPE_LINE_CURVE);
  Label l{};
  std::snprintf(l.text, sizeof(l.text), "%s", text);
  l.pos[0] = ev.pnt.x;
  l.pos[1] = ev.pnt.y;
  l.pos[2] = ev.pnt.z;
  return l;
}

// The arrow size of a face's pre-edges: 0.01 of the diagonal of the
// surface's box (mode 1) or parameter range (modes 0 and 2), else 0.01.
double ArrowSize(const JcTtFcHndl& fc, const JsNurbSurf* srf, int mode) {
  if (mode == kJkFdpeSpace) {
    JsGeomEnt ent{};
    ent.kind = JK_ENT_SURF;
    ent.srf = const_cast<JsNurbSurf*>(srf);
    double b[6];
    if (GetGeomBndBox(&ent, b) != 0) Fail(JK_FDPE_LINE_CURVE);
    // The box holds a low and high pair per axis: extents of 30, 40 and 0 give a diagonal of 50
    // and a size of 0.5.
    return kSizeFactor *
           std::sqrt((b[1] - b[0]) * (b[1] - b[0]) + (b[3] - b[2]) * (b[3] - b[2]) + (b[5] - b[4]) * (b[5] - b[4]));
  }
  if (mode == kJkFdpeUv || mode == 2) {
    double uv[4];
    fc.geom().uvBounds(uv);
    return kSizeFactor * std::sqrt((uv[1] - uv[0]) * (uv[1] - uv[0]) + (uv[3] - uv[2]) * (uv[3] - uv[2]));
  }
  return kSizeFactor;
}

struct Flags {
  int preEdges, edges, vertices;
};

// The labels of one pre-edge on the curve it is drawn as.
std::vector<Label> Labels(const JcTtPEHndl& pe, const JsNurbCurv* c, int mode, const Flags& f) {
  std::vector<Label> out;
  const double t0 = c->kv.t0, t1 = c->kv.t1;
  char text[kLabelChars];
  if (f.preEdges) {
    std::snprintf(text, sizeof(text), "PE%d/%d", pe.base(), pe.ent());
    // The weight belongs to t0, so the label sits nearer the start: a range of 0 to 10 puts it at
    // 3.4, clear of the edge label at 5.
    out.push_back(At(c, kPeLabelAt * t0 + (1.0 - kPeLabelAt) * t1, text));
  }
  const JcTtEdgHndl edg = pe.edg();
  if (f.edges) {
    std::snprintf(text, sizeof(text), "E%d", edg.ent());
    out.push_back(At(c, 0.5 * (t0 + t1), text));
  }
  if (f.vertices) {
    int v0 = edg.vtx(0).ent(), v1 = edg.vtx(1).ent();
    if (mode != kJkFdpeSpace && pe.loopCv3Use() == -1) std::swap(v0, v1);
    std::snprintf(text, sizeof(text), "V%d", v0);
    out.push_back(At(c, t0, text));
    std::snprintf(text, sizeof(text), "V%d", v1);
    out.push_back(At(c, t1, text));
  }
  return out;
}

// All entries must belong to one face, since the surface and the arrow size are taken from the
// first and used for the rest.
void PEdgsDispArrows(JsApplTopTable* tt, const std::vector<JsXRef2>& pes, int mode, const Flags& flags, int colour) {
  // Returns before the hook check, so an empty list succeeds even without hooks, and front() below
  // has an element to read.
  if (pes.empty()) return;
  NeedHooks();
  const JcTtFcHndl fc = JcTtPEHndl(tt, pes.front()).lp().fc();
  SrfOwner srf;
  srf.s = fc.srf(false);
  if (!srf.s) Fail(JK_FDPE_LINE_CURVE);
  const double size = ArrowSize(fc, srf.s, mode);
  // Made before the colour changes, so it holds the host's colour and also restores it when Fail
  // throws inside the loop.
  const ColourKeep keep;
  // Only the low byte reaches the line colour (256 becomes 0), while the labels get the whole int.
  JkDbSetLineCol(static_cast<unsigned char>(colour & 0xff));
  for (const JsXRef2& x : pes) {
    const JcTtPEHndl pe(tt, x);
    CrvOwner uv;
    uv.c = pe.loopDirCrv().release();
    if (!uv.c) Fail(JK_FDPE_LINE_CURVE);
    CrvOwner space;
    if (mode == kJkFdpeSpace) {
      if (JkCrvUVtoNrb(srf.s, uv.c, JgTolPoint / kSpaceTolDiv, &space.c) != 0 || !space.c) Fail(JK_FDPE_LINE_CURVE);
    }
    // Built before drawing, because DispUvAsArrow frees the parameter curve and its end points
    // could not be evaluated afterwards.
    const std::vector<Label> labels = Labels(pe, space.c ? space.c : uv.c, mode, flags);
    if (space.c) {
      JkDbCrvDisp(space.c);
    } else {
      DispUvAsArrow(uv.release(), size);
    }
    if (!JkDbAnnoDisp) continue;
    for (const Label& l : labels) {
      // The hook takes a pointer to a mutable int, so each label gets its own copy and colour
      // stays unchanged for the next.
      int c = colour;
      JkDbAnnoDisp(const_cast<char*>(l.text), const_cast<double*>(l.pos), kLabelHeight, &c);
    }
  }
}

}  // namespace

void FaceDispPreEdges(JsApplTopTable* tt, int shell, int face, int mode, int labelPreEdges, int labelEdges,
                      int labelVertices, int colour) {
  JsListObj* list = nullptr;
  if (JkFaceGetPEdgs(tt, shell, face, &list) != 0 || !list) Fail(JK_FDPE_LINE_LIST);
  std::vector<JsXRef2> pes;
  const int n = JkTtCount(list);
  for (int i = 0; i < n; ++i) {
    JsXRef2 x{};
    if (JkListGet(list, i, &x) != 0) {
      // The list has no owner object, so it is deleted by hand before the throw.
      JkListDel(&list);
      Fail(JK_FDPE_LINE_LIST);
    }
    pes.push_back(x);
  }
  // The references are already copied, so the list can go before the drawing, which may throw.
  JkListDel(&list);
  PEdgsDispArrows(tt, pes, mode, Flags{labelPreEdges, labelEdges, labelVertices}, colour);
}

void LoopDispPreEdges(JsApplTopTable* tt, int loop, int mode, int labelPreEdges, int labelEdges, int labelVertices,
                      int colour) {
  int count = 0;
  void* out = nullptr;
  if (JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &count, &out) != 0) {
    JkMemFree(&out);
    Fail(JK_FDPE_LINE_LIST);
  }
  const auto* xs = static_cast<const JsXRef2*>(out);
  // A null array gives an empty vector whatever count says.
  std::vector<JsXRef2> pes(xs, xs + (xs ? count : 0));
  JkMemFree(&out);
  PEdgsDispArrows(tt, pes, mode, Flags{labelPreEdges, labelEdges, labelVertices}, colour);
}

void DispUvAsArrow(JsNurbCurv* uc, double size) {
  if (!uc) return;
  CrvOwner owned;
  owned.c = uc;
  const int saved = JkDbGetLineCol ? JkDbGetLineCol() : -1;
  JsEvalCurv ev{};
  if (uc->shape != JK_SHAPE_DEGEN && JkCrvEvalGeom(uc, uc->kv.t1, 1, 0, &ev) == 0) {
    double t[2] = {ev.deriv[0].x, ev.deriv[0].y};
    // The end tangent is scaled to half of size; if that fails, the head is left out and the curve
    // is still drawn.
    if (JkVecResize(2, t, size / 2.0) == 0) {
      const double e[2] = {ev.pnt.x, ev.pnt.y};
      // Both points lie 2t back from the end and one t to either side. With the end at (10, 0),
      // the tangent along +u and size 2, t is (1, 0), a is (8, -1) and b is (8, 1).
      const double a[2] = {e[0] - 2.0 * t[0] + t[1], e[1] - 2.0 * t[1] - t[0]};
      const double b[2] = {e[0] - 2.0 * t[0] - t[1], e[1] - 2.0 * t[1] + t[0]};
      if (JkDbSetLineCol) JkDbSetLineCol(kHeadColour);
      for (const double* to : {a, b}) {
        CrvOwner line;
        if (MakeLine(e, to, 2, &line.c) == 0 && line.c && JkDbCrvDisp) JkDbCrvDisp(line.c);
      }
    }
  }
  // Set back before the curve is shown, otherwise the curve would take the head's colour.
  if (JkDbSetLineCol && saved >= 0 && saved <= 255) JkDbSetLineCol(static_cast<unsigned char>(saved));
  if (JkDbCrvDisp) JkDbCrvDisp(uc);
}
