// The use-count checks of the database index list and the geometry list.
#include "ttcheck/TtChkLists.h"

#include <type_traits>
#include <vector>

#include "query/EntUsers.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"
#include "table/check/PuErr.h"
#include "ttcheck/FatalChk.h"

namespace {

// Any state but DELETED counts as live, so new and modified records hold their references too.
bool Live(const JsTtEntBase* rec) { return rec->mod != JK_TT_DELETED; }

// Calls fn(kind, record) for every record of the table that can hold a
// database index, live or not. false when a list cannot be read.
template <class Fn>
bool EachRecord(JsApplTopTable* tt, Fn&& fn) {
  // The tag is a null pointer that only carries the record type to the lambda and is never read
  // through. A failed read stops the walk after fn has already seen earlier records, so tallies
  // made so far are partial and callers must not use them.
  auto each = [&](JsListObj* list, int kind, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    for (int i = 0; i < JkTtCount(list); ++i) {
      T* rec = nullptr;
      if (JkTtGetPtr(list, i, &rec) != 0) return false;
      fn(kind, rec);
    }
    return true;
  };
  if (!each(tt->tbl_shape, JK_TT_SHAPE, static_cast<JsShape*>(nullptr))) return false;
  if (!each(tt->tbl_shell, JK_TT_SHELL, static_cast<JsShell*>(nullptr))) return false;
  // Faces are reached through their shells, as pre-edges are through their loops below. The
  // owner's own state is not looked at, so a face of a DELETED shell is still passed on and judged
  // by its own flag.
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return false;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = nullptr;
      if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return false;
      fn(JK_TT_FACE, fc);
    }
  }
  if (!each(tt->tbl_loop, JK_TT_LOOP, static_cast<JsLoop*>(nullptr))) return false;
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return false;
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0) return false;
      fn(JK_TT_PEDGE, pe);
    }
  }
  if (!each(tt->tbl_edge, JK_TT_EDGE, static_cast<JsEdge*>(nullptr))) return false;
  return each(tt->tbl_vrtx, JK_TT_VERTEX, static_cast<JsVertex*>(nullptr));
}

// The geometry index a record holds (-1 for kinds that hold none).
int GeomOf(int kind, const JsTtEntBase* rec) {
  // The casts rely on kind naming the real type of the record, which EachRecord pairs up.
  switch (kind) {
    case JK_TT_FACE: return static_cast<const JsFace*>(rec)->surf;
    case JK_TT_PEDGE: return static_cast<const JsPreEdge*>(rec)->uvcv;
    case JK_TT_EDGE: return static_cast<const JsEdge*>(rec)->geom_idx;
    default: return -1;
  }
}

// A face's state is asked through JkFaceGetMod; the other kinds are read directly from mod.
bool RecLive(int kind, const JsTtEntBase* rec) {
  return kind == JK_TT_FACE ? JkFaceGetMod(static_cast<const JsFace*>(rec)) != JK_TT_DELETED : Live(rec);
}

// The live users of key, in the order of the user search (a count, then the
// entries). The search's status.
template <class Search>
int ListUsers(JsApplTopTable* tt, int key, Search search, std::vector<JsTtUser>* users) {
  // The first search runs without a buffer and yields only the count; the second fills a buffer of
  // that size. The final resize follows the count the second search reports.
  JsTtUserQuery q{key, 0, 0, nullptr};
  if (const int st = search(tt, &q); st != 0) return st;
  users->assign(static_cast<size_t>(q.count), JsTtUser{});
  q.users = users->data();
  if (const int st = search(tt, &q); st != 0) return st;
  users->resize(static_cast<size_t>(q.count));
  return 0;
}

}  // namespace

namespace fatalchk {

// Tallies the live references to each entry in one pass over the table, then compares the tallies
// with the stored counts.
int ChkIdxList(JsApplTopTable* tt, int repair) {
  const int n = JkTtCount(tt->list_idxs);
  if (n == 0) {
    PuErrSet(1, 22, tt);
    return 0;
  }
  std::vector<int> uses(static_cast<size_t>(n), 0);
  auto count = [&](int idx) {
    // Records without an index hold a negative one; the range test also keeps a stray index from
    // writing outside the tally.
    if (idx >= 0 && idx < n) ++uses[static_cast<size_t>(idx)];
  };
  const bool ok = EachRecord(tt, [&](int kind, JsTtEntBase* rec) {
    if (RecLive(kind, rec)) count(rec->db_idx);
  });
  if (ok) {
    // Geometry records hold database indices as well; leaving them out would make entries they use
    // look unused.
    for (int g = 0; g < JkTtCount(tt->list_geom); ++g) {
      JsLocGeomDat* geom = nullptr;
      if (JkTtGetPtr(tt->list_geom, g, &geom) != 0) {
        PuErrSet(3, 23, tt);
        return 0;
      }
      if (geom->mod != JK_TT_DELETED) count(geom->db_idx);
    }
  }
  if (!ok) {
    PuErrSet(3, 23, tt);
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    JsDbIdx* rec = nullptr;
    if (JkTtGetPtr(tt->list_idxs, i, &rec) != 0) {
      PuErrSet(3, 21, tt, i);
      return 0;
    }
    // The reports name an entry by its document object (db) and show the
    // document-list entry (idx) beside it; an entry without an object is a
    // spare one.
    const int used = uses[static_cast<size_t>(i)];
    // With used 0 and cnt 2, an entry with db -1 passes as spare, while one with db 5 goes on to
    // fatal 24. With used 3 and cnt 2 it is fatal 25.
    if (used == rec->cnt || (used == 0 && rec->db < 0)) continue;
    if (used == 0) {
      PuErrSet(3, 24, tt, i, rec->db, 0, rec->cnt, rec->idx);
      if (repair) rec->cnt = 0;
      continue;
    }
    PuErrSet(3, 25, tt, i, rec->db, used, rec->cnt);
    if (repair) rec->cnt = used;
    // Here the users are listed with repair as well, after the count has been set.
    std::vector<JsTtUser> users;
    if (ListUsers(tt, i, JkTopTabGetDbIdxUsers, &users) != 0) {
      PuErrSet(3, 23, tt);
      return 0;
    }
    for (const JsTtUser& u : users) PuErrSet(4, 26, tt, i, rec->db, u.kind, u.first, u.second);
  }
  return 0;
}

// Live and DELETED users are tallied apart: the live ones decide every finding, the others are
// only reported with fatal 6.
int ChkGeomList(JsApplTopTable* tt, int repair) {
  const int n = JkTtCount(tt->list_geom);
  if (n == 0) {
    PuErrSet(1, 4, tt);
    return 0;
  }
  std::vector<int> live(static_cast<size_t>(n), 0), dead(static_cast<size_t>(n), 0);
  // Counts missing a list would make used records look unused, and a repair
  // would delete them: a list that cannot be read ends the check.
  const bool counted = EachRecord(tt, [&](int kind, JsTtEntBase* rec) {
    const int g = GeomOf(kind, rec);
    if (g < 0 || g >= n) return;
    ++(RecLive(kind, rec) ? live : dead)[static_cast<size_t>(g)];
  });
  if (!counted) {
    PuErrSet(3, 5, tt);
    return repair ? 1 : 0;
  }
  for (int i = 0; i < n; ++i) {
    JsLocGeomDat* g = nullptr;
    if (JkTtGetPtr(tt->list_geom, i, &g) != 0) {
      PuErrSet(3, 3, tt, i);
      return repair ? 1 : 0;
    }
    const int used = live[static_cast<size_t>(i)];
    const bool deleted = g->mod == JK_TT_DELETED;
    bool mismatch = false;
    // An entry with no live user, or a DELETED one, is left to the tests below. Used 3 against cnt
    // 2 on a live entry gives fatal 7, and repair stores 3.
    if (used != g->cnt && used != 0 && !deleted) {
      PuErrSet(3, 7, tt, i, g->db_idx, used, g->cnt);
      if (repair) {
        g->cnt = used;
        // Only an unmodified entry is raised to modified; another state, such as that of a new
        // entry, stays as it is.
        if (g->mod == JK_TT_UN_MODIFIED) g->mod = JK_TT_MODIFIED;
        continue;
      }
      // Reached only without repair, so the notes for the users are never written for a mended
      // count.
      mismatch = true;
    }
    if (used > 0 && deleted) {
      PuErrSet(3, 8, tt, i, g->db_idx, used);
      // A new count cannot mend live records that point to a DELETED entry, so healing stops here;
      // repairs to earlier entries stay.
      if (repair) return 1;
    }
    // The stored count plays no part: a live entry with cnt 0 and no live user is reported too.
    if (used == 0 && !deleted) {
      PuErrSet(3, 6, tt, i, g->db_idx, dead[static_cast<size_t>(i)]);
      if (repair) {
        g->cnt = 0;
        const int st = JkLocGeomMark(JK_TT_DELETED, i, tt);
        // A failing mark ends the check with the count already 0 and later entries not looked at.
        if (st != 0) return st;
      }
    }
    if (used > 0 && !deleted && mismatch) {
      std::vector<JsTtUser> users;
      if (ListUsers(tt, i, JkTopTabGetGeomUsers, &users) != 0) {
        PuErrSet(3, 5, tt);
        // The answer needs no repair case, since a mismatch is only set without repair.
        return 0;
      }
      for (const JsTtUser& u : users) PuErrSet(4, 9, tt, i, g->db_idx, u.kind, u.first, u.second);
    }
  }
  return 0;
}

}  // namespace fatalchk

int JkTopTabChkIdxList(JsApplTopTable* tt, int repair) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabChkIdxList");
  try {
    return fatalchk::ChkIdxList(tt, repair);
  } catch (...) {
    // Exceptions, such as a failed allocation of the tallies, are turned into a status here and do
    // not leave the API; counts already repaired stay changed.
    return TopoErrCaught("JkTopTabChkIdxList");
  }
}

int JkTopTabChkGeomList(JsApplTopTable* tt, int repair) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabChkGeomList");
  try {
    return fatalchk::ChkGeomList(tt, repair);
  } catch (...) {
    return TopoErrCaught("JkTopTabChkGeomList");
  }
}
