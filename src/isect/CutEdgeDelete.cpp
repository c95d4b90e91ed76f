// Deleting cut edges and cut pre-images from an intersection table, with the
// index references of the records that stay rewritten.
#include <utility>

#include "common/JkException.h"
#include "isect/IsectTabAdd.h"
#include "isect/IsectTabOps.h"

namespace {

constexpr const char* kPreFile = "src/isect_tab/CutPreEdgeDelete";
constexpr const char* kEdgeFile = "src/isect_tab/CutEdgeDelete";
// An index outside the list (nothing is changed).
constexpr int kLineIndex = 20;
constexpr int kLineEdgeIndex = 20;

int32_t ListEntry(JsListObj* list, int i, const char* file, int line) {
  int32_t v = -1;
  if (JkListGet(list, i, &v) != 0) throw JK::JkException(file, line);
  return v;
}

// preimg_indx of the record named by rec (-1 none) becomes p.
void Repoint(YeShapeIsectWrapper& w, int rec, int p) {
  if (rec < 0) return;
  try {
    w.IsectRecAt(rec).preimg_indx = p;
  } catch (...) {
    throw JK::JkException(kPreFile, 49);
  }
}

}  // namespace

void CutPreEdgeDelete(YeShapeIsectWrapper& w, int p) {
  const int last = w.preImgs().size() - 1;
  if (p < 0 || p > last) throw JK::JkException(kPreFile, kLineIndex);
  {
    // The deleted pre-image's own records no longer lie on a pre-image.
    JsCutPreImg& gone = w.CutPreImgAt(p);
    for (int i = 0; gone.list_isect && i < gone.list_isect->count; ++i)
      Repoint(w, ListEntry(gone.list_isect, i, kPreFile, 49), -1);
    for (int e = 0; e < 2; ++e) Repoint(w, gone.end_isect[e], -1);
  }
  if (p != last) {
    std::swap(w.CutPreImgAt(p), w.CutPreImgAt(last));
    IsectTabCutPreImgPurge(&w.CutPreImgAt(last));
    JsCutPreImg& moved = w.CutPreImgAt(p);
    if (moved.cut_edge_indx >= 0) {
      JsListObj* list = w.CutEdgeAt(moved.cut_edge_indx).list_preimg;
      for (int i = 0; list && i < list->count; ++i) {
        if (ListEntry(list, i, kPreFile, 36) != last) continue;
        const int32_t v = p;
        if (JkListSet(list, i, &v) != 0) throw JK::JkException(kPreFile, 39);
      }
    }
    for (int i = 0; moved.list_isect && i < moved.list_isect->count; ++i)
      Repoint(w, ListEntry(moved.list_isect, i, kPreFile, 49), p);
    for (int e = 0; e < 2; ++e) Repoint(w, moved.end_isect[e], p);
  } else {
    IsectTabCutPreImgPurge(&w.CutPreImgAt(last));
  }
  JkListDelElem(w.preImgs().list(), last, last);
}

void CutEdgeDelete(YeShapeIsectWrapper& w, int k) {
  const int last = w.cutEdges().size() - 1;
  if (k < 0 || k > last) throw JK::JkException(kEdgeFile, kLineEdgeIndex);
  for (int i = 0;;) {
    JsListObj* list = w.CutEdgeAt(k).list_preimg;
    if (!list || i >= list->count) break;
    const int p = ListEntry(list, i, kEdgeFile, 30);
    CutPreEdgeDelete(w, p);
    // The pre-image that filled p's place may be one of this cut edge's
    // later entries: its entry now reads p, so the walk goes on at i + 1.
    ++i;
  }
  IsectTabCutEdgePurge(&w.CutEdgeAt(k));
  for (int i = k + 1; i <= last; ++i) {
    std::swap(w.CutEdgeAt(i), w.CutEdgeAt(i - 1));
    JsListObj* list = w.CutEdgeAt(i - 1).list_preimg;
    for (int j = 0; list && j < list->count; ++j) {
      const int p = ListEntry(list, j, kEdgeFile, 73);
      try {
        w.CutPreImgAt(p).cut_edge_indx = i - 1;
      } catch (...) {
        throw JK::JkException(kEdgeFile, 73);
      }
    }
  }
  JkListDelElem(w.cutEdges().list(), last, last);
}
