/*
 * Turns a topology table into document objects and gives tests two ways to judge a table read
 * back: the codes of a full check, and a text in which differently numbered tables can be
 * compared. The fixture opens a document and registers the classes; Build then walks the table,
 * records in a Body which object came from which table position, and uses that map to translate
 * the table's references into object indices. References to objects that do not exist yet are
 * written in last passes. The functions in canon describe records from the points up to the whole
 * table, each built on the texts of the smaller ones.
 */
#pragma once
// Bodies of document objects for the conversion tests: a document with the
// brep, shape, shell, face, loop, coedge, edge, vertex and geometry classes
// registered, and a body built object by object from a topology table (the
// table fixtures' cube and the others), so that what the conversion reads
// back can be compared with the table the body was made from. Objects are
// made by their own create operations where they have one and filled in
// place; loops and edges, which have none, are added as records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OmTestAdd.h"
#include "common/DbCallbacks.h"
#include "display/DisplayHooks.h"
#include "common/DbClasses.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdNcurv.h"
#include "curve/CdNsurf.h"
#include "display/CdLoopInfo.h"
#include "entity/CdVertex.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "part/CdTtFromBrep.h"
#include "part/CdBrep.h"
#include "part/CdBrepOps.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceOps.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "part/CdShape.h"
#include "part/CdShell.h"
#include "part/CdShellOps.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TopoInit.h"
#include "table/ChkCollect.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"
#include "ttcheck/TtChkDriver.h"

namespace body_test {

// The objects of a body, by the table positions they were made from.
struct Body {
  int brep = -1;
  // Each vector is filled in table order with no entry skipped, so element i is the object index
  // of table entry i. Build depends on this when it translates a reference with a plain subscript.
  std::vector<int> shapes, shells, loops, edges, vertices, geoms;
  std::vector<std::vector<int>> faces;    // per table shell
  // Element [l][k] is the object of pre-edge k of loop l, the same pair that an edge's image list
  // stores as a and b.
  std::vector<std::vector<int>> coedges;  // per table loop
};

class BodyTest : public ::testing::Test {
 protected:
  // The document has to exist before bin can be taken from it, and the classes have to be
  // registered before Build adds objects of them. The ASSERT checks end the setup at the first
  // failure, so a test body does not run on half a document.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    CdBrepClassSetup();
    CdClass41Setup();
    CdShellClassSetup();
    CdFaceClassSetup();
    CdLoopClassSetup();
    CdPedgeClassSetup();
    CdEdgeClassSetup();
    CdVertexClassSetup();
    CdNsurfClassSetup();
    CdNcurvClassSetup();
    // The whole callback struct is copied although one entry is replaced below, so TearDown can
    // put it back with a single assignment.
    savedPart = JgDbDispPartCalls;
    JgDbDispPartCalls.faceInqShell = CdFaceInqShell;
    // The conversion and the checks read the document's feature version,
    // which earlier suites of the process may have left elsewhere.
    savedVersion = JgFtrVersion;
    JgFtrVersion = kJkFtrVersionCurrent;
    JkErrTestClear();
  }
  // The process-wide values go back for later suites, and JgOm is cleared before the document is
  // freed so that it is not left pointing at a freed document.
  void TearDown() override {
    JgFtrVersion = savedVersion;
    JgDbDispPartCalls = savedPart;
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  template <class R>
  R* Rec(int idx) {
    // The index is resolved afresh on each call, and null comes back when that fails. The cast is
    // unchecked: R must be the record type of the object's class. Build calls this again after
    // adding objects rather than holding on to an earlier pointer.
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<R*>(h.obj->record) : nullptr;
  }
  // For classes without a create operation: the caller fills a whole record, and class and
  // revision are packed into the head's class word, narrowed to 16 and 8 bits. A failed add is
  // reported but does not stop the caller.
  int AddRecord(int cls, int rev, void* rec, size_t size) {
    JsOmAddHead head = TestAddHead(rec, size, OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(rev)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Returns void because ASSERT_EQ needs it. A failure leaves this helper alone; Build carries on
  // with the next object.
  void ToBrep(int brep, int obj) {
    JsObjHandle b{brep, nullptr, 0}, o{obj, nullptr, 0};
    ASSERT_EQ(CdBrepAddObj(&b, &o), 0);
  }

  // The body of the table's live entities as objects of a new brep.
  Body Build(JsApplTopTable* tt) {
    using tttest::At;
    // The passes follow what the records name: geometry and vertices first, then shapes, shells,
    // faces, loops, coedges and edges. Moving a pass ahead of one it draws on would subscript a
    // vector that is still empty.
    Body b;
    EXPECT_EQ(CdBrepCreate2(-1, &b.brep), 0);
    for (int g = 0; g < JkTtCount(tt->list_geom); ++g) {
      const JsLocGeomDat* rec = At<JsLocGeomDat>(tt->list_geom, g);
      int obj = -1;
      // The kind decides which pointer of the entity is read. Anything that is not a surface is
      // taken for a curve, so the table must hold no other kind of geometry.
      if (rec->geom_ent.kind == JK_TTGEOM_SURF) {
        EXPECT_EQ(CdNsurfCreate(static_cast<const JsNurbSurf*>(rec->geom_ent.blk), &obj), 0);
      } else {
        EXPECT_EQ(CdNcurvCreate(rec->geom_ent.crv, nullptr, &obj), 0);
      }
      ToBrep(b.brep, obj);
      b.geoms.push_back(obj);
    }
    for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
      const JsVertex* rec = At<JsVertex>(tt->tbl_vrtx, v);
      int obj = -1;
      // The create call also determines the record's edgeList. It is left alone here, and the
      // vertex pass near the end fills that list once the edges exist.
      EXPECT_EQ(CdVertexEdgeObjAdd(&obj), 0);
      JsCdVertex* r = Rec<JsCdVertex>(obj);
      r->p[0] = rec->pnt.x;
      r->p[1] = rec->pnt.y;
      r->p[2] = rec->pnt.z;
      r->tol = rec->tol;
      ToBrep(b.brep, obj);
      b.vertices.push_back(obj);
    }
    for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
      int obj = -1;
      EXPECT_EQ(CdShapeNewForBrep(b.brep, -1, &obj), 0);
      b.shapes.push_back(obj);
    }
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      const JsShell* rec = At<JsShell>(tt->tbl_shell, s);
      int obj = -1;
      EXPECT_EQ(CdShellCreate(b.brep, &obj), 0);
      ToBrep(b.brep, obj);
      JsCdShell* r = Rec<JsCdShell>(obj);
      for (int k = 0; k < 6; ++k) r->box[k] = rec->box[k];
      r->calcFlags |= kCdShellCalcBox;
      // The layer is stored in 8 unsigned bits, so a negative one is replaced by 0; a plain cast
      // would turn -1 into 255.
      r->layer = static_cast<uint8_t>(rec->layer < 0 ? 0 : rec->layer);
      // The table keeps one number for visibility: 1 becomes blanked, 2 becomes suppressed, and
      // any other value leaves the mode 0.
      r->mode = rec->is_blanked == 1 ? kCdShellModeBlanked : rec->is_blanked == 2 ? kCdShellModeSuppressed : 0;
      b.shells.push_back(obj);
    }
    // The shells' places: each shape's top-level chain, the nested trees.
    for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
      // Follows shl_nxt from the shape's first shell, so just the top-level shells are added to
      // the shape itself. Nest then hangs the enclosed ones under their parents.
      for (int sh = At<JsShape>(tt->tbl_shape, s)->shl_indx; sh >= 0; sh = At<JsShell>(tt->tbl_shell, sh)->shl_nxt) {
        EXPECT_EQ(CdShapeAddShell(b.shapes[s], b.shells[sh]), 0);
        Nest(tt, b, sh);
      }
    }
    // Sized up front, so a shell without faces still has an empty list at its position and later
    // shells keep their subscripts.
    b.faces.resize(b.shells.size());
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* shl = At<JsShell>(tt->tbl_shell, s);
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        const JsFace* rec = At<JsFace>(shl->list_face, f);
        int obj = -1;
        EXPECT_EQ(CdFaceCreateDisp(&obj), 0);
        EXPECT_EQ(CdShellAddFace(b.shells[s], obj), 0);
        JsCdFace* r = Rec<JsCdFace>(obj);
        // Unlike a coedge's curve, the surface has no -1 case: surf must be a valid geometry
        // position, or the subscript falls outside geoms.
        r->idx_geom = b.geoms[rec->surf];
        r->idx_brep = b.brep;
        r->face_dir = static_cast<int8_t>(rec->face_dir);
        r->solid_side = static_cast<uint8_t>(rec->solid_side);
        r->tol = rec->tol;
        // A face object's box is {min x, y, z, max x, y, z}.
        for (int k = 0; k < 3; ++k) {
          // The table's box pairs min and max for each axis, so {0, 1, 2, 3, 4, 5} is stored as
          // {0, 2, 4, 1, 3, 5}.
          r->box[k] = rec->box[2 * k];
          r->box[3 + k] = rec->box[2 * k + 1];
        }
        if (rec->label) {
          JsObjHandle h{obj, nullptr, 0};
          EXPECT_EQ(OmLblSet(&h, rec->label), 0);
        }
        b.faces[s].push_back(obj);
      }
    }
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
      const JsLoop* rec = At<JsLoop>(tt->tbl_loop, l);
      JsCdLoop r{};
      for (int k = 0; k < 4; ++k) r.box[k] = rec->box[k];
      r.tableIdx = -1;
      // face_indx is a pair: a is the table shell and b the face's position in that shell's list,
      // matching the layout of faces.
      r.face = b.faces[rec->face_indx.a][rec->face_indx.b];
      // The two loop links wait for the last pass, since they may name loops not made yet.
      // pedgeGrp stays -1 until the first coedge is added.
      r.nextOuter = r.firstInner = r.pedgeGrp = -1;
      const int obj = AddRecord(kCdLoopClass, kCdLoopRevision, &r, sizeof(r));
      ToBrep(b.brep, obj);
      b.loops.push_back(obj);
    }
    b.coedges.resize(b.loops.size());
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
      JsLoop* rec = At<JsLoop>(tt->tbl_loop, l);
      JsObjHandle lh{b.loops[l], nullptr, 0};
      for (int k = 0; k < JkTtCount(rec->list_uvcv); ++k) {
        const JsPreEdge* pe = At<JsPreEdge>(rec->list_uvcv, k);
        JsObjHandle ch{-1, nullptr, 0};
        EXPECT_EQ(CdPedgeCreate(&ch), 0);
        JsCdPedge* r = Rec<JsCdPedge>(ch.idx);
        r->domain[0] = pe->interval[0];
        r->domain[1] = pe->interval[1];
        r->loop = b.loops[l];
        // A pre-edge may have no curve of its own; a negative uvcv is stored as -1 instead of
        // being used as a subscript.
        r->geom = pe->uvcv >= 0 ? b.geoms[pe->uvcv] : -1;
        r->edgeDir = static_cast<int8_t>(pe->edge_dir);
        r->loopDir = static_cast<int8_t>(pe->loop_dir);
        r->exact = static_cast<uint8_t>(pe->exact);
        // The group index goes in and comes back through the same variable: -1 for a loop's first
        // coedge, the loop's group after that. The result must be written back to the loop, or the
        // next coedge would not join the same group. The record is looked up again after the call
        // instead of reusing a pointer from before it.
        int group = Rec<JsCdLoop>(b.loops[l])->pedgeGrp;
        EXPECT_EQ(OmDocGrpAddTo(doc, bin, &lh, &ch, &group), 0);
        Rec<JsCdLoop>(b.loops[l])->pedgeGrp = group;
        b.coedges[l].push_back(ch.idx);
      }
    }
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
      const JsEdge* rec = At<JsEdge>(tt->tbl_edge, e);
      int list = -1;
      // Each edge owns an index list of its coedges, filled in the order of the table's image
      // list. The coedges were made in the previous pass, so img.a (loop) and img.b (position in
      // it) can be translated at once.
      EXPECT_EQ(OmIdxListCreate(kCdClsIdxList, 0, &list), 0);
      for (int k = 0; k < JkTtCount(rec->list_img); ++k) {
        JsXRef2 img{};
        EXPECT_EQ(JkListGet(rec->list_img, k, &img), 0);
        EXPECT_EQ(OmIdxListAdd(list, b.coedges[img.a][img.b], 0), 0);
      }
      JsCdEdge r{};
      r.domain[0] = rec->interval[0];
      r.domain[1] = rec->interval[1];
      r.tol = rec->tol;
      r.tableIdx = -1;
      r.brep = b.brep;
      // A missing end vertex is kept as -1. The edge's geometry below has no such case and must be
      // a valid position.
      for (int k = 0; k < 2; ++k) r.vertex[k] = rec->vertices[k] >= 0 ? b.vertices[rec->vertices[k]] : -1;
      r.geom = b.geoms[rec->geom_idx];
      r.disp = r.shade[0] = r.shade[1] = -1;
      r.pedgeList = list;
      // Edge numbers start at 1, so table edge 0 gets number 1.
      r.number = e + 1;
      // Taken from the same image list that filled pedgeList, so the count and the list agree.
      r.pedgeCount = static_cast<int16_t>(JkTtCount(rec->list_img));
      r.type = static_cast<int8_t>(rec->type);
      r.exact = static_cast<uint8_t>(rec->exact);
      r.ext = rec->ext;
      r.cont = rec->cont;
      const int obj = AddRecord(kCdEdgeClass, kCdEdgeRevision, &r, sizeof(r));
      ToBrep(b.brep, obj);
      b.edges.push_back(obj);
    }
    // The links that name objects made after their owners.
    for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
      const JsVertex* rec = At<JsVertex>(tt->tbl_vrtx, v);
      JsObjHandle list{Rec<JsCdVertex>(b.vertices[v])->edgeList, nullptr, 0};
      for (int k = 0; k < JkTtCount(rec->edges); ++k) {
        int32_t e = -1;
        EXPECT_EQ(JkListGet(rec->edges, k, &e), 0);
        // List positions count from 1 here while the table's count from 0: the vertex's first
        // edge, k = 0, goes to position 1.
        EXPECT_EQ(OmIdxListSet(&list, b.edges[e], k + 1, 2), 0);
      }
      Rec<JsCdVertex>(b.vertices[v])->edgeCount = static_cast<int16_t>(JkTtCount(rec->edges));
    }
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      JsShell* shl = At<JsShell>(tt->tbl_shell, s);
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        // A face may have no loop at all; lp_indx is then negative and the object's first loop
        // becomes -1.
        const int lp = At<JsFace>(shl->list_face, f)->lp_indx;
        Rec<JsCdFace>(b.faces[s][f])->idx_first_loop = lp >= 0 ? b.loops[lp] : -1;
      }
    }
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
      JsLoop* rec = At<JsLoop>(tt->tbl_loop, l);
      JsCdLoop* r = Rec<JsCdLoop>(b.loops[l]);
      // Both links are positions in the loop table: lp_nxt the next loop in the chain, lp_in the
      // first loop inside this one. Negative ends either chain.
      r->nextOuter = rec->lp_nxt >= 0 ? b.loops[rec->lp_nxt] : -1;
      r->firstInner = rec->lp_in >= 0 ? b.loops[rec->lp_in] : -1;
      for (int k = 0; k < JkTtCount(rec->list_uvcv); ++k) {
        const JsPreEdge* pe = At<JsPreEdge>(rec->list_uvcv, k);
        JsCdPedge* c = Rec<JsCdPedge>(b.coedges[l][k]);
        c->edge = b.edges[pe->edg_indx];
        // next is a position within the same loop's list, so it is looked up in coedges[l] and not
        // across loops. edg_indx above is a position in the edge table and must be valid.
        c->next = pe->next >= 0 ? b.coedges[l][pe->next] : -1;
      }
    }
    return b;
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsDbDispPartCalls savedPart{};
  int savedVersion = 0;

 private:
  // The shells nested in shell sh of the table, under its object.
  void Nest(JsApplTopTable* tt, const Body& b, int sh) {
    using tttest::At;
    // Goes depth first: each enclosed shell is attached to its parent before its own enclosed
    // shells are visited. A shell whose shl_in is negative ends the recursion, so the nesting in
    // the table must not form a cycle.
    for (int in = At<JsShell>(tt->tbl_shell, sh)->shl_in; in >= 0; in = At<JsShell>(tt->tbl_shell, in)->shl_nxt) {
      EXPECT_EQ(CdShellAddInner(b.shells[sh], b.shells[in]), 0);
      Nest(tt, b, in);
    }
  }
};

// The codes of the warnings and errors the full check reports for the
// table. Its notes are left out: a surface object keeps no planarity flag,
// so a surface read from one gets a note when the check finds it planar.
inline std::vector<int> CheckCodes(JsApplTopTable* tt) {
  // The record list is shared by the tests of the process, so it is emptied before the check, to
  // keep out older entries, and again after the codes are copied.
  tttest::ChkRecs().clear();
  JgChkErrCb = tttest::ChkRecord;
  EXPECT_EQ(JkTopTabChk(tt), 0);
  // Unhooked straight after the check so that later checks do not add to the shared list.
  JgChkErrCb = nullptr;
  std::vector<int> codes;
  // The codes keep the order in which the check reported them, repeats included, so callers
  // compare sequences and not sets.
  for (const PuErrRec& r : tttest::ChkRecs())
    if (r.type != 4) codes.push_back(r.errnum);
  tttest::ChkRecs().clear();
  return codes;
}

// The tables the conversion tests make bodies of: a name and its maker.
struct Case {
  const char* name;
  // A plain function pointer, so the makers listed below have to be lambdas without captures. Each
  // gets the table to fill.
  void (*make)(JsApplTopTable*);
};
inline const Case kBodies[] = {
    {"cube", [](JsApplTopTable* tt) { tttest::MakeCube(tt); }},
    {"sheet with a hole", [](JsApplTopTable* tt) { tttest::MakeHoledFace(tt); }},
    {"a box with two voids",
     [](JsApplTopTable* tt) {
       tttest::Builder b(tt);
       // Boxes are given as min and max per axis: the outer one runs from 0 to 3, and the voids,
       // 0.5 to 1 and 2 to 2.5, lie inside it without touching.
       const double outer[6] = {0, 3, 0, 3, 0, 3}, v1[6] = {0.5, 1, 0.5, 1, 0.5, 1}, v2[6] = {2, 2.5, 2, 2.5, 2, 2.5};
       const int a = b.Shell(0, outer);
       tttest::AddBoxFaces(b, a, 0, 3, {0, 1, 2, 3, 4, 5});
       const int c = b.Shell(0, v1);
       tttest::AddBoxFaces(b, c, 0.5, 1, {0, 1, 2, 3, 4, 5});
       const int d = b.Shell(0, v2);
       tttest::AddBoxFaces(b, d, 2, 2.5, {0, 1, 2, 3, 4, 5});
       // Rewires the three shells into one tree: a has no sibling and encloses c, and c is
       // followed by d. Build then adds a to the shape, and Nest adds c and d under a.
       tttest::At<JsShell>(tt->tbl_shell, a)->shl_nxt = -1;
       tttest::At<JsShell>(tt->tbl_shell, a)->shl_in = c;
       tttest::At<JsShell>(tt->tbl_shell, c)->shl_nxt = d;
       tttest::SetAllMod(tt, JK_TT_UN_MODIFIED);
     }},
    {"a cylinder with its seam",
     [](JsApplTopTable* tt) {
       // The table fixture's cylinder with its side surface; its caps get
       // planes here, since a face object needs its surface.
       const tttest::Cylinder c = tttest::MakeCylinder(tt, 1.0, 2.0, true);
       JsShell* shl = tttest::At<JsShell>(tt->tbl_shell, c.shell);
       // Build subscripts geoms with each face's surf, so both caps need a real position. Their
       // planes are placed at z = 2 for the top and z = 0 for the bottom.
       for (int f : {c.top, c.bottom}) {
         const double z = f == c.top ? 2.0 : 0.0;
         tttest::At<JsFace>(shl->list_face, f)->surf = tttest::AppendGeom(
             tt, JK_TTGEOM_SURF, tttest::MakePlane({0, 0, z}, {1, 0, 0}, {0, 1, 0}, -1, 1, -1, 1), 1);
       }
       tttest::SetAllMod(tt, JK_TT_UN_MODIFIED);
     }},
    {"two boxes in two shapes",
     [](JsApplTopTable* tt) {
       int shape = -1;
       tttest::MakeBox(tt, 0, 1, &shape);
       tttest::MakeBox(tt, 2, 3, &shape);
       tttest::SetAllMod(tt, JK_TT_UN_MODIFIED);
     }},
};

// A table as text that does not depend on the order of its entities: each
// record is described by what it names (points, geometry, other records'
// descriptions) rather than by positions, every list sorted, and a loop's
// pre-edges in ring order from the least. Geometry is written exactly
// (%.17g of every knot and control point); a geometry record still to be
// read from its object is written as that.
namespace canon {

// Seventeen significant digits tell any two different finite doubles apart, so values that differ
// in the last bit give different text; 0.1 is written as 0.10000000000000001. Zero and negative
// zero also differ, as 0 and -0.
inline std::string Num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}
inline std::string Knots(const JsKnotVec& k) {
  std::string s =
      "k" + std::to_string(k.degree) + "/" + std::to_string(k.closed) + "[" + Num(k.t0) + "," + Num(k.t1) + ":";
  for (int i = 0; i < k.nknots; ++i) s += Num(k.knots[i]) + ",";
  return s + "]";
}
// n counts doubles, not points: callers pass the number of control points times the stride.
inline std::string Cps(const double* cps, int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) s += Num(cps[i]) + ",";
  return s + ")";
}
// A negative position gives "none" and one without a record gives "bad", so neither can be
// mistaken for real geometry. The record's cnt is part of the text, so equal shapes with different
// counts do not match.
inline std::string Geom(JsApplTopTable* tt, int g) {
  if (g < 0) return "none";
  const JsLocGeomDat* rec = tttest::At<JsLocGeomDat>(tt->list_geom, g);
  if (!rec) return "bad";
  const JsGeomEnt& e = rec->geom_ent;
  std::string s = "g" + std::to_string(rec->cnt) + ":";
  if (e.kind == JK_TTGEOM_SURF) {
    const auto* sf = static_cast<const JsNurbSurf*>(e.blk);
    return s + "S" + std::to_string(sf->kind) + "/" + std::to_string(sf->dir) + Knots(sf->uk) + Knots(sf->vk) +
           Cps(sf->cps, sf->ncp * sf->stride);
  }
  if (e.kind == JK_TTGEOM_CURVE) {
    const JsNurbCurv* c = e.crv;
    return s + "C" + std::to_string(c->kind) + "/" + std::to_string(c->stride) + Knots(c->kv) +
           Cps(c->cps, c->ncp * c->stride);
  }
  return s + "K" + std::to_string(e.kind);
}
inline std::string Pnt(JsApplTopTable* tt, int v) {
  if (v < 0) return "-";
  const JsVertex* r = tttest::At<JsVertex>(tt->tbl_vrtx, v);
  return "p(" + Num(r->pnt.x) + "," + Num(r->pnt.y) + "," + Num(r->pnt.z) + ";" + Num(r->tol) + ")";
}
// The end points keep their stored order, so an edge with its ends swapped reads differently. Of
// the images just the number is written: a pre-edge's text contains its edge's text, and listing
// the images here would recurse without end.
inline std::string Edge(JsApplTopTable* tt, int e) {
  const JsEdge* r = tttest::At<JsEdge>(tt->tbl_edge, e);
  return "E{" + Pnt(tt, r->vertices[0]) + Pnt(tt, r->vertices[1]) + "t" + std::to_string(r->type) + "x" +
         std::to_string(r->exact) + "c" + std::to_string(r->cont) + "e" + std::to_string(r->ext) + "[" +
         Num(r->interval[0]) + "," + Num(r->interval[1]) + "]tol" + Num(r->tol) + Geom(tt, r->geom_idx) + "n" +
         std::to_string(JkTtCount(r->list_img)) + "}";
}
// The position in next is left out because it depends on numbering; Loop expresses it through the
// order in which it joins these texts.
inline std::string PreEdge(JsApplTopTable* tt, const JsPreEdge* pe) {
  return "P{" + Edge(tt, pe->edg_indx) + "d" + std::to_string(pe->edge_dir) + "/" + std::to_string(pe->loop_dir) + "x" +
         std::to_string(pe->exact) + "[" + Num(pe->interval[0]) + "," + Num(pe->interval[1]) + "]" +
         Geom(tt, pe->uvcv) + "}";
}
inline std::string Loop(JsApplTopTable* tt, int l) {
  JsLoop* r = tttest::At<JsLoop>(tt->tbl_loop, l);
  const int n = JkTtCount(r->list_uvcv);
  std::vector<std::string> pes;
  for (int k = 0; k < n; ++k) pes.push_back(PreEdge(tt, tttest::At<JsPreEdge>(r->list_uvcv, k)));
  int start = 0;
  // Picking the least text as the start removes the effect of where the list begins. With texts c,
  // a, b linked in that order around the ring, the start is position 1 and the result a, b, c, as
  // it would be for the list a, b, c.
  for (int k = 1; k < n; ++k)
    if (pes[k] < pes[start]) start = k;
  std::string s = "L{" + Num(r->box[0]) + "," + Num(r->box[1]) + "," + Num(r->box[2]) + "," + Num(r->box[3]) + ":";
  // Follows next rather than list order. The walk ends on returning to the start, on a negative
  // next, or after n steps, which keeps a ring that never meets its start from looping forever. A
  // loop without pre-edges writes its box alone.
  for (int k = start, steps = 0; k >= 0 && steps < n; ++steps) {
    s += pes[k];
    k = tttest::At<JsPreEdge>(r->list_uvcv, k)->next;
    if (k == start) break;
  }
  return s + "}";
}
inline std::string Face(JsApplTopTable* tt, int shell, int f) {
  JsFace* r = nullptr;
  if (JkFaceGet(tt, shell, f, nullptr, &r) != 0 || !r) return "bad face";
  std::string s = "F{" + Geom(tt, r->surf) + "d" + std::to_string(r->face_dir) + "s" + std::to_string(r->solid_side) +
                  "tol" + Num(r->tol) + "b";
  for (double v : r->box) s += Num(v) + ",";
  s += "lbl";
  // The first label value is written even when it is 0; after that the text stops at a zero or
  // after 16 values. {5, 0, 7} gives "5," and {0, 3, 0} gives "0,3,". Without a label nothing
  // follows "lbl".
  for (int k = 0; r->label && k < 16 && (k == 0 || r->label[k] != 0); ++k) s += std::to_string(r->label[k]) + ",";
  if (r->lp_indx >= 0) {
    s += "outer" + Loop(tt, r->lp_indx);
    std::vector<std::string> holes;
    // The holes are the chain that starts at the outer loop's lp_in and goes on through lp_nxt.
    // They are sorted as whole texts, so their order in the chain does not matter.
    for (int h = tttest::At<JsLoop>(tt->tbl_loop, r->lp_indx)->lp_in; h >= 0;
         h = tttest::At<JsLoop>(tt->tbl_loop, h)->lp_nxt)
      holes.push_back(Loop(tt, h));
    std::sort(holes.begin(), holes.end());
    for (auto& h : holes) s += "hole" + h;
  }
  return s + "}";
}
inline std::string Shell(JsApplTopTable* tt, int sh) {
  JsShell* r = tttest::At<JsShell>(tt->tbl_shell, sh);
  std::string s = "H{o" + std::to_string(r->open_flag) + "l" + std::to_string(r->layer) + "b" +
                  std::to_string(r->is_blanked) + "box";
  for (double v : r->box) s += Num(v) + ",";
  std::vector<std::string> faces, inner;
  for (int f = 0; f < JkTtCount(r->list_face); ++f) faces.push_back(Face(tt, sh, f));
  // Enclosed shells are described by the same function, so a tree of any depth ends up inside its
  // top shell's text. They are sorted apart from the faces and marked "in", so the two lists
  // cannot run together.
  for (int in = r->shl_in; in >= 0; in = tttest::At<JsShell>(tt->tbl_shell, in)->shl_nxt)
    inner.push_back(Shell(tt, in));
  std::sort(faces.begin(), faces.end());
  std::sort(inner.begin(), inner.end());
  for (auto& f : faces) s += f;
  for (auto& i : inner) s += "in" + i;
  return s + "}";
}
// The whole table: the shapes with their shell trees, then the vertices
// with the edges at each, and the edges with their pre-images.
inline std::string Table(JsApplTopTable* tt) {
  std::vector<std::string> shapes, vertices, edges;
  for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
    std::vector<std::string> shells;
    for (int sh = tttest::At<JsShape>(tt->tbl_shape, s)->shl_indx; sh >= 0;
         sh = tttest::At<JsShell>(tt->tbl_shell, sh)->shl_nxt)
      shells.push_back(Shell(tt, sh));
    std::sort(shells.begin(), shells.end());
    std::string t = "Shape{";
    for (auto& sh : shells) t += sh;
    shapes.push_back(t + "}");
  }
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
    const JsVertex* r = tttest::At<JsVertex>(tt->tbl_vrtx, v);
    std::vector<std::string> at;
    for (int k = 0; k < JkTtCount(r->edges); ++k) {
      int32_t e = -1;
      JkListGet(r->edges, k, &e);
      at.push_back(Edge(tt, e));
    }
    std::sort(at.begin(), at.end());
    std::string t = "V{" + Pnt(tt, v) + "shape" + std::to_string(r->shape_indx);
    for (auto& a : at) t += a;
    vertices.push_back(t + "}");
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    const JsEdge* r = tttest::At<JsEdge>(tt->tbl_edge, e);
    std::vector<std::string> imgs;
    for (int k = 0; k < JkTtCount(r->list_img); ++k) {
      JsXRef2 img{};
      JkListGet(r->list_img, k, &img);
      JsLoop* lp = tttest::At<JsLoop>(tt->tbl_loop, img.a);
      const JsPreEdge* pe = tttest::At<JsPreEdge>(lp->list_uvcv, img.b);
      // The pre-edge is reached through the edge's image list, and its own links back to edge and
      // loop are checked against it. Text is added just for a mismatch, so consistent tables carry
      // no positions here, while a broken link makes the comparison fail.
      imgs.push_back(PreEdge(tt, pe) + (pe->edg_indx == e ? "" : "wrong edge") +
                     (pe->loop_index == img.a ? "" : "wrong loop"));
    }
    std::sort(imgs.begin(), imgs.end());
    std::string t = Edge(tt, e);
    for (auto& i : imgs) t += i;
    edges.push_back(t);
  }
  std::sort(shapes.begin(), shapes.end());
  std::sort(vertices.begin(), vertices.end());
  std::sort(edges.begin(), edges.end());
  // The counts come first because some entries may be named by nothing, such as an unused geometry
  // record; they would otherwise leave no trace in the text below.
  std::string s = "counts " + std::to_string(JkTtCount(tt->tbl_shape)) + "/" +
                  std::to_string(JkTtCount(tt->tbl_shell)) + "/" + std::to_string(JkTtCount(tt->tbl_loop)) + "/" +
                  std::to_string(JkTtCount(tt->tbl_edge)) + "/" + std::to_string(JkTtCount(tt->tbl_vrtx)) + "/" +
                  std::to_string(JkTtCount(tt->list_geom)) + "\n";
  for (auto& x : shapes) s += x + "\n";
  for (auto& x : vertices) s += x + "\n";
  for (auto& x : edges) s += x + "\n";
  return s;
}

// The text of a plain reading (CdTtFromBrep, modified 0, entry 0) of brep.
inline std::string Plain(int brep) {
  // Starts zeroed and is freed again before the return; the text is built first and holds no
  // pointers into the table. A failed reading is reported, but its table is still written out and
  // freed.
  JsApplTopTable tt{};
  JsObjHandle h{brep, nullptr, 0};
  EXPECT_EQ(CdTtFromBrep(&h, 0, 0, &tt, nullptr), 0);
  const std::string s = Table(&tt);
  JkTopTabDel(&tt);
  return s;
}

}  // namespace canon
}  // namespace body_test
