// The face facet representation: growth, searches and release.
#include "tess/FaceRep.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "handles/JkTopoHndl.h"
#include "tess/TessErr.h"

namespace {

// Manages the memory of the record that the triangulation steps share, and finds nodes in its
// lists. The growth functions all go through Step and Grow, which may move an array: pointers and
// references into it must be taken again afterwards, while indices stay valid. IsoNodePos starts
// from IsoListSearch and therefore needs a sorted list. FaceRepFree empties the record through
// FaceRepPurge before releasing it.
constexpr int kMinGrowth = 100;
constexpr double kIsoEps = 1e-9;

template <class T>
void Free(T** p) {
  if (*p) JkMemFree(p);
}

// Grows a core array of T from cap to cap + add entries; false when memory
// runs out (the array kept).
template <class T>
bool Grow(T** arr, int32_t* cap, int add) {
  const size_t want = static_cast<size_t>(*cap) + static_cast<size_t>(add);
  // Works on a copy of the pointer, so a failed resize leaves the caller's array and capacity as
  // they were.
  T* p = *arr;
  if (p ? JkMemResize(want * sizeof(T), &p) != 0 : JkMemAlloc(want * sizeof(T), &p) != 0) return false;
  *arr = p;
  *cap = static_cast<int32_t>(want);
  return true;
}

// Capacity 0 or 150 grows by 100, capacity 400 by 200.
int Step(int cap, int add) { return add > 0 ? add : std::max(cap / 2, kMinGrowth); }

}  // namespace

void JkIsolinePurge(JsIsoline* iso) {
  if (!iso) return;
  Free(&iso->nodes);
  iso->count = iso->capacity = 0;
}

void IsolinesFree(JsIsoline** iso, int n) {
  if (!iso || !*iso) return;
  for (int i = 0; i < n; ++i) JkIsolinePurge(&(*iso)[i]);
  JkMemFree(iso);
}

void PreEdgeBndListFree(JsPreEdge* pe) {
  JsBndPntList* l = PreEdgeBndList(pe);
  if (l) {
    if (l->idx) JkMemFree(&l->idx);
    JkMemFree(&l);
  }
  // With the data word null, PreEdgeBndList reports no list, so a second call finds nothing to
  // free.
  pe->app.kind = 0;
  pe->app.data = nullptr;
}

void FaceRepPurge(FaceRep* rep) {
  if (!rep) return;
  if (rep->grid) {
    // The rows go before the array that holds their pointers. nv gives their number, and neither
    // nu nor nv is cleared by the purge.
    for (int j = 0; j < rep->nv; ++j) Free(&rep->grid[j]);
    Free(&rep->grid);
  }
  Free(&rep->nodes);
  Free(&rep->bnd);
  for (JsIsoline* iso : {rep->uIso, rep->vIso}) {
    const int n = iso == rep->uIso ? rep->nu : rep->nv;
    if (iso)
      for (int i = 0; i < n; ++i) JkIsolinePurge(&iso[i]);
  }
  Free(&rep->uIso);
  Free(&rep->vIso);
  Free(&rep->seg);
  rep->nNodes = rep->capNodes = rep->nBnd = rep->capBnd = rep->nSeg = rep->capSeg = 0;
}

void FaceRepFree(FaceRep** rep) {
  if (!rep || !*rep) return;
  FaceRepPurge(*rep);
  JkMemFree(rep);
}

int FaceRepGrowNodes(FaceRep* rep, int add) {
  if (!rep) return TessErrLog(TESS_ERR_BAD_ARG, "FaceRepGrowNodes");
  const int old = rep->capNodes;
  if (!Grow(&rep->nodes, &rep->capNodes, Step(old, add))) return TessErrLog(TESS_ERR_NO_MEMORY, "FaceRepGrowNodes");
  // Only the added slots are zeroed. Their boundary references are then 0, a valid index, so
  // whoever fills a node must set unused ones to -1.
  std::memset(rep->nodes + old, 0, static_cast<size_t>(rep->capNodes - old) * sizeof(JsPreEdgEvent));
  for (int i = old; i < rep->capNodes; ++i) rep->nodes[i].live = 1;
  return 0;
}

int BndListGrow(JsBndPntList* list, int add) {
  if (!list) return TessErrLog(TESS_ERR_BAD_ARG, "BndListGrow");
  if (!Grow(&list->idx, &list->capacity, Step(list->capacity, add)))
    return TessErrLog(TESS_ERR_NO_MEMORY, "BndListGrow");
  return 0;
}

int FaceRepGrowBndPnts(FaceRep* rep, int add) {
  if (!rep) return TessErrLog(TESS_ERR_BAD_ARG, "FaceRepGrowBndPnts");
  if (!Grow(&rep->bnd, &rep->capBnd, Step(rep->capBnd, add)))
    return TessErrLog(TESS_ERR_NO_MEMORY, "FaceRepGrowBndPnts");
  return 0;
}

int IsolineGrow(JsIsoline* iso, int add) {
  if (!iso) return TessErrLog(TESS_ERR_BAD_ARG, "IsolineGrow");
  if (!Grow(&iso->nodes, &iso->capacity, Step(iso->capacity, add)))
    return TessErrLog(TESS_ERR_NO_MEMORY, "IsolineGrow");
  return 0;
}

int IsoListSearch(int count, const int32_t* list, const JsPreEdgEvent* nodes, int uDir, double value) {
  if (count < 1 || !list || !nodes) return 0;
  auto c = [&](int i) { return uDir ? nodes[list[i]].pnt.u : nodes[list[i]].pnt.v; };
  if (c(0) >= value - kIsoEps) return 0;
  // Steps back to count - 2 so that the result and the next position still form a pair: values 0,
  // 1, 2, 3 searched for 3 give 2.
  if (c(count - 1) <= value + kIsoEps) return count < 3 ? 0 : count - 2;
  int lo = 0, hi = count - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    // Keeps the value at lo at most value - 1e-9 and the one at hi above it. In 0, 1, 2, 3 a
    // search for 1.5 ends at position 1, but one for exactly 1 ends at 0, before the equal entry.
    if (c(mid) <= value - kIsoEps) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  while (lo > 0 && c(lo) > value - kIsoEps) --lo;
  return lo;
}

int IsoNodePos(int node, int d, const JsIsoline* iso, int isoIdx, const JsPreEdgEvent* nodes) {
  if (!iso || !nodes || isoIdx < 0) return 0;
  const JsIsoline& line = iso[isoIdx];
  const double value = d ? nodes[node].pnt.v : nodes[node].pnt.u;
  // d and the search's uDir have opposite senses: a u-isoline is ordered by v. The search only
  // gives a starting place; the match is by node index, which tells apart nodes with equal
  // coordinates.
  for (int k = IsoListSearch(line.count, line.nodes, nodes, d ? 0 : 1, value); k < line.count; ++k)
    if (line.nodes[k] == node) return k;
  return line.count;
}

int IsoIndexByValue(double value, const JsIsoline* iso, int count) {
  // A null array skips the loop and gives count, the same answer as no match.
  for (int i = 0; iso && i < count; ++i)
    if (std::fabs(iso[i].value - value) <= 1e-12) return i;
  return count;
}

int PreEdgeBndListFind(int node, const JsXRef2* pe, const FaceRep* rep, JsApplTopTable* tt, int* pos,
                       JsBndPntList** list) {
  // The comma expression logs the error but returns kBndListNoRecord whatever the logger answers.
  if (!pe || !rep || !tt || !pos || !list)
    return (TessErrLog(TESS_ERR_BAD_ARG, "PreEdgeBndListFind"), kBndListNoRecord);
  *pos = -1;
  *list = nullptr;
  const JsPreEdge* rec = static_cast<const JsPreEdge*>(JcTtPEHndl(tt, *pe).entPtrNE());
  if (!rec) return (TessErrLog(TESS_ERR_BAD_ARG, "PreEdgeBndListFind"), kBndListNoRecord);
  JsBndPntList* l = PreEdgeBndList(rec);
  if (!l) return kBndListNotFound;
  for (int k = 0; k < l->count; ++k) {
    const int b = l->idx[k];
    // The list holds boundary point indices, not nodes, so each is checked against the points in
    // use before its node is compared.
    if (b >= 0 && b < rep->nBnd && rep->bnd[b].node == node) {
      *pos = k;
      *list = l;
      return 0;
    }
  }
  return kBndListNotFound;
}
