// Reading a body of document objects into a topology table: the tables
// read back against the tables the bodies were made from, the database
// index records and entries of a plain reading, damaged bodies, and the
// allocation failures.
#include <string>
#include <vector>

#include "BodyFixture.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "entity/CdVertexEdge.h"
#include "part/CdTtFromBrep.h"
#include "part/CdTtToBrep.h"
#include "curve/CdObjTtAddGeom.h"
#include "table/ChkCollect.h"
#include "table/FailWalk.h"
#include "table/TopTabCpy.h"
#include "table/TtShapes.h"
#include "ttcheck/TtChkDriver.h"

using body_test::Body;
using body_test::BodyTest;
using body_test::Case;
using body_test::CheckCodes;
using body_test::kBodies;
namespace canon = body_test::canon;

namespace {

// Builds document objects from a topology table, reads them back with CdTtFromBrep and compares
// the two tables in canonical text. The fixture holds the source table, the table read into and
// the built body; body must be set by Build before Read, which takes the brep index from it.
// Readings with the modified flag set are compared with the source directly, while those without
// it are checked through the index records that tie table records to their objects. The remaining
// tests cover refused arguments, damaged objects and failed allocations, where the former table
// must survive.
class TtFromBrep : public BodyTest {
 protected:
  void TearDown() override {
    JkTopTabDel(&src);
    JkTopTabDel(&out);
    BodyTest::TearDown();
  }
  int Read(int modified, JsListObj** ents = nullptr) {
    JsObjHandle h{body.brep, nullptr, 0};
    return CdTtFromBrep(&h, modified, 0, &out, ents);
  }
  JsApplTopTable src{};  // the table the body is made from
  JsApplTopTable out{};  // the table read back
  Body body;
};

TEST_F(TtFromBrep, EachBodyReadsBackAsTheTableItWasMadeFrom) {
  for (const Case& c : kBodies) {
    SCOPED_TRACE(c.name);
    JkTopTabDel(&src);
    JkTopTabDel(&out);
    c.make(&src);
    body = Build(&src);
    ASSERT_EQ(Read(1), 0);
    EXPECT_EQ(canon::Table(&out), canon::Table(&src));
    // The check codes are compared with the source's and not with an empty result, so a body that
    // has findings must keep the same ones.
    EXPECT_EQ(CheckCodes(&out), CheckCodes(&src));
  }
}

// The object a record's database index record names (-1 when none).
int Named(JsApplTopTable* tt, const JsTtEntBase* rec) {
  JsDbIdx d{};
  if (rec->db_idx < 0 || JkListGet(tt->list_idxs, rec->db_idx, &d) != 0) return -1;
  // Only a single record in the document's own entry counts: cnt 1, idx -1 and db 42 give 42,
  // while idx 1 gives -1 whatever db holds.
  return d.cnt == 1 && d.idx == -1 ? d.db : -1;
}

TEST_F(TtFromBrep, APlainReadingNamesEveryObjectOnceAndKeepsItsPlace) {
  tttest::MakeCube(&src);
  body = Build(&src);
  JsListObj* ents = nullptr;
  ASSERT_EQ(Read(0, &ents), 0);
  struct Seen {
    int cls;
    int obj;
  };
  std::vector<Seen> seen;
  // Appends one item per call, so seen.back() is the record just taken; the tableIdx checks below
  // rely on reading it before the next take.
  auto take = [&](int cls, JsTtEntBase* rec) {
    EXPECT_EQ(rec->mod, JK_TT_UN_MODIFIED);
    seen.push_back({cls, Named(&out, rec)});
  };
  for (int i = 0; i < JkTtCount(out.tbl_shape); ++i) take(kCdClsShape, tttest::At<JsShape>(out.tbl_shape, i));
  for (int i = 0; i < JkTtCount(out.tbl_shell); ++i) {
    JsShell* shl = tttest::At<JsShell>(out.tbl_shell, i);
    take(kCdClsShell, shl);
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) take(kCdClsFace, tttest::At<JsFace>(shl->list_face, f));
  }
  for (int i = 0; i < JkTtCount(out.tbl_loop); ++i) {
    JsLoop* lp = tttest::At<JsLoop>(out.tbl_loop, i);
    take(kCdClsLoop, lp);
    EXPECT_EQ(Rec<JsCdLoop>(seen.back().obj)->tableIdx, i);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) take(kCdClsCoedge, tttest::At<JsPreEdge>(lp->list_uvcv, k));
  }
  for (int i = 0; i < JkTtCount(out.tbl_edge); ++i) {
    take(kCdClsEdge, tttest::At<JsEdge>(out.tbl_edge, i));
    EXPECT_EQ(Rec<JsCdEdge>(seen.back().obj)->tableIdx, i);
  }
  for (int i = 0; i < JkTtCount(out.tbl_vrtx); ++i) {
    take(kCdClsVertex, tttest::At<JsVertex>(out.tbl_vrtx, i));
    EXPECT_EQ(Rec<JsCdVertex>(seen.back().obj)->tableIdx, i);
  }
  for (int g = 0; g < JkTtCount(out.list_geom); ++g) {
    const JsLocGeomDat* rec = tttest::At<JsLocGeomDat>(out.list_geom, g);
    EXPECT_EQ(rec->geom_ent.kind, kCdTtGeomFromObj);
    EXPECT_EQ(rec->cnt, 1);
    JsDbIdx d{};
    ASSERT_EQ(JkListGet(out.list_idxs, rec->db_idx, &d), 0);
    // Curves and surfaces share the one class value kCdTtEntGeom, which is why the class
    // comparison below passes them over.
    seen.push_back({kCdTtEntGeom, d.db});
  }
  // Each object of the body once, by its class, and one index record each.
  std::vector<int> objs;
  for (const Seen& x : seen) {
    objs.push_back(x.obj);
    if (x.cls != kCdTtEntGeom) {
      EXPECT_EQ(OmBinObjClassIdx(bin, x.obj), x.cls);
    }
  }
  std::vector<int> expected = body.shapes;
  for (auto* group : {&body.shells, &body.loops, &body.edges, &body.vertices, &body.geoms})
    expected.insert(expected.end(), group->begin(), group->end());
  for (auto& f : body.faces) expected.insert(expected.end(), f.begin(), f.end());
  for (auto& c : body.coedges) expected.insert(expected.end(), c.begin(), c.end());
  std::sort(objs.begin(), objs.end());
  std::sort(expected.begin(), expected.end());
  // The sorted lists keep duplicates, so an object named twice fails as surely as one left out: 3,
  // 3 does not equal 3, 5.
  EXPECT_EQ(objs, expected);
  EXPECT_EQ(JkTtCount(out.list_idxs), static_cast<int>(expected.size()));
  // The entries: one per object, each naming the position its record has.
  ASSERT_NE(ents, nullptr);
  EXPECT_EQ(ents->count, static_cast<int>(expected.size()));
  for (int i = 0; i < ents->count; ++i) {
    JsTtBrepEnt e{};
    ASSERT_EQ(JkListGet(ents, i, &e), 0);
    EXPECT_EQ(e.unused, -1);
    if (e.cls == kCdClsEdge) {
      // The round trip goes from the entry's position to the table record, through its index
      // record and back to the object the entry names.
      EXPECT_EQ(Named(&out, tttest::At<JsEdge>(out.tbl_edge, e.pos)), e.obj);
      int obj = -1;
      JsTtBrepCtx ctx{&out, ents, 0, 0, 0};
      EXPECT_EQ(CdTtBrepEntIdGet(&ctx, e.pos, &obj), 0);
      EXPECT_EQ(obj, e.obj);
    }
    if (e.cls == kCdClsVertex) {
      EXPECT_EQ(Named(&out, tttest::At<JsVertex>(out.tbl_vrtx, e.pos)), e.obj);
    }
    if (e.cls == kCdClsLoop) {
      EXPECT_EQ(Named(&out, tttest::At<JsLoop>(out.tbl_loop, e.pos)), e.obj);
    }
  }
  // The entry list belongs to the caller once the reading returns.
  JkListDel(&ents);
}

TEST_F(TtFromBrep, ANewTableReplacesTheFormerContents) {
  tttest::MakeCube(&src);
  body = Build(&src);
  tttest::MakeHoledFace(&out);  // freed by the reading
  ASSERT_EQ(Read(1), 0);
  EXPECT_EQ(canon::Table(&out), canon::Table(&src));
}

TEST_F(TtFromBrep, WrongArgumentsAreRefused) {
  tttest::MakeCube(&src);
  body = Build(&src);
  JsObjHandle face{body.faces[0][0], nullptr, 0};
  JsObjHandle brep{body.brep, nullptr, 0};
  // A non-null start value shows that a refused call still sets the pointer to null; it is never
  // used as a list.
  JsListObj* ents = reinterpret_cast<JsListObj*>(&face);
  EXPECT_EQ(CdTtFromBrep(&face, 0, 0, &out, &ents), 1);
  EXPECT_EQ(ents, nullptr);
  EXPECT_EQ(CdTtFromBrep(&brep, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(CdTtFromBrep(nullptr, 0, 0, &out, nullptr), 1);
  EXPECT_EQ(out.tbl_shape, nullptr);
}

// Damages the cube's objects in one way.
struct Damage {
  const char* name;
  void (*apply)(BodyTest* t, const Body& b);
};

// A struct keeps the helpers public, which the lambdas in kDamages need because they are not
// members. Both helpers return a pointer into the live object, so a write through it changes the
// document at once, or null if the handle cannot be updated.
struct TtFromBrepDamaged : TtFromBrep {
  static JsCdLoop* Loop(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdLoop*>(h.obj->record) : nullptr;
  }
  template <class R>
  static R* At(int idx) {
    // The cast is unchecked: R must be the record type of the object at idx.
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<R*>(h.obj->record) : nullptr;
  }
};

// Each entry is applied to a freshly built cube. The self-links would make an unguarded walk run
// forever, and the last entry points a vertex link at a face, an object that exists but has the
// wrong class.
const Damage kDamages[] = {
    {"a coedge names an edge that is gone",
     [](BodyTest*, const Body& b) {
       JsObjHandle e{b.edges[3], nullptr, 0};
       ASSERT_EQ(OmDocObjDel(JgOm, JgOm->activeBin, &e), 0);
     }},
    {"a loop of the brep has no face",
     [](BodyTest* t, const Body& b) {
       JsCdLoop r{};
       // With these four links at -1 the new loop names no face, and only the CdBrepAddObj call
       // below ties it to the brep.
       r.face = r.nextOuter = r.firstInner = r.pedgeGrp = -1;
       JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdLoopClass, kCdLoopRevision));
       int idx = -1;
       ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
       (void)t;
       JsObjHandle bh{b.brep, nullptr, 0}, lh{idx, nullptr, 0};
       ASSERT_EQ(CdBrepAddObj(&bh, &lh), 0);
     }},
    {"a shell chain comes back to its shell",
     [](BodyTest*, const Body& b) { TtFromBrepDamaged::At<JsCdShell>(b.shells[0])->nextShell = b.shells[0]; }},
    {"a loop tree comes back to its loop",
     [](BodyTest*, const Body& b) { TtFromBrepDamaged::Loop(b.loops[2])->firstInner = b.loops[2]; }},
    {"a coedge names another loop",
     [](BodyTest*, const Body& b) { TtFromBrepDamaged::At<JsCdPedge>(b.coedges[1][2])->loop = b.loops[4]; }},
    {"a loop names another face",
     [](BodyTest*, const Body& b) { TtFromBrepDamaged::Loop(b.loops[1])->face = b.faces[0][5]; }},
    {"a face has no surface",
     [](BodyTest*, const Body& b) { TtFromBrepDamaged::At<JsCdFace>(b.faces[0][3])->idx_geom = -1; }},
    {"an edge names a vertex that is gone",
     [](BodyTest*, const Body& b) { TtFromBrepDamaged::At<JsCdEdge>(b.edges[5])->vertex[1] = b.faces[0][0]; }},
};

TEST_F(TtFromBrepDamaged, ADamagedBodyGivesItsStatusAndNoTable) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    JkTopTabDel(&src);
    JkTopTabDel(&out);
    tttest::MakeCube(&src);
    body = Build(&src);
    tttest::MakeHoledFace(&out);
    const std::string before = canon::Table(&out);
    d.apply(this, body);
    JkErrTestClear();
    // The count is taken after the damage, which may allocate objects itself, so that only the
    // reading's own blocks can change it.
    const long live = JkMemTestLiveBlocks();
    JsListObj* ents = nullptr;
    EXPECT_EQ(Read(1, &ents), kCdTtFromBrepDamaged);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    EXPECT_EQ(ents, nullptr);
    EXPECT_EQ(canon::Table(&out), before);
    EXPECT_EQ(JkErrTestCount(), 1);
  }
}

// Every allocation of a reading failing in turn, through the core's hook and
// then through operator new: each failing run answers 1 with the former
// table and nothing allocated left; a run that answers 0 (the run that gets
// through, or one past a failure a step makes up for) reads the whole cube.
TEST_F(TtFromBrep, EachAllocationFailureLeavesTheFormerTable) {
  tttest::MakeCube(&src);
  body = Build(&src);
  tttest::MakeHoledFace(&out);
  const std::string before = canon::Table(&out);
  for (int modified : {0, 1}) {
    JsObjHandle h{body.brep, nullptr, 0};
    JsApplTopTable whole{};
    ASSERT_EQ(CdTtFromBrep(&h, modified, 0, &whole, nullptr), 0);
    const std::string full = canon::Table(&whole);
    JkTopTabDel(&whole);
    // A plain reading leaves the geometry in the objects, so only the modified one is compared
    // with the source text.
    if (modified) {
      EXPECT_EQ(full, canon::Table(&src));
    }
    // The run lambda leaves its status here for the failure check, which must see 1 and not the
    // status of a damaged body.
    int rc = -1;
    // Each attempt starts from a fresh copy of the holed face, so what a failed run leaves can be
    // compared with before.
    tttest::FailWalkOk(
        modified ? "modified" : "plain", [&](JsApplTopTable* tt) { return JkTopTabCpy(&out, tt); },
        [&](JsApplTopTable* tt, int) { return rc = CdTtFromBrep(&h, modified, 0, tt, nullptr); },
        [&](JsApplTopTable* tt, int copied) {
          EXPECT_EQ(copied, 0);
          EXPECT_EQ(rc, 1);
          EXPECT_EQ(canon::Table(tt), before);
        },
        [&](JsApplTopTable* tt, int) { EXPECT_EQ(canon::Table(tt), full); });
  }
}

}  // namespace
