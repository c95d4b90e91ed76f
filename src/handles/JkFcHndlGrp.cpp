// The face group: members marked by a label attribute carrying the group's
// code, the flood across manifold edges, and the group's area and openness.
#include <cmath>
#include <new>
#include <vector>

#include "handles/JkTopoHndl.h"

namespace {

// The group's own label on a face: an owner-0 label attribute whose value is
// the code, wherever it lies in the ring (null when the face has none).
JsTtAttr* OwnLabel(JsTtEntBase* rec, int code) {
  JsTtAttr* head = rec ? rec->attrs : nullptr;
  if (!head) return nullptr;
  JsTtAttr* a = head;
  do {
    if (a->owner == 0 && a->cls == &JgTtAttrClassLbl && static_cast<JsTtAttrLbl*>(a)->value == code) return a;
    a = a->next;
  } while (a && a != head);
  return nullptr;
}

bool IsMember(const JcTtFcHndl& f, int code) { return OwnLabel(f.entPtr(), code) != nullptr; }

// Calls onPE(pre-edge) for the loop's pre-edges from its first live one
// along next until the chain comes back to it; at most as many steps as the
// loop has pre-edges. A loop without a live pre-edge, a chain that ends, or
// one that runs on without coming back throws line 102.
template <class Fn>
void EachPEOfLoop(const JcTtLpHndl& lp, Fn onPE) {
  const JcTtPEHndl first = lp.firstPE();
  if (first.ent() < 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const int n = lp.nPE();
  JcTtPEHndl pe = first;
  for (int steps = 1;; ++steps) {
    onPE(pe);
    const int nx = pe.entPtr()->next;
    if (nx == first.ent()) return;
    if (nx == -1 || steps >= n) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    pe = JcTtPEHndl(lp.Tt(), JsXRef2{lp.ent(), nx});
  }
}

// The walk of one face: every loop of its loop tree (each once, so a cyclic
// tree ends), every pre-edge of each loop; onBranch(edge) for an edge of
// three or more pre-images, onFace(face) for the face of each pre-image of
// any other edge.
template <class Branch, class Face>
void WalkFace(const JcTtFcHndl& f, Branch onBranch, Face onFace) {
  JsApplTopTable* tt = f.Tt();
  std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_loop)), 0);
  std::vector<int> loops{f.lp().ent()};
  for (size_t k = 0; k < loops.size(); ++k) {
    const JcTtLpHndl lp(tt, loops[k]);
    const int tree[2] = {lp.entPtr()->lp_in, lp.entPtr()->lp_nxt};
    seen[static_cast<size_t>(loops[k])] = 1;
    EachPEOfLoop(lp, [&](const JcTtPEHndl& pe) {
      const JcTtEdgHndl e = pe.edg();
      const int n = e.nPE();
      if (n >= 3) {
        onBranch(e.ent());
        return;
      }
      for (int i = 0; i < n; ++i) {
        JcTtFcHndl g = e.pe(i).lp().fc();
        onFace(g);
      }
    });
    for (int next : tree) {
      if (next == -1) continue;
      if (next >= 0 && next < static_cast<int>(seen.size()) && seen[static_cast<size_t>(next)]) continue;
      loops.push_back(next);  // an index past the list throws when it is fetched
    }
  }
}

}  // namespace

JcTtFcHndlGrp::JcTtFcHndlGrp() : m_code(-1), m_area(0.0), m_openLen(0.0), m_share(std::make_shared<int>(0)) {}
JcTtFcHndlGrp::JcTtFcHndlGrp(int code) : m_code(code), m_area(0.0), m_openLen(0.0), m_share(std::make_shared<int>(0)) {}
JcTtFcHndlGrp::JcTtFcHndlGrp(const JcTtFcHndlGrp& o) = default;

// Copies of a group share its members' labels: only the last of them to go
// takes the labels off, so a copy dropped early leaves the group whole.
void JcTtFcHndlGrp::dropLabels() {
  if (m_share && m_share.use_count() > 1) return;
  for (const JcTtFcHndl& f : m_faces) {
    JsFace* rec = f.entPtrNE();
    if (JsTtAttr* lbl = OwnLabel(rec, m_code)) TtBaseKillAttr(rec, lbl);
  }
}

JcTtFcHndlGrp::~JcTtFcHndlGrp() { dropLabels(); }

JcTtFcHndlGrp& JcTtFcHndlGrp::operator=(const JcTtFcHndlGrp& o) {
  if (this != &o) {
    dropLabels();
    m_share = o.m_share;
    m_faces = o.m_faces;
    m_code = o.m_code;
    m_area = o.m_area;
    m_openLen = o.m_openLen;
  }
  return *this;
}

void JcTtFcHndlGrp::add(JcTtFcHndl& face) {
  face.entPtr();  // throws before anything is added
  JsTtAttr* lbl = JkTtAttrLbl(0, m_code, 0, 0, 0);
  if (!lbl) throw std::bad_alloc();
  try {
    m_faces.push_back(face);
  } catch (...) {
    JkTtAttrLblDel(&lbl);
    throw;
  }
  face.addAttr(lbl);
}

void JcTtFcHndlGrp::fill(JsListObj* edges) {
  // Members the walk adds are appended behind the iterator and walked too;
  // each face is added once, as it is labelled when added.
  for (auto it = m_faces.begin(); it != m_faces.end(); ++it) {
    WalkFace(
        *it,
        [&](int e) {
          if (!edges) return;
          if (edges->elemSize != static_cast<int>(sizeof(int32_t)) || JkListSet(edges, e, &e) != 0)
            JkTopoHndlThrow(1, JK_HNDL_LINE_GRP_EDGES);
        },
        [&](JcTtFcHndl& g) {
          if (!IsMember(g, m_code)) add(g);
        });
  }
}

void JcTtFcHndlGrp::adjFill(JsListObj* faces) {
  const size_t n = m_faces.size();
  auto it = m_faces.begin();
  for (size_t k = 0; k < n; ++k, ++it) {
    WalkFace(
        *it, [](int) {},
        [&](JcTtFcHndl& g) {
          if (IsMember(g, m_code)) return;
          add(g);
          if (!faces) return;
          const JsXRef2 x = g.xref();
          if (faces->elemSize != static_cast<int>(sizeof(JsXRef2)) || JkListSet(faces, faces->count, &x) != 0)
            JkTopoHndlThrow(1, JK_HNDL_LINE_GRP_FACES);
        });
  }
}

JcTtFcHndl JcTtFcHndlGrp::last() const {
  if (m_faces.empty()) return {static_cast<JsApplTopTable*>(nullptr), JsXRef2{-1, -1}};
  return m_faces.back();
}

double JcTtFcHndlGrp::area() {
  if (m_area == 0.0) {
    double sum = 0.0;
    for (const JcTtFcHndl& f : m_faces) sum += f.area();
    m_area = sum;
  }
  return m_area;
}

double JcTtFcHndlGrp::openness() {
  if (m_openLen == 0.0) {
    double len = 0.0;
    for (const JcTtFcHndl& f : m_faces) {
      EachPEOfLoop(f.lp(), [&](const JcTtPEHndl& pe) {
        const JcTtEdgHndl e = pe.edg();
        if (e.nPE() == 1) len += e.arcLen();
      });
    }
    m_openLen = len;
  }
  const double a = area();
  return a > 0.0 ? m_openLen / std::sqrt(a) : 0.0;
}
