// The edges and faces around a vertex.
#include "query/VtxAdjFaces.h"

#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"

namespace {

// Hands a vector over as a JkMemAlloc block, so the caller can release it with JkMemFree. An empty
// vector succeeds with a null pointer and no allocation.
template <class T>
int ToArray(const std::vector<T>& v, T** out) {
  *out = nullptr;
  if (v.empty()) return 0;
  if (JkMemAlloc(v.size() * sizeof(T), out) != 0) return 1;
  for (size_t i = 0; i < v.size(); ++i) (*out)[i] = v[i];
  return 0;
}

}  // namespace

void JkXRefLstUniq(int* count, JsXRef2* list) {
  if (!count || !list) return;
  // The index moves on only when an entry is kept. With [A, B, A, C] the A at 2 is replaced by C
  // and the count drops to 3; C is then tested at 2, kept, and the list ends as [A, B, C].
  for (int i = 1; i < *count;) {
    bool repeat = false;
    for (int j = 0; j < i && !repeat; ++j) repeat = list[j] == list[i];
    if (!repeat) {
      ++i;
      continue;
    }
    // If the repeat is itself the last entry this copies it onto itself, and the smaller count
    // ends the loop.
    list[i] = list[*count - 1];
    --*count;
  }
}

int JkVtxGetAdjEF(JsApplTopTable* tt, int vtx, int* nEdges, int** edges, int* nFaces, JsXRef2** faces) {
  if (!tt || !nEdges || !edges || !nFaces || !faces) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxGetAdjEF");
  *nEdges = *nFaces = 0;
  *edges = nullptr;
  *faces = nullptr;
  try {
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) return 1;
    std::vector<int> es;
    for (int i = 0; i < JkTtCount(v->edges); ++i) {
      int e = -1;
      if (JkListGet(v->edges, i, &e) != 0) return 1;
      es.push_back(e);
    }
    std::vector<JsXRef2> fs;
    for (int e : es) {
      // The edge's faces are freed whatever the copy into fs does.
      struct Faces {
        JsXRef2* arr = nullptr;
        ~Faces() { JkMemFree(&arr); }
      } got;
      int n = 0;
      if (JkEdgGetFaces2(tt, e, &got.arr, &n) != 0) return 1;
      fs.insert(fs.end(), got.arr, got.arr + n);
    }
    // Edges around a vertex share faces: at a box corner three edges with two faces each give six
    // entries, of which three remain.
    int nf = static_cast<int>(fs.size());
    if (nf > 0) JkXRefLstUniq(&nf, fs.data());
    fs.resize(static_cast<size_t>(nf));
    // The counts are set only after both copies succeed, so a failure leaves them at 0; if the
    // second copy fails, the first array has to be released here.
    if (ToArray(es, edges) != 0 || ToArray(fs, faces) != 0) {
      JkMemFree(edges);
      JkMemFree(faces);
      return 1;
    }
    *nEdges = static_cast<int>(es.size());
    *nFaces = nf;
    return 0;
  } catch (...) {
    JkMemFree(edges);
    JkMemFree(faces);
    return TopoErrCaught("JkVtxGetAdjEF");
  }
}
