// The cell mesh record: its arrays, dummies, links and the flip that both the
// Delaunay builds and the forcing of boundary segments use.
#include "tess/TriMesh.h"

#include <cstring>

#include "core/JkArr.h"
#include "tess/Delaunay.h"

// Links triangles and subsegments through oriented handles, each a record pointer with an edge
// number from 0 to 2. TriMeshMk comes first: it sets up two dummy records that stand for "nothing
// there", so a fresh triangle has no null links. TriRecAlloc then hands out triangles, the bond
// functions write a link on both sides unless one side is a dummy, and TriFlip rewires two
// triangles in place. Links are raw addresses into the arrays and into the JsTriMesh itself, so a
// mesh in use must not be copied or moved.
void TriBond(JsTriMesh* m, const JsOTri& a, const JsOTri& b) {
  a.tri->nbr[a.orient] = b.tri;
  a.tri->nbrOri[a.orient] = static_cast<uint8_t>(b.orient);
  if (b.tri != &m->dummyTri) {
    b.tri->nbr[b.orient] = a.tri;
    b.tri->nbrOri[b.orient] = static_cast<uint8_t>(a.orient);
  }
}

// Clears one side only; the former neighbour still points back until it is bonded or dissolved
// itself.
void TriDissolve(JsTriMesh* m, const JsOTri& a) {
  a.tri->nbr[a.orient] = &m->dummyTri;
  a.tri->nbrOri[a.orient] = 0;
}

void TriSegBond(JsTriMesh* m, const JsOTri& a, JsSubseg* s, int side) {
  if (a.tri != &m->dummyTri) {
    a.tri->seg[a.orient] = s;
    // Bit 0 holds the side, and the bit of value 2 is carried over: 3 with side 0 becomes 2.
    a.tri->segOri[a.orient] = static_cast<uint8_t>((a.tri->segOri[a.orient] & 2) | (side & 1));
  }
  if (s != &m->dummySeg) {
    // With the dummy triangle as a, this records that nothing lies on that side of the subsegment.
    s->tri[side] = a.tri;
    s->ori[2 + side] = static_cast<uint8_t>(a.orient);
  }
}

void TriSegDissolve(JsTriMesh* m, const JsOTri& a) {
  if (a.tri == &m->dummyTri) return;
  a.tri->seg[a.orient] = &m->dummySeg;
  a.tri->segOri[a.orient] = static_cast<uint8_t>(a.tri->segOri[a.orient] & 2);
}

void TriMeshDummiesSet(JsTriMesh* m) {
  JsTriRec& d = m->dummyTri;
  std::memset(&d, 0, sizeof d);
  JsSubseg& s = m->dummySeg;
  std::memset(&s, 0, sizeof s);
  // The dummies point to themselves, so a step across the outer boundary lands on a valid record.
  // The zeroed corners tell the dummy from a real triangle.
  for (int k = 0; k < 3; ++k) {
    d.nbr[k] = &d;
    d.seg[k] = &s;
  }
  s.link[0] = s.link[1] = &s;
  s.tri[0] = s.tri[1] = &d;
}

int TriMeshMk(int triCap, int segCap, int /*unused*/, JsTriMesh* m) {
  if (!m) return 1;
  std::memset(static_cast<void*>(m), 0, sizeof *m);
  if (JkMkArr(sizeof(JsTriRec), triCap, &m->tris) != 0) return 1;
  if (JkMkArr(sizeof(JsSubseg), segCap, &m->subsegs) != 0) {
    JkListDel(&m->tris);
    return 1;
  }
  TriMeshDummiesSet(m);
  return 0;
}

void TriMeshFree(JsTriMesh* m) {
  if (!m) return;
  JkListDel(&m->tris);
  JkListDel(&m->subsegs);
  JkArrListFree(&m->vertices);
  // This wipes the dummies' links too, so the mesh needs TriMeshMk before it is used again.
  std::memset(static_cast<void*>(m), 0, sizeof *m);
}

int TriMeshVerticesSet(JsTriMesh* m, int n, JsCellPnt* pnts) {
  // The old list is already gone here, so a failure does not bring it back.
  JkArrListFree(&m->vertices);
  return JkArrCnvrtList(sizeof(JsCellPnt), n, pnts, &m->vertices);
}

JsOTri TriMeshLiveStart(JsTriMesh* m) {
  JsOTri s = TriMeshStart(m);
  auto real = [](const JsTriRec* t) { return t->vtx[0] && t->vtx[1] && t->vtx[2]; };
  if (s.tri && s.tri != &m->dummyTri && real(s.tri)) return s;
  // Freed triangles keep their slots with null corners, so the scan skips them. The one found
  // becomes the stored start, which spares the next call the scan.
  JsTriRec* tr = TriMeshTris(m);
  for (int i = 0; i < m->tris->count; ++i) {
    if (!real(&tr[i])) continue;
    JsOTri t{&tr[i], 0};
    TriMeshSetStart(m, t);
    return t;
  }
  return {nullptr, 0};
}

int TriRecAlloc(JsOTri* t, JsTriMesh* m) {
  t->tri = nullptr;
  t->orient = 0;
  // The array is never grown here, because handles and neighbour links hold addresses into it.
  // Freed slots are not reused either, so the capacity must cover every triangle ever allocated.
  if (m->tris->count >= m->tris->capacity) return 1;
  JsTriRec* r = TriMeshTris(m) + m->tris->count++;
  std::memset(r, 0, sizeof *r);
  for (int k = 0; k < 3; ++k) {
    r->nbr[k] = &m->dummyTri;
    r->seg[k] = &m->dummySeg;
  }
  t->tri = r;
  return 0;
}

void TriRecFree(JsTriRec* t) { t->vtx[0] = t->vtx[1] = t->vtx[2] = nullptr; }

void TriFlip(const JsOTri* ft, JsTriMesh* m) {
  JsOTri flip = *ft;
  JsCellPnt* right = TriOrg(flip);
  JsCellPnt* left = TriDest(flip);
  JsCellPnt* bot = TriApex(flip);
  // The shared edge needs a real triangle on both sides and must carry no subsegment, as its own
  // segment slot is not rewired.
  JsOTri top = TriSym(flip);
  JsCellPnt* far = TriApex(top);
  JsOTri topleft = TriLprev(top), topright = TriLnext(top);
  JsOTri botleft = TriLnext(flip), botright = TriLprev(flip);
  // All outer neighbours and segments are read before the first bond, since the bonds overwrite
  // the slots they come from.
  JsOTri toplcasing = TriSym(topleft), toprcasing = TriSym(topright);
  JsOTri botlcasing = TriSym(botleft), botrcasing = TriSym(botright);
  JsSubseg* topls = TriSeg(topleft);
  int toplside = TriSegSide(topleft);
  JsSubseg* botls = TriSeg(botleft);
  int botlside = TriSegSide(botleft);
  JsSubseg* botrs = TriSeg(botright);
  int botrside = TriSegSide(botright);
  JsSubseg* toprs = TriSeg(topright);
  int toprside = TriSegSide(topright);
  // Each outer edge moves on by one slot around the quadrilateral: topleft now holds the edge from
  // left to bot, which botleft held before.
  TriBond(m, topleft, botlcasing);
  TriBond(m, botleft, botrcasing);
  TriBond(m, botright, toprcasing);
  TriBond(m, topright, toplcasing);
  auto rebond = [m](const JsOTri& e, JsSubseg* s, int side) {
    // A slot whose new edge has no segment must be cleared, or it would keep the one of its former
    // edge.
    if (s == &m->dummySeg)
      TriSegDissolve(m, e);
    else
      TriSegBond(m, e, s, side);
  };
  rebond(topright, topls, toplside);
  rebond(topleft, botls, botlside);
  rebond(botleft, botrs, botrside);
  rebond(botright, toprs, toprside);
  // With right (1,0), left (0,1), bot (0,0) and far (1,1), the diagonal right-left becomes
  // far-bot. The triangles are then far, bot, right and bot, far, left, both still
  // counterclockwise.
  TriSetOrg(flip, far);
  TriSetDest(flip, bot);
  TriSetApex(flip, right);
  TriSetOrg(top, bot);
  TriSetDest(top, far);
  TriSetApex(top, left);
}
