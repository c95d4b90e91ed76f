// The per-face cache of editable surface copies: the cache owns each copy
// and its tolerance record and releases both.
#include "table/AugFcSrf.h"

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The per-shell list of the cache (null when none yet); false on a failed
// access of the cache.
bool ShellList(JsListObj* cache, int shell, JsListObj** list) {
  *list = nullptr;
  // A list of kind 0 is looked up by key, so a failed read means no list for this shell yet and is
  // not reported as an error. The array form below tells the two cases apart by its count.
  if (cache->kind == 0) {
    if (JkListGet(cache, shell, list) != 0) *list = nullptr;  // an absent key: none yet
    return true;
  }
  // A shell past the end of the array has no list yet, which is a normal answer: true with a null
  // list.
  if (shell >= cache->count) return true;
  return JkListGet(cache, shell, list) == 0;
}

// In the array form the position is the shell index, so the gap before it is filled with null
// first. With count 2 and shell 4, nulls go to 2 and 3 and the list to 4.
bool EnterShellList(JsListObj* cache, int shell, JsListObj* list) {
  if (cache->kind != 0) {
    JsListObj* none = nullptr;
    while (cache->count < shell)
      if (JkListSet(cache, cache->count, &none) != 0) return false;
  }
  return JkListSet(cache, shell, &list) == 0;
}

// The surface pointer is taken out first, so releasing it does not depend on what JkAugSrfFree
// leaves in the record.
void ReleaseAug(JsAugSrf* aug) {
  JsNurbSurf* s = aug->srf;
  JkAugSrfFree(aug);
  if (s) JkSrfFree(&s);
}

}  // namespace

int JkAugFcGetSrf(JsApplTopTable* tt, int shell, int face, JsListObj* cache, JsNurbSurf** srf) {
  try {
    if (srf) *srf = nullptr;
    if (!tt || !cache || !srf || shell < 0 || face < 0 || cache->elemSize != static_cast<int>(sizeof(JsListObj*)))
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkAugFcGetSrf");
    JsListObj* list = nullptr;
    if (!ShellList(cache, shell, &list)) return 1;
    if (!list) {
      if (JkListMk(0, static_cast<int>(sizeof(JsAugSrf)), 4, 4, 0, &list) != 0) return 1;
      // A list that could not be entered has no owner but this call, so it is deleted here.
      if (!EnterShellList(cache, shell, list)) {
        JkListDel(&list);
        return 1;
      }
    }
    JsAugSrf* held = nullptr;
    // A failed read counts as a face not cached yet and leads on to the fetch.
    if (JkListGetPtr(list, face, reinterpret_cast<void**>(&held)) == 0 && held) {
      *srf = held->srf;
      return 0;
    }
    const JsXRef2 ref{shell, face};
    JsNurbSurf* copy = nullptr;
    if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&copy)) != 0) return 1;
    if (JkUnlckNrbKntCP(2, copy) != 0) {
      JkSrfFree(&copy);
      return 1;
    }
    if (JgFtrVersion >= 530 && JgFtrVersion < 2200) {
      JsFace* fc = nullptr;
      JsLoop* lp = nullptr;
      if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0) {
        JkSrfFree(&copy);
        return 1;
      }
      // A loop that cannot be read leaves the whole surface in use, while a face that cannot be
      // read ends the call.
      if (fc->ft_indx != 0 && JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp) == 0 && lp->db_idx != -1) {
        const JsExtrctOpt opt{0, JgTolPoint, 0};
        JsNurbSurf* piece = nullptr;
        const int cut = JkNrbExtrct(&opt, 7, copy, lp->box, &piece);
        // The full copy is released before the result is tested because neither outcome needs it;
        // on success the piece takes its place.
        JkSrfFree(&copy);
        if (cut != 0 || !piece) {
          if (piece) JkSrfFree(&piece);
          return JK_AUGSRF_NO_PIECE;
        }
        copy = piece;
      }
    }
    // The tolerance record is made for the surface that is kept, so that it
    // never refers to a released copy.
    JsAugSrf aug{};
    if (JkAugSrfInit(&aug, copy, JgTolPoint) != 0) {
      JkSrfFree(&copy);
      return 1;
    }
    // Once this succeeds the cache owns the surface and its tolerance record. Until then each
    // failure exit has to release what has been made so far.
    if (JkListSet(list, face, &aug) != 0) {
      ReleaseAug(&aug);
      return 1;
    }
    *srf = copy;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkAugFcGetSrf");
  }
}

// Looks up only and makes nothing. The result points at the cached record itself, so what
// JkAugFcGetTol writes through it stays in the cache.
JsAugSrf* JkAugFcCached(JsListObj* cache, int shell, int face) {
  if (!cache || shell < 0 || face < 0) return nullptr;
  JsListObj* list = nullptr;
  if (!ShellList(cache, shell, &list) || !list) return nullptr;
  void* p = nullptr;
  if ((list->kind != 0 && face >= list->count) || JkListGetPtr(list, face, &p) != 0) return nullptr;
  return static_cast<JsAugSrf*>(p);
}

int JkAugFcCacheDel(JsListObj** cache) {
  if (!cache || !*cache) return 0;
  JsListObj* outer = *cache;
  for (int i = 0; i < outer->count; ++i) {
    JsListObj* list = static_cast<JsListObj**>(outer->data)[i];
    if (!list) continue;
    // Records are walked by storage position, not by face number, and go before the list whose
    // storage holds them.
    for (int k = 0; k < list->count; ++k) ReleaseAug(static_cast<JsAugSrf*>(list->data) + k);
    JkListDel(&list);
  }
  return JkListDel(cache);
}
