// Hierarchical bounding volumes over faces: the face references gathered
// into a list and handed to the face split's volume builder.
#include "repair/HierBndVolMk.h"

#include <cstring>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "query/EntAsoc.h"
#include "split/FaceHierBndVol.h"
#include "table/TopoErr.h"

namespace {

// The feature versions whose shell walk could list a face twice.
constexpr int kDedupFirstVersion = 1500;
// Both bounds belong to the range, as the test in ShlHierBndVolMk uses >= and <=.
constexpr int kDedupLastVersion = 1520;

// Orders by a, then by b, so equal references end up next to each other, which the removal of
// repeats relies on. Comparing instead of subtracting avoids integer overflow.
int CmpRef(const void* a, const void* b) {
  const JsXRef2* x = static_cast<const JsXRef2*>(a);
  const JsXRef2* y = static_cast<const JsXRef2*>(b);
  if (x->a != y->a) return x->a < y->a ? -1 : 1;
  if (x->b != y->b) return x->b < y->b ? -1 : 1;
  return 0;
}

// Sorts the list of references and drops adjacent repeats.
int SortUnique(JsListObj* list) {
  if (int st = JkListSort(list, CmpRef)) return st;
  const JsXRef2* r = static_cast<const JsXRef2*>(list->data);
  int kept = 0;
  // Compacts in place: kept never passes i, so no entry is overwritten before it is read. A A B C
  // C becomes A B C with kept = 3, and the entries at 3 and 4 are then deleted. An empty list
  // passes through with 0.
  for (int i = 0; i < list->count; ++i) {
    if (kept > 0 && r[kept - 1] == r[i]) continue;
    if (kept != i && JkListSet(list, kept, &r[i]) != 0) return 1;
    ++kept;
  }
  return kept < list->count ? JkListDelElem(list, kept, list->count - 1) : 0;
}

// The volume builder into *vol, deleting a volume it was asked to make when
// it fails.
int BuildVolume(JsApplTopTable* tt, JsListObj* list, int byRef, JsHierBndVol** tmp, JsHierBndVol** vol) {
  // Must be read before the call, which may fill *vol. A volume the caller passed in is thus not
  // deleted on failure.
  const bool made = *vol == nullptr;
  const int st = JkFaceHierBndVolMk(tt, list, byRef, tmp ? *tmp : nullptr, vol);
  if (st != 0 && made) JkHierBndVolDel(vol);
  return st;
}

}  // namespace

int FcHierBndVolMk(JsApplTopTable* tt, const JsXRef2* faces, int n, JsHierBndVol** bv, int opt, JsHierBndVol** tmp) {
  const char* op = "FcHierBndVolMk";
  if (!tt || !bv || n < 0 || (n > 0 && !faces)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* list = nullptr;
  try {
    // The initial size is at least 1 even for n = 0, where an empty list goes to the builder.
    if (JkListMk(2, sizeof(JsXRef2), n > 0 ? n : 1, 10, 0, &list) != 0) return 1;
    for (int i = 0; i < n; ++i) {
      if (JkListSet(list, i, &faces[i]) != 0) {
        JkListDel(&list);
        return 1;
      }
    }
    const int st = BuildVolume(tt, list, opt, tmp, bv);
    JkListDel(&list);
    return st;
  } catch (...) {
    JkListDel(&list);
    return TopoErrCaught(op);
  }
}

int ShlHierBndVolMk(JsApplTopTable* tt, int shell, JsTtfFilter* opt, JsHierBndVol** bv, int* nFaces, JsXRef2** faces,
                    JsHierBndVol** tmp) {
  const char* op = "ShlHierBndVolMk";
  if (nFaces) *nFaces = 0;
  if (faces) *faces = nullptr;
  if (!tt || (!bv && !faces) || (faces && !nFaces)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* list = nullptr;
  JsHierBndVol* local = nullptr;
  // A caller that wants only the faces passes no bv; the volume is then built into local and freed
  // by done.
  JsHierBndVol** vol = bv ? bv : &local;
  const bool made = *vol == nullptr;
  // Common exit once the list exists: the working data is freed, and on failure the outputs are
  // reset so that no partial result reaches the caller.
  auto done = [&](int st) {
    JkListDel(&list);
    JkHierBndVolDel(&local);
    if (st != 0) {
      if (made) JkHierBndVolDel(vol);
      if (faces) JkMemFree(faces);
      if (nFaces) *nFaces = 0;
    }
    return st;
  };
  try {
    if (JkListMk(2, sizeof(JsXRef2), 20, 10, 0, &list) != 0) return 1;
    const JsXRef2 ref{-1, shell};
    if (int st = JkTopTabGetAsoc2(tt, JK_TT_SHELL, &ref, JK_TT_FACE, opt, list)) return done(st);
    // Besides dropping repeats, this sorts the faces, so within these versions the builder
    // receives them in reference order.
    if (JgFtrVersion >= kDedupFirstVersion && JgFtrVersion <= kDedupLastVersion) {
      if (int st = SortUnique(list)) return done(st);
    }
    if (int st = BuildVolume(tt, list, 0, tmp, vol)) return done(st);
    // A shell without faces is no error here: *faces stays null and *nFaces 0. Otherwise the array
    // is a separate allocation that the caller must free, since the list goes away in done.
    if (faces && list->count > 0) {
      if (JkMemAlloc(sizeof(JsXRef2) * static_cast<size_t>(list->count), faces) != 0) return done(1);
      std::memcpy(*faces, list->data, sizeof(JsXRef2) * static_cast<size_t>(list->count));
      *nFaces = list->count;
    }
    return done(0);
  } catch (...) {
    return done(TopoErrCaught(op));
  }
}
