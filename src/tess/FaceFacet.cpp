// The facets of one face for the display, and the facet set that keeps them.
#include "tess/FaceFacet.h"

#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "handles/JkTopoHndl.h"
#include "pin/JkTriDecimate.h"
#include "tess/FaceTri.h"
#include "tess/TessErr.h"

// Triangulates a face, decimates its triangles into levels and copies the nodes from double
// records into float arrays for drawing. JkFaceFacetSetMk has JkFacetFace fill a zeroed set, then
// derives one flat normal per triangle of the finest level from the strip words. The node order is
// kept in the copy, so the indices in those words address the float arrays directly. The arrays
// stay local until everything has succeeded and only then pass to the caller; the shared exit
// frees whatever is still held locally.
int JkFacetFace(const JsXRef2* face, JsApplTopTable* tt, int* levels, const double* tols, int* nVtx, float** pts,
                float** nrm, float** tex, double box[6], int* nWords, int32_t** words) {
  if (!nVtx || !pts || !nrm || !tex || !box || !nWords || !words) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetFace");
  *nVtx = 0;
  *pts = *nrm = *tex = nullptr;
  *nWords = 0;
  *words = nullptr;
  if (!face || !tt || !levels || !tols) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetFace");
  JsFace* frec = nullptr;
  try {
    frec = JcTtFcHndl(tt, *face).entPtrNE();
  } catch (...) {
    return TessErrCaught("JkFacetFace");
  }
  if (!frec) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetFace");
  if (frec->mod == JK_TT_DELETED) return 1;
  int nTri = 0;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
  int st = JkTriFace(tols[0], face, tt, &nTri, &tris, &rep);
  int32_t* w = nullptr;
  int nw = 0;
  if (st == 0) st = JkTriDecimate(rep->nNodes, rep->nodes, nTri, tris, levels, tols, &nw, &w);
  float *p = nullptr, *n = nullptr, *t = nullptr;
  // A failure or a face without nodes gives 0, which skips both blocks below; words already made
  // are then freed at the exit, not handed out.
  const int count = st == 0 ? rep->nNodes : 0;
  if (st == 0 && count > 0) {
    const size_t c = static_cast<size_t>(count);
    if (JkMemAlloc(12 * c, &p) != 0 || JkMemAlloc(12 * c, &n) != 0 || JkMemAlloc(8 * c, &t) != 0) st = 1;
  }
  if (st == 0 && count > 0) {
    // Only the node normals are flipped; the triangles keep their corner order, so normals taken
    // from the corners do not follow face_dir.
    const float s = frec->face_dir == -1 ? -1.0f : 1.0f;
    const JsPreEdgPolyPnt& f0 = rep->nodes[0].pnt;
    // Seeding from the first node keeps the origin out of the box: x values 3 and 5 give 3 to 5,
    // not 0 to 5.
    double b[6] = {f0.x, f0.x, f0.y, f0.y, f0.z, f0.z};
    for (int k = 0; k < count; ++k) {
      const JsPreEdgPolyPnt& q = rep->nodes[k].pnt;
      p[3 * k] = static_cast<float>(q.x);
      p[3 * k + 1] = static_cast<float>(q.y);
      p[3 * k + 2] = static_cast<float>(q.z);
      n[3 * k] = s * static_cast<float>(q.nx);
      n[3 * k + 1] = s * static_cast<float>(q.ny);
      n[3 * k + 2] = s * static_cast<float>(q.nz);
      t[2 * k] = static_cast<float>(q.u);
      t[2 * k + 1] = static_cast<float>(q.v);
      const double xyz[3] = {q.x, q.y, q.z};
      for (int d = 0; d < 3; ++d) {
        if (xyz[d] < b[2 * d]) b[2 * d] = xyz[d];
        if (xyz[d] > b[2 * d + 1]) b[2 * d + 1] = xyz[d];
      }
    }
    std::memcpy(box, b, sizeof b);
    *nVtx = count;
    *pts = p;
    *nrm = n;
    *tex = t;
    *nWords = nw;
    *words = w;
    // The caller owns the arrays from here; without clearing the locals, the frees below would
    // release what was just handed out.
    p = n = t = nullptr;
    w = nullptr;
  }
  JkMemFree(&p);
  JkMemFree(&n);
  JkMemFree(&t);
  JkMemFree(&w);
  JkMemFree(&tris);
  FaceRepFree(&rep);
  return st;
}

void JkFaceFacetSetFree(JsFaceFacetSet** set) {
  if (!set || !*set) return;
  JsFaceFacetSet* s = *set;
  JkMemFree(&s->pts);
  JkMemFree(&s->nrm);
  JkMemFree(&s->tex);
  JkMemFree(&s->words);
  JkMemFree(&s->triNormals);
  JkMemFree(set);
}

int JkFaceFacetSetMk(JsApplTopTable* tt, const JsXRef2* face, int levels, const double* tols, JsFaceFacetSet** out) {
  if (!out) return TessErrLog(TESS_ERR_BAD_ARG, "JkFaceFacetSetMk");
  *out = nullptr;
  JsFaceFacetSet* s = nullptr;
  if (JkMemAlloc(sizeof(JsFaceFacetSet), &s) != 0) return TessErrLog(TESS_ERR_NO_MEMORY, "JkFaceFacetSetMk");
  // JkFaceFacetSetFree reads every array pointer, so they must be null before anything can fail;
  // the zeroed box also serves a face without nodes.
  std::memset(static_cast<void*>(s), 0, sizeof *s);
  s->levels = levels;
  int st = JkFacetFace(face, tt, &s->levels, tols, &s->nVtx, &s->pts, &s->nrm, &s->tex, s->box, &s->nWords, &s->words);
  // The finest level's triangles: words {code, length, count, indices}.
  if (st == 0 && s->nWords >= kJkTriLevelHead && s->words[2] > 0) {
    const int nt = s->words[2];
    if (JkMemAlloc(sizeof(float) * 3 * static_cast<size_t>(nt), &s->triNormals) != 0) {
      st = TessErrLog(TESS_ERR_NO_MEMORY, "JkFaceFacetSetMk");
    } else {
      // Set only once the array exists, so the count never describes a missing array.
      s->nTris = nt;
      const int32_t* idx = s->words + kJkTriLevelHead;
      for (int k = 0; k < nt; ++k) {
        const float* a = s->pts + 3 * idx[3 * k];
        const float* b = s->pts + 3 * idx[3 * k + 1];
        const float* c = s->pts + 3 * idx[3 * k + 2];
        // Edge vectors from corner a; their cross product follows the corner order. Corners
        // (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
        const double e[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
        const double f[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
        double nn[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
        const double len = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
        for (int d = 0; d < 3; ++d) s->triNormals[3 * k + d] = len > 0 ? static_cast<float>(nn[d] / len) : 0.0f;
      }
    }
  }
  if (st != 0) {
    JkFaceFacetSetFree(&s);
    return st;
  }
  *out = s;
  return 0;
}
