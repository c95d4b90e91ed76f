// The shell merge of a sewing pass: the pairs turned by list position,
// regrouped into one keeper per connected group, merged, and the survivors
// renewed.
#include "sew/SewShlMrg.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "query/ShellTree.h"
#include "sew/SewUtil.h"
#include "sew/ShlMerge.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"

using namespace sewutil;

namespace {

constexpr int kRenewLblFrom = 800;  // a labelling method of 2 or more renews nothing
constexpr int kGroupFrom = 2300;    // the pairs are regrouped
constexpr const char* kFile = "src/shl/JkShlSew";

// The position of shell s in map, -1 when absent (or no map).
int PosOf(JsListObj* map, int s) {
  // A failed read counts as "not listed", so such a shell ranks ahead of position 0.
  int32_t p = -1;
  if (!map || JkListGet(map, s, &p) != 0) return -1;
  return p;
}

}  // namespace

// Groups are joined by relabelling: each shell starts as its own key, and a pair with two
// different keys moves the members of the later-ranking group under the other key. With positions
// 7:0, 3:1, 5:2 and pairs {3,5}, {5,7}, the first pair puts 5 under 3, the second puts 3 and 5
// under 7, and the list becomes {7,7}, {7,3}, {7,5}.
int SewMrgPairsGroup(JsListObj* pairs, JsListObj* map) {
  const int n = pairs ? pairs->count : 0;
  std::set<int> shells;
  for (int i = 0; i < n; ++i) {
    JsXRef2 p{};
    if (JkListGet(pairs, i, &p) != 0) throw JK::JkException(kFile, kSewGroupLineFirstPass);
    shells.insert(p.a);
    shells.insert(p.b);
  }
  std::map<int, int> key;                 // shell -> its group's key
  std::map<int, std::vector<int>> group;  // key -> members
  for (const int s : shells) {
    key[s] = s;
    group[s] = {s};
  }
  auto ranksBefore = [map](int a, int b) {
    const int pa = PosOf(map, a), pb = PosOf(map, b);
    return pa != pb ? pa < pb : a < b;
  };
  for (int i = 0; i < n; ++i) {
    JsXRef2 p{};
    if (JkListGet(pairs, i, &p) != 0) throw JK::JkException(kFile, kSewGroupLineGroupPass);
    const int ga = key[p.a], gb = key[p.b];
    if (ga == gb) continue;
    const int keeper = ranksBefore(ga, gb) ? ga : gb;
    const int other = keeper == ga ? gb : ga;
    for (const int m : group[other]) {
      key[m] = keeper;
      group[keeper].push_back(m);
    }
    // The emptied entry stays in the map as a spent key, which the output loop passes over; no
    // member is keyed to it any longer.
    group[other].clear();
  }
  // The groups now hold all that the pairs said, so the list can be emptied and refilled. A null
  // list gave no shells, so the append below is not reached for it.
  if (pairs && JkListReset(pairs) != 0) throw JK::JkException(kFile, kSewGroupLineReset);
  for (auto& [k, members] : group) {
    if (members.empty()) continue;
    std::vector<int> rest;
    for (const int m : members)
      if (m != k) rest.push_back(m);
    std::sort(rest.begin(), rest.end(), ranksBefore);
    rest.insert(rest.begin(), k);
    for (const int m : rest) {
      const JsXRef2 p{k, m};
      if (JkListSet(pairs, pairs->count, &p) != 0) throw JK::JkException(kFile, kSewGroupLineAppend);
    }
  }
  return 0;
}

int SewMrgShlPairs(JsApplTopTable* tt, JsListObj* shells, int mode, JsListObj* pairs) {
  if (!tt || !pairs) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewMrgShlPairs");
  try {
    // map stays null in mode 0, so the grouping gives every shell position -1 and the lowest index
    // of a group becomes its keeper.
    ListGuard map, survivors;
    if (mode == 1 || mode == 2) {
      if (JkListMk(0, static_cast<int>(sizeof(int32_t)), 10, 10, 0, &map.list) != 0) return 1;
      std::vector<int> list;
      if (ReadInts(shells, &list) != 0) return 1;
      for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const int32_t pos = i;
        if (JkListSet(map.list, list[static_cast<size_t>(i)], &pos) != 0) return 1;
      }
      for (int i = 0; i < pairs->count; ++i) {
        JsXRef2* p = nullptr;
        if (JkListGetPtr(pairs, i, &p) != 0) return 1;
        int32_t pa = -1, pb = -1;
        const int sa = JkListGet(map.list, p->a, &pa);
        const int sb = JkListGet(map.list, p->b, &pb);
        // Mode 1 stops here before any shell is merged, though pairs before this one may already
        // be turned.
        if (mode == 1 && (sa != 0 || sb != 0)) return sa != 0 ? sa : sb;
        if (sa != 0) pa = -1;
        if (sb != 0) pb = -1;
        // The swap goes through the pointer into the list, so the stored pair itself is turned. In
        // mode 2, {3,9} with 3 at position 1 and 9 missing compares -1 < 1 and becomes {9,3}; two
        // missing shells tie and keep their order.
        if (pb < pa) std::swap(p->a, p->b);
      }
    }
    bool renew = mode == 0;
    // This has to look at the turned pairs before the grouping rewrites them. With 8 and 9 both
    // missing from the list, {9,3} then {8,3} sets renew, since 8 is neither the first pair's
    // shell nor listed; a single pair never does.
    if (mode == 2 && pairs->count > 0) {
      JsXRef2 first{};
      if (JkListGet(pairs, 0, &first) != 0) return 1;
      for (int i = 1; i < pairs->count && !renew; ++i) {
        JsXRef2 p{};
        if (JkListGet(pairs, i, &p) != 0) return 1;
        int32_t pos = 0;
        renew = p.a != first.a && JkListGet(map.list, p.a, &pos) != 0;
      }
    }
    if (JgFtrVersion >= kRenewLblFrom && JgLblMethod >= 2) renew = false;
    if (JgFtrVersion >= kGroupFrom) {
      try {
        SewMrgPairsGroup(pairs, map.list);
      } catch (const JK::JkExceptionBase&) {
        return TopoErrCaught("SewMrgShlPairs: SewMrgPairsGroup");
      }
    }
    if (const int st = JkShlMerge(tt, pairs, 0, &survivors.list); st != 0) return st;
    if (!renew) return 0;
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* r = ShellAt(tt, s);
      if (!r) return 1;
      if (r->mod == JK_TT_UN_MODIFIED) r->mod = JK_TT_MODIFIED;
    }
    std::vector<int> keep;
    if (ReadInts(survivors.list, &keep) != 0) return 1;
    for (const int s : keep) {
      JsShell* r = ShellAt(tt, s);
      if (!r) return 1;
      // The renewal below sets ADDED, so a survivor named twice is renewed once and leaves one
      // placeholder.
      if (r->mod == JK_TT_ADDED) continue;
      int shape = -1;
      if (JkShlGtShape(tt, s, &shape) != 0) shape = -1;  // a shell of no shape has none to mark
      if (shape >= 0) {
        JsShape* sh = nullptr;
        if (JkTtGetPtr(tt->tbl_shape, shape, &sh) != 0) return 1;
        if (sh->mod == JK_TT_UN_MODIFIED) sh->mod = JK_TT_MODIFIED;
      }
      for (int f = 0; f < JkTtCount(r->list_face); ++f) {
        JsFace* fc = nullptr;
        if (JkTtGetPtr(r->list_face, f, &fc) != 0) return 1;
        if (fc->mod != JK_TT_DELETED) JkFaceMarkMod(fc, 1);
      }
      JsShell fresh{};
      JkTopTabObjInit(JK_TT_SHELL, JK_TT_DELETED, &fresh);
      const int old = r->db_idx;
      // The placeholder is appended even when old is negative; only the use count is left alone
      // then.
      fresh.db_idx = old;
      if (old >= 0) {
        if (const int st = JkDbIdxCntSub(1, old, tt); st != 0) return st;
      }
      if (JkListSet(tt->tbl_shell, tt->tbl_shell->count, &fresh) != 0) return 1;
      // The append may move the shell records, so r is fetched again before it is written.
      r = ShellAt(tt, s);
      if (!r) return 1;
      r->db_idx = -1;
      r->mod = JK_TT_ADDED;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("SewMrgShlPairs");
  }
}
