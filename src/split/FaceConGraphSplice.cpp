// The connectivity graph's splices at a vertex: the next fields that thread
// a split edge into the corner it enters, or onto an open chain end.
#include <utility>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "handles/JkTopoHndl.h"
#include "split/FaceConGraph.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCG_FILE, line); }

// A reference counts as missing when either index is negative, so a half-filled one is treated
// like an empty one.
bool Absent(const JsXRef2& r) { return r.a < 0 || r.b < 0; }

// Looks up the loop by ref.a, then the pre-edge by ref.b in that loop's own list. Failure of
// either lookup throws, so callers use the result without a null check.
JsPreEdge* PEdg(const JsApplTopTable* tt, const JsXRef2& ref) {
  JsLoop* lp = static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, static_cast<int>(sizeof(JsLoop)), ref.a));
  JsPreEdge* pe =
      lp ? static_cast<JsPreEdge*>(JkTtHndlFind(lp->list_uvcv, static_cast<int>(sizeof(JsPreEdge)), ref.b)) : nullptr;
  if (!pe) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  return pe;
}

// The link holds a pre-edge index without its loop; -1 leaves the chain open.
void SetNext(JsApplTopTable* tt, const JsXRef2& ref, int next) {
  JsPreEdge* pe = PEdg(tt, ref);
  pe->next = next;
  JkTtTouch(pe);
}

// 1 when the edge and loop directions agree, -1 when they differ.
int Sense(const JsApplTopTable* tt, const JsXRef2& ref) {
  const JsPreEdge* pe = PEdg(tt, ref);
  return pe->edge_dir * pe->loop_dir;
}

// An end flag (0 first vertex, 1 second, 2 both) read as "arrives at the
// vertex" for a pre-edge of the given sense.
int Arrives(int flag, int sense) { return sense == -1 ? (flag == 0 ? 1 : 0) : (flag != 0 ? 1 : 0); }

int EndFlag(JsListObj* flags, int i) {
  int32_t* f = nullptr;
  if (JkTtGetPtr(flags, i, &f) != 0) Raise(JK_FCG_LINE_LIST);
  return *f;
}

bool ClosedEdge(const JsApplTopTable* tt, const JsXRef2& own) {
  const JsEdge* e =
      static_cast<JsEdge*>(JkTtHndlFind(tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), PEdg(tt, own)->edg_indx));
  if (!e) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  return e->vertices[0] == e->vertices[1];
}

}  // namespace

// With vertices {4, 9}, edge_dir 1 and loop_dir -1 the product is -1: the loop runs from 9 to 4,
// so the result is {4, 9, 0}.
JkPEdgEnds PEdgLoopEnds(const JsApplTopTable* tt, const JsXRef2& ref) {
  const JsPreEdge* pe = PEdg(tt, ref);
  const JsEdge* e = static_cast<JsEdge*>(JkTtHndlFind(tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), pe->edg_indx));
  if (!e) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const bool along = pe->edge_dir * pe->loop_dir == 1;
  return {along ? e->vertices[1] : e->vertices[0], along ? e->vertices[0] : e->vertices[1], along ? 1 : 0};
}

// Two links are written: the arriving pre-edge to one own pre-edge, and the other own pre-edge to
// the departing one.
void CornerSplice(JsApplTopTable* tt, int vtx, int end, JsXRef2 arriving, JsXRef2 departing, JsXRef2 own0, JsXRef2 own1,
                  JsListObj* endFlags, int chosen) {
  if (Absent(own0)) Raise(JK_FCG_LINE_NO_OWN);
  const JkPEdgEnds o0 = PEdgLoopEnds(tt, own0);
  if (o0.endVtx != vtx && o0.startVtx != vtx) Raise(JK_FCG_LINE_NOT_AT_VTX);
  // Whether the arriving reference keeps its role.
  bool keep = true;
  if (JgFtrVersion >= 1400) {
    keep = Arrives(EndFlag(endFlags, chosen), Sense(tt, arriving)) == 1;
  } else {
    const JkPEdgEnds a = PEdgLoopEnds(tt, arriving);
    if (a.startVtx != a.endVtx) {
      // In a loop of two pre-edges each is the other's next, so the links alone cannot tell the
      // roles apart; the vertex where the arriving one ends then decides.
      const int aNext = PEdg(tt, arriving)->next, bNext = PEdg(tt, departing)->next;
      if (bNext != arriving.b)
        keep = aNext == departing.b;
      else
        keep = aNext == departing.b && a.endVtx == vtx;
    } else {
      // Both ends of the pre-edge lie at one vertex, so neither vertices nor position help and the
      // end flag is read, from entry 0 rather than chosen.
      keep = Arrives(EndFlag(endFlags, 0), Sense(tt, arriving)) == 1;
    }
  }
  if (!keep) std::swap(arriving, departing);
  const bool degenerate = Absent(own1);
  // A lone own pre-edge with next -1 becomes the new chain end: arriving leads to it, its next
  // stays -1 and departing is not linked.
  const bool keepOpen = degenerate && JgFtrVersion >= 2000 && PEdg(tt, own0)->next == -1;
  int depOwn = keepOpen ? own0.b : own1.b;
  // If along equals end, own0 leads to departing and arriving leads to own1; otherwise the two
  // exchange places.
  if (o0.along != end && (!degenerate || JgFtrVersion < 2000)) {
    depOwn = own0.b;
    std::swap(own0, own1);
  }
  // Tested after the exchange, because own0 may now hold the reference that came in as own1.
  if (Absent(own0) || depOwn < 0) Raise(JK_FCG_LINE_NO_OWN);
  SetNext(tt, arriving, depOwn);
  SetNext(tt, own0, keepOpen ? -1 : departing.b);
}

void OpenEndSplice(JsApplTopTable* tt, int vtx, int end, JsXRef2 arriving, const JsXRef2 own[2], int endFlag,
                   int degenerate, int twoCurve) {
  if (Absent(own[0])) Raise(JK_FCG_LINE_NO_OWN);
  const JkPEdgEnds a = PEdgLoopEnds(tt, arriving);
  if (degenerate) {
    if (a.endVtx == vtx)
      SetNext(tt, arriving, own[0].b);
    else
      SetNext(tt, own[0], arriving.b);
    return;
  }
  if (Absent(own[1])) Raise(JK_FCG_LINE_NO_OWN);
  JsXRef2 o[2] = {own[0], own[1]};
  // Sense and closedness are taken before any exchange of o[0] and o[1], which the tests below
  // rely on.
  const int sense0 = Sense(tt, o[0]);
  const bool closed = ClosedEdge(tt, o[0]);
  // The own pre-edge arriving at the vertex (the first of the two that ends
  // there) and the one departing from it.
  auto roles = [&](JsXRef2* arr, JsXRef2* dep) {
    // On a closed edge both may end at the vertex and o[0] wins, so an exchange must precede the
    // call to change the roles.
    const bool first = PEdgLoopEnds(tt, o[0]).endVtx == vtx;
    *arr = first ? o[0] : o[1];
    *dep = first ? o[1] : o[0];
  };
  JsXRef2 arr{}, dep{};
  const bool newer = JgFtrVersion >= 2000;
  if (a.startVtx == vtx && a.endVtx == vtx) {
    roles(&arr, &dep);
    if (twoCurve || Arrives(endFlag, Sense(tt, arriving)) == 1) {
      SetNext(tt, arriving, dep.b);
      // With twoCurve the chain runs arr, arriving, dep; otherwise arr becomes an open end.
      SetNext(tt, arr, twoCurve ? arriving.b : -1);
    } else {
      SetNext(tt, arr, arriving.b);
    }
  } else if (a.endVtx == vtx) {
    if (newer && closed && ((sense0 == 1 && end == 1) || (sense0 == -1 && end == 0))) std::swap(o[0], o[1]);
    roles(&arr, &dep);
    SetNext(tt, arriving, dep.b);
    // From 2000 a closed split curve made a cycle of its own keeps it.
    if (!newer || PEdg(tt, arr)->next == dep.b) SetNext(tt, arr, -1);
  } else {
    const bool swapped = newer && closed && ((sense0 == 1 && end == 0) || (sense0 == -1 && end == 1));
    if (swapped) std::swap(o[0], o[1]);
    roles(&arr, &dep);
    SetNext(tt, arr, arriving.b);
    // After the exchange the chain runs dep, arr, arriving.
    if (swapped) SetNext(tt, dep, arr.b);
  }
}
