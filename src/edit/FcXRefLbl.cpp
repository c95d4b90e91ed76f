// Label generation from the face cross-reference table: split pieces take or
// share their root's label, merge targets get a label of their sources or a
// new numbered one, end caps are relabelled as pieces of themselves.
#include "edit/FcXRefLbl.h"

#include <cstdint>
#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "query/EdgEval.h"
#include "table/FcXRef.h"
#include "table/LblPnt.h"
#include "table/SimpleLbl.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

// Walks a keyed list of T in key order: fn(key, record). The end of the
// list is success, a failing step 1.
template <class T, class Fn>
int Walk(JsListObj* list, Fn fn) {
  if (!list) return 0;
  if (list->elemSize != static_cast<int>(sizeof(T))) return JkListSizeError();
  JsListItr itr{};
  int st = JkListItrInit2(list, 0, &itr);
  if (st != 0) return st;
  for (;;) {
    T* rec = nullptr;
    st = JkListItrPtr(&itr, reinterpret_cast<void**>(&rec));
    if (st < 0) return 0;
    if (st > 0) return 1;
    if ((st = fn(itr.pos, *rec)) != 0) return st;
  }
}

// Walks the records of every shell of an outer list, shells in key order.
template <class T, class Fn>
int WalkShells(JsListObj* outer, Fn fn) {
  return Walk<JsListObj*>(outer, [&](int shell, JsListObj*& inner) {
    return Walk<T>(inner, [&](int face, T& rec) { return fn(shell, face, rec); });
  });
}

// The record of a face in an outer list, null when absent.
template <class T>
T* Find(JsListObj* outer, const JsXRef2& face) {
  if (!outer || outer->elemSize != static_cast<int>(sizeof(JsListObj*))) return nullptr;
  JsListObj* inner = nullptr;
  if (JkListGet(outer, face.a, &inner) != 0 || !inner) return nullptr;
  if (inner->elemSize != static_cast<int>(sizeof(T))) return nullptr;
  T* rec = nullptr;
  return JkListGetPtr(inner, face.b, reinterpret_cast<void**>(&rec)) == 0 ? rec : nullptr;
}

// The identifier cache of the labelling side, switched on at most once per
// run and off again on every way out.
struct UidCache {
  bool on = false;
  void Need() {
    if (on) return;
    if (JkDbLblUidCache) JkDbLblUidCache(1);
    on = true;
  }
  ~UidCache() {
    if (on && JkDbLblUidCache) JkDbLblUidCache(0);
  }
};

int NoSlot(const char* op) { return TopoErrLog(TOPO_ERR_NO_HOOK, op); }

int FaceOf(JsApplTopTable* tt, const JsXRef2& f, JsFace** fc) { return JkFaceGet(tt, f.a, f.b, nullptr, fc); }

bool IsDeleted(const JsFace* fc) { return JkFaceGetMod(fc) == JK_TT_DELETED; }

// Moves a's label block to b: b's own block is freed. A face moved onto
// itself keeps its label.
void MoveLabel(JsFace* from, JsFace* to) {
  if (from == to) return;
  JkMemFree(&to->label);
  to->label = from->label;
  from->label = nullptr;
}

// The database identifier of a face: -1 without a database identity.
int DbIdOf(JsApplTopTable* tt, const JsFace* fc, int* id) {
  *id = -1;
  if (fc->db_idx == -1) return 0;
  return JkDbIdxGet(fc->db_idx, tt, id);
}

// A merge target waiting for its label number, with the label block that
// the labelling side made for it (owned until handed to the face).
struct Pending {
  JsXRef2 target;
  int32_t* label = nullptr;
  int32_t flag = 0;
};

struct Run {
  JsApplTopTable* tt;
  UidCache cache;
  std::vector<JsLblPnt> points;
  std::vector<Pending> pending;
  bool hadMerges = false;

  explicit Run(JsApplTopTable* t) : tt(t) {}
  ~Run() {
    for (Pending& p : pending) JkMemFree(&p.label);
  }

  // The single live piece takes the root's label (a root without one takes
  // none away from the piece); the root and the deleted pieces lose their
  // database identity.
  int MovePiece(JsFace* root, JsFace* live, const JsFcXRefSplit& rec) {
    JkFaceSetMod(live, JK_TT_MODIFIED);
    if (root->label) MoveLabel(root, live);
    root->db_idx = -1;
    for (int k = 0; k < rec.count; ++k) {
      JsFace* pc = nullptr;
      int st = FaceOf(tt, rec.pieces[k], &pc);
      if (st != 0) return st;
      if (IsDeleted(pc)) pc->db_idx = -1;
    }
    return 0;
  }

  // The labelling side labels the pieces as pieces of the root; the pieces
  // (the root itself only when withRoot) lose their database identity.
  int SplitPieces(const JsFcXRefSplit& rec, bool withRoot) {
    cache.Need();
    if (!JkDbLblFaceSplit2) return NoSlot("JkDbLblFaceSplit2");
    int st = JkDbLblFaceSplit2(tt, rec.root.a, rec.root.b, rec.count, rec.pieces);
    if (st != 0) return st;
    for (int k = 0; k < rec.count; ++k) {
      if (!withRoot && rec.pieces[k] == rec.root) continue;
      JsFace* pc = nullptr;
      if ((st = FaceOf(tt, rec.pieces[k], &pc)) != 0) return st;
      if (!IsDeleted(pc) && (st = JkDbIdxCntSub(1, pc->db_idx, tt)) != 0) return st;
      pc->db_idx = -1;
    }
    return 0;
  }

  // The number of pieces that are not DELETED and the last of them.
  int LivePieces(const JsFcXRefSplit& rec, int* live, JsFace** last) {
    for (int k = 0; k < rec.count; ++k) {
      JsFace* pc = nullptr;
      int st = FaceOf(tt, rec.pieces[k], &pc);
      if (st != 0) return st;
      if (IsDeleted(pc)) continue;
      ++*live;
      *last = pc;
    }
    return 0;
  }

  int Split(const JsFcXRefSplit& rec) {
    JsFace* root = nullptr;
    int st = FaceOf(tt, rec.root, &root);
    if (st != 0) return st;
    int live = 0;
    JsFace* last = nullptr;
    if ((st = LivePieces(rec, &live, &last)) != 0) return st;
    if (live == 0 || !root->label || last->label == root->label) return 0;
    if (live == 1) return MovePiece(root, last, rec);
    return SplitPieces(rec, false);
  }

  // A merge record: a single move passes the label on; several sources give
  // the target one source's label (counted, from 1300) or a label point.
  int Merge(const JsFcXRefMerge& rec, bool countSources) {
    hadMerges = true;
    JsFace* target = nullptr;
    int st = FaceOf(tt, rec.target, &target);
    if (st != 0) return st;
    if (rec.count == 1) {
      JsFace* src = nullptr;
      if ((st = FaceOf(tt, rec.sources[0], &src)) != 0) return st;
      if (JgFtrVersion < 800) {
        if (!JkDbLblFaceNew) return NoSlot("JkDbLblFaceNew");
        return JkDbLblFaceNew(tt, rec.target.a, rec.target.b, src->label, nullptr);
      }
      MoveLabel(src, target);
      return 0;
    }
    if (countSources) {
      int counted = 0;
      JsFace* lastSrc = nullptr;
      for (int k = 0; k < rec.count; ++k) {
        JsFace* src = nullptr;
        if ((st = FaceOf(tt, rec.sources[k], &src)) != 0) return st;
        int id = -1;
        if ((st = DbIdOf(tt, src, &id)) != 0) return st;
        if (!src->label || id == -1) continue;
        ++counted;
        lastSrc = src;
      }
      if (JgFtrVersion >= 1300 && counted == 1) {
        MoveLabel(lastSrc, target);
        return 0;
      }
    } else if (IsDeleted(target)) {
      return 0;
    }
    return AddPoint(rec, target);
  }

  int AddPoint(const JsFcXRefMerge& rec, const JsFace* target) {
    JsLoop* lp = nullptr;
    int st = JkTtGetPtr(tt->tbl_loop, target->lp_indx, &lp);
    if (st != 0) return st;
    JsLblPnt pt{};
    const double u = (lp->box[0] + lp->box[1]) * 0.5, v = (lp->box[2] + lp->box[3]) * 0.5;
    if ((st = JkFaceEval(tt, rec.target.b, rec.target.a, u, v, 0, pt.pnt, nullptr, nullptr, nullptr, nullptr)) != 0)
      return st;
    pending.push_back(Pending{rec.target});
    pt.user[0] = static_cast<int64_t>(pending.size() - 1);
    points.push_back(pt);
    if (JgTopoFcMrgLbl == 3) {
      if (!JkDbLblFaceMrg2) return NoSlot("JkDbLblFaceMrg2");
      Pending& p = pending.back();
      if ((st = JkDbLblFaceMrg2(1, tt, 0, rec.count, rec.sources, &p.label, &p.flag)) != 0) return st;
    }
    return 0;
  }

  // Label numbers for the label points, in the order of their sort keys.
  int Number() {
    if (!hadMerges || points.empty()) return 0;
    int st = JkSortLblPnt(static_cast<int>(points.size()), points.data());
    if (st != 0) return st;
    for (const JsLblPnt& pt : points) {
      Pending& p = pending[static_cast<size_t>(pt.user[0])];
      int number = JkSimpleLblGet();
      JkSimpleLblIncr(1);
      if (JgTopoFcMrgLbl == 3 && p.flag == 0) {
        JsFace* target = nullptr;
        if ((st = FaceOf(tt, p.target, &target)) != 0) return st;
        JkMemFree(&target->label);
        target->label = p.label;
        p.label = nullptr;
        continue;
      }
      if (!JkDbLblFaceNew) return NoSlot("JkDbLblFaceNew");
      if ((st = JkDbLblFaceNew(tt, p.target.a, p.target.b, p.label, &number)) != 0) return st;
    }
    return 0;
  }
};

int GenLbl(JsApplTopTable* tt) {
  int st = JkFcXRefUpdt(tt);
  if (st != 0 || !tt->fc_xref) return st;
  JsFcXRefTable* x = tt->fc_xref;
  Run run(tt);
  st = WalkShells<JsFcXRefSplit>(x->split_fwd, [&](int, int, JsFcXRefSplit& rec) {
    JsFace* root = nullptr;
    int s = FaceOf(tt, rec.root, &root);
    return s != 0 ? s : DbIdOf(tt, root, &rec.db_id);
  });
  if (st != 0) return st;
  st = WalkShells<JsFcXRefSplit>(x->split_fwd, [&](int, int, JsFcXRefSplit& rec) { return run.Split(rec); });
  if (st != 0) return st;
  st = WalkShells<JsFcXRefMerge>(x->merge_fwd, [&](int, int, JsFcXRefMerge& rec) { return run.Merge(rec, true); });
  if (st != 0) return st;
  return run.Number();
}

int GenMrg(JsApplTopTable* tt) {
  int st = JkFcXRefUpdt(tt);
  if (st != 0 || !tt->fc_xref) return st;
  JsFcXRefTable* x = tt->fc_xref;
  Run run(tt);
  st = WalkShells<JsFcXRefBack>(x->merge_back, [&](int, int, JsFcXRefBack& mb) {
    JsFcXRefBack* sb = Find<JsFcXRefBack>(x->split_back, mb.face);
    if (!sb) return 0;
    const JsXRef2 rootRef = sb->other;
    JsFcXRefSplit* rec = Find<JsFcXRefSplit>(x->split_fwd, rootRef);
    if (!rec) return 1;
    JsFace* root = nullptr;
    int s = FaceOf(tt, rootRef, &root);
    if (s != 0) return s;
    if (!IsDeleted(root)) return 0;
    int live = 0;
    JsFace* last = nullptr;
    if ((s = run.LivePieces(*rec, &live, &last)) != 0) return s;
    if (rec->count >= 1 && live == 1)
      s = run.MovePiece(root, last, *rec);
    else
      s = run.SplitPieces(*rec, true);
    if (s != 0) return s;
    // Each removal may move the record; look it up again every time.
    const int n = rec->count;
    for (int k = 0; k < n; ++k) {
      JsFcXRefSplit* cur = Find<JsFcXRefSplit>(x->split_fwd, rootRef);
      if (!cur || cur->count == 0) break;
      const JsFcXRefBack back{cur->pieces[0], rootRef};
      if ((s = JkFcXRefRmSplit(x, &back)) != 0) return s;
    }
    return 0;
  });
  if (st != 0) return st;
  st = WalkShells<JsFcXRefMerge>(x->merge_fwd, [&](int, int, JsFcXRefMerge& rec) { return run.Merge(rec, false); });
  if (st != 0) return st;
  if ((st = run.Number()) != 0) return st;
  return JkFcXRefPrgMrg(x);
}

// Deletes every shell's end-cap list and empties the outer list.
void ClearEndCaps(JsFcXRefTable* x) {
  JsListObj* outer = x->end_caps;
  if (!outer || outer->elemSize != static_cast<int>(sizeof(JsListObj*))) return;
  Walk<JsListObj*>(outer, [](int, JsListObj*& inner) { return JkListDel(&inner); });
  JkListReset(outer);
}

}  // namespace

int JkFcXRefGenLbl(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefGenLbl");
  try {
    return GenLbl(tt);
  } catch (...) {
    return TopoErrCaught("JkFcXRefGenLbl");
  }
}

int JkFcXRefGenMrg(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefGenMrg");
  try {
    return GenMrg(tt);
  } catch (...) {
    return TopoErrCaught("JkFcXRefGenMrg");
  }
}

int JkFcXRefGenEndCapLbl(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefGenEndCapLbl");
  JsFcXRefTable* x = tt->fc_xref;
  if (!x) return 0;
  int result = 0;
  {
    UidCache cache;
    try {
      if (x->end_caps && x->end_caps->count > 1 && JgFtrVersion >= 2100 && JgLblMethod >= 3) {
        const int outer = Walk<JsListObj*>(x->end_caps, [&](int shell, JsListObj*& inner) {
          const int faces = Walk<int32_t>(inner, [&](int face, int32_t&) {
            cache.Need();
            const JsXRef2 piece{shell, face};
            if (!JkDbLblFaceSplit2) {
              NoSlot("JkFcXRefGenEndCapLbl");
              throw JK::JkException(kJkFcXRefGenLblFile, JK_FCXREF_ENDCAP_LINE_CALLBACK);
            }
            if (JkDbLblFaceSplit2(tt, shell, face, 1, &piece) != 0)
              throw JK::JkException(kJkFcXRefGenLblFile, JK_FCXREF_ENDCAP_LINE_CALLBACK);
            return 0;
          });
          if (faces != 0) throw JK::JkException(kJkFcXRefGenLblFile, JK_FCXREF_ENDCAP_LINE_FACES);
          return 0;
        });
        if (outer != 0) throw JK::JkException(kJkFcXRefGenLblFile, JK_FCXREF_ENDCAP_LINE_SHELLS);
      }
    } catch (const JK::JkException&) {
      // Raised after a failed label call, which logged its own fault, or
      // after an unset label hook, logged above.
      result = 1;
    } catch (...) {
      result = TopoErrCaught("JkFcXRefGenEndCapLbl");
    }
  }
  ClearEndCaps(x);
  return result;
}
