// The strip set of a point-index mesh's live triangles: strips grown
// greedily across twin links in three passes, single triangles added in
// groups by where they lie.
#include <algorithm>
#include <cstdint>
#include <map>

#include "block/PinLodBuild.h"

namespace Halvern::Tarvo::Db::PinLod {

namespace {

constexpr int kSetDepth = 5;    // levels of the strip set's tree
constexpr int kGroupCells = 4;  // the cells per side that group loose triangles

class Stripper {
 public:
  Stripper(const JK::PIN& pin) : pin_(pin), seen_(static_cast<size_t>(pin.EdgeCount()), 0) {}

  bool Live(int e) const {
    const int n = pin_.EdgeCount();
    if (e < 0 || e >= n) return false;
    const int a = E(e).next;
    if (a < 0 || a >= n) return false;
    const int b = E(a).next;
    return b >= 0 && b < n && E(b).next == e;
  }
  bool Free(int e) const { return Live(e) && !seen_[static_cast<size_t>(e)]; }
  bool FreeTwin(int e) const {
    const int t = E(e).twin;
    return t >= 0 && Free(t);
  }

  // Grows the strip that starts at s and hands it out: its nodes (>= 4), or
  // one triangle in loose. A strip's triangles alternate: an even one
  // leaves by next(entry), an odd one by prev(entry); it must start on an
  // even one. The part grown backwards through s (length a) fits when a is
  // even. Else the other alternation is tried, walked no further than a + 1
  // triangles, and kept when it ends odd and no shorter than a; when it does
  // not, the first part's far triangle is given back. The bound keeps the
  // walks given up no longer than what the strip keeps.
  int Grow(int s, JsHierStripSet* set) {
    Mark(s);
    std::vector<Step> back;
    GrowBack(s, true, SIZE_MAX, &back);
    bool startOdd = false;
    if ((back.size() & 1) != 0) {
      std::vector<Step> other;
      Unmark(back);
      const bool ended = GrowBack(s, false, back.size() + 1, &other);
      if (ended && (other.size() & 1) != 0 && other.size() >= back.size()) {
        back.swap(other);
        startOdd = true;
      } else {
        Unmark(other);
        GrowBack(s, true, SIZE_MAX, &back);
        Unmark(back.back().entry);
        back.pop_back();
      }
    }
    std::vector<Step> tris(back.rbegin(), back.rend());
    tris.push_back({s, -1});
    int entry = s;
    bool odd = startOdd;
    for (;;) {
      const int exit = odd ? Prev(entry) : E(entry).next;
      if (!FreeTwin(exit)) break;
      tris.back().exit = exit;
      entry = E(exit).twin;
      Mark(entry);
      tris.push_back({entry, -1});
      odd = !odd;
    }
    if (tris.size() == 1) {
      const int f = tris.front().entry;
      for (int h : {f, E(f).next, Prev(f)}) loose_.push_back(E(h).node);
      return 0;
    }
    std::vector<int32_t> nodes;
    const int x = tris.front().exit;
    nodes.push_back(E(Prev(x)).node);
    nodes.push_back(E(x).node);
    nodes.push_back(E(E(x).next).node);
    for (size_t i = 1; i < tris.size(); ++i) nodes.push_back(E(Prev(tris[i].entry)).node);
    JsLim1 box[3];
    BoxOf(nodes.data(), static_cast<int>(nodes.size()), box);
    return JkHierStripAdd(box, static_cast<int>(nodes.size()), nodes.data(), set);
  }

  // The single triangles, grouped by the cell of their first corner.
  int AddLoose(const JsLim1* box, JsHierStripSet* set) {
    std::map<int, std::vector<int32_t>> groups;
    const size_t n = loose_.size() / 3;
    for (size_t t = 0; t < n; ++t) {
      const JK::TPoint<double>& p = pin_.NodeAt(loose_[3 * t]);
      const double c[3] = {p.x, p.y, p.z};
      int key = 0;
      for (int k = 0; k < 3; ++k) {
        const double span = box[k].max - box[k].min;
        int cell = span > 0 ? static_cast<int>((c[k] - box[k].min) / span * kGroupCells) : 0;
        cell = std::clamp(cell, 0, kGroupCells - 1);
        key = key * kGroupCells + cell;
      }
      std::vector<int32_t>& g = groups[key];
      g.insert(g.end(), loose_.begin() + static_cast<long>(3 * t), loose_.begin() + static_cast<long>(3 * t + 3));
    }
    for (const auto& [key, g] : groups) {
      JsLim1 b[3];
      BoxOf(g.data(), static_cast<int>(g.size()), b);
      if (JkHierStripAdd(b, 0, static_cast<int>(g.size() / 3), g.data(), set) != 0) return 1;
    }
    return 0;
  }

  const JK::Edge& E(int e) const { return pin_.EdgeAt(e); }
  int Prev(int e) const { return E(E(e).next).next; }

 private:
  struct Step {
    int entry;  // the half-edge the strip enters the triangle by (in it)
    int exit;   // the half-edge it leaves by (in it), -1 at the end
  };
  // The triangles before the one entered by s, nearest first: the first of
  // them takes the odd rule when firstOdd (entry = next(exit)), else the
  // even one (entry = prev(exit)), and the rules alternate. No more than
  // most triangles; true when the walk ended by itself.
  bool GrowBack(int s, bool firstOdd, size_t most, std::vector<Step>* out) {
    out->clear();
    int enter = s;
    bool odd = firstOdd;
    while (FreeTwin(enter)) {
      if (out->size() == most) return false;
      const int exit = E(enter).twin;
      const int in = odd ? E(exit).next : Prev(exit);
      Mark(exit);
      out->push_back({in, exit});
      enter = in;
      odd = !odd;
    }
    return true;
  }
  void Unmark(const std::vector<Step>& steps) {
    for (const Step& t : steps) Unmark(t.entry);
  }
  void Mark(int e) {
    for (int h : {e, E(e).next, Prev(e)}) seen_[static_cast<size_t>(h)] = 1;
  }
  void Unmark(int e) {
    for (int h : {e, E(e).next, Prev(e)}) seen_[static_cast<size_t>(h)] = 0;
  }
  void BoxOf(const int32_t* nodes, int n, JsLim1 box[3]) const {
    for (int k = 0; k < 3; ++k) box[k] = {1e20, -1e20};
    for (int i = 0; i < n; ++i) {
      const JK::TPoint<double>& p = pin_.NodeAt(nodes[i]);
      const double c[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) {
        box[k].min = std::min(box[k].min, c[k]);
        box[k].max = std::max(box[k].max, c[k]);
      }
    }
  }

  const JK::PIN& pin_;
  std::vector<uint8_t> seen_;   // per half-edge: its triangle is in a strip
  std::vector<int32_t> loose_;  // the corners of single triangles, three each
};

}  // namespace

int BuildStrips(const JK::PIN& pin, const JsLim1* box, JsHierStripSet** set, const std::vector<int>* edges) {
  if (!set) return 1;
  *set = nullptr;
  JsHierStripSet* s = nullptr;
  if (JkHierStripMk(box, kSetDepth, kJkHierStripWords, &s) != 0) return 1;
  try {
    Stripper st(pin);
    const int n = pin.EdgeCount();
    // The half-edges in index order: all, or the listed ones.
    const size_t count = edges ? edges->size() : static_cast<size_t>(n);
    auto edgeAt = [edges](size_t i) { return edges ? (*edges)[i] : static_cast<int>(i); };
    for (size_t i = 0; i < count; ++i)
      if (const int e = edgeAt(i); st.Live(e) && pin.EdgeAt(e).node >= pin.NodeCount()) {
        JkHierStripFree(&s);
        return 1;
      }
    std::vector<int> aside;
    int fail = 0;
    for (size_t i = 0; i < count && fail == 0; ++i) {
      const int e = edgeAt(i);
      if (!st.Free(e)) continue;
      if (st.FreeTwin(e) && st.FreeTwin(st.E(e).next))
        fail = st.Grow(e, s);
      else
        aside.push_back(e);
    }
    for (int e : aside)
      if (fail == 0 && st.Free(e) && st.FreeTwin(e)) fail = st.Grow(e, s);
    for (int e : aside)
      if (fail == 0 && st.Free(e)) fail = st.Grow(e, s);
    if (fail == 0) fail = st.AddLoose(box, s);
    if (fail != 0) {
      JkHierStripFree(&s);
      return 1;
    }
  } catch (...) {
    JkHierStripFree(&s);
    return 1;
  }
  *set = s;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::PinLod
