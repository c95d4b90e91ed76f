// Writing a topology table back into a brep's objects: the round trip
// through a saved bin, the table left in step, an edit written back
// incrementally, the fatal-error gate, the recursion guard and the
// allocation failures.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BackupTarget.h"
#include "BodyFixture.h"
#include "DbLogged.h"
#include "table/TableHooks.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "table/TtAttr.h"
#include "edit/EdgSplit.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmFile.h"
#include "om/OmLbl.h"
#include "om/OmUndo.h"
#include "ttcheck/FatalErrChk.h"
#include "display/CdBrepVboKey.h"
#include "part/CdFaceFacet.h"
#include "tess/CdTriVtx2.h"
#include "part/CdFaceSlots.h"
#include "part/CdTtDbItem.h"
#include "part/CdTtFromBrep.h"
#include "part/CdTtToBrep.h"
#include "table/ChkCollect.h"
#include "table/FailWalk.h"
#include "table/TopTabCpy.h"
#include "ttcheck/TtChkDriver.h"

using body_test::BodyTest;
using body_test::Case;
using body_test::CheckCodes;
using body_test::kBodies;
namespace canon = body_test::canon;

namespace {

// What the doubles of the services a face write needs saw.
int gInner = -1;  // the status of a conversion called from inside one
JsApplTopTable* gInnerTable = nullptr;
int gInnerBrep = -1;

// A conversion asked for from inside one: tried from the edges' label
// message, which every write-back sends, before the edge's own handler.
JfOmMethodFn gEdgeLabel = nullptr;
int EdgeLabelInner(JsObjHandle* h, JsObjMsg* m) {
  if (gInnerTable) {
    JsObjHandle b{gInnerBrep, nullptr, 0};
    gInner = CdTtToBrep(gInnerTable, &b);
  }
  return gEdgeLabel ? gEdgeLabel(h, m) : 0;
}

// Every record of the table ADDED, the faces with their geometry new.
void NewBody(JsApplTopTable* tt) {
  tttest::SetAllMod(tt, JK_TT_ADDED);
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = tttest::At<JsShell>(tt->tbl_shell, s);
    for (int f = 0; f < JkTtCount(shl->list_face); ++f)
      JkFaceSetMod(tttest::At<JsFace>(shl->list_face, f), JK_TT_ADDED);
  }
}

// Marks shell sh of tt DELETED with everything on it: its faces, the loops
// of those faces with their pre-edges, the pre-edges' edges and their
// vertices (the shell shares none with another).
void DeleteShellWhole(JsApplTopTable* tt, int sh) {
  JsShell* shl = tttest::At<JsShell>(tt->tbl_shell, sh);
  for (int f = 0; f < JkTtCount(shl->list_face); ++f)
    JkFaceSetMod(tttest::At<JsFace>(shl->list_face, f), JK_TT_DELETED);
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = tttest::At<JsLoop>(tt->tbl_loop, l);
    if (lp->face_indx.a != sh) continue;
    lp->mod = JK_TT_DELETED;
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      JsPreEdge* pe = tttest::At<JsPreEdge>(lp->list_uvcv, k);
      pe->mod = JK_TT_DELETED;
      JsEdge* e = tttest::At<JsEdge>(tt->tbl_edge, pe->edg_indx);
      e->mod = JK_TT_DELETED;
      for (int v : e->vertices) tttest::At<JsVertex>(tt->tbl_vrtx, v)->mod = JK_TT_DELETED;
    }
  }
  shl->mod = JK_TT_DELETED;
}

class TtWriteBack : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    savedFace = JgCdFaceTtCalls;
    // A written face gets a per-vertex record, which the saved bin holds.
    CdTriVtx2ClassSetup();
    savedNrb = JkDbInqNrb;
    savedPtn = JgCdPtnIndex;
    JkDbInqNrb = CdTtDbInqNrb;
    JgCdPtnIndex = 0;  // the fatal-error gate is its own test's
    gInner = -1;
    gInnerTable = nullptr;
    target.emplace();
  }
  void TearDown() override {
    target.reset();
    gInnerTable = nullptr;
    JgCdPtnIndex = savedPtn;
    JkDbInqNrb = savedNrb;
    JgCdFaceTtCalls = savedFace;
    JkTopTabDel(&src);
    JkTopTabDel(&back);
    if (loaded) {
      doc->activeBin = bin;
      OmBinClose(&loaded);
    }
    BodyTest::TearDown();
  }
  int NewBrep() {
    int b = -1;
    EXPECT_EQ(CdBrepCreate2(-1, &b), 0);
    return b;
  }
  int Write(JsApplTopTable* tt, int brep) {
    JsObjHandle b{brep, nullptr, 0};
    return CdTtToBrep(tt, &b);
  }
  // The live objects of the active bin, by index, and how often each was
  // marked changed.
  std::vector<std::pair<int, int>> Objects() {
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i < 5000; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmBinObjClassIdx(doc->activeBin, i) != kOmNoClass && OmUpdHandle(&h) == 0)
        out.push_back({i, h.obj->modCount});
    }
    return out;
  }
  JsCdFaceTtCalls savedFace{};
  int (*savedNrb)(int, int, JsGeomEnt*) = nullptr;
  int savedPtn = 0;
  JsApplTopTable src{}, back{};
  JsObjBin* loaded = nullptr;
  std::optional<BackupTarget> target;  // the part the write-back's backups batch for
};

// A table written into a new brep, the bin saved and loaded again, the
// brep read back: the same table up to the order of its entities, with the
// same findings of the full check.
TEST_F(TtWriteBack, EachTableComesBackFromASavedBin) {
  for (const Case& c : kBodies) {
    SCOPED_TRACE(c.name);
    JkTopTabDel(&src);
    JkTopTabDel(&back);
    c.make(&src);
    const std::string want = canon::Table(&src);
    const std::vector<int> codes = CheckCodes(&src);
    const int brep = NewBrep();
    ASSERT_EQ(Write(&src, brep), 0);
    void* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
    std::strcpy(bin->name, (std::string("saved ") + c.name).c_str());
    if (loaded) {
      doc->activeBin = bin;
      OmBinClose(&loaded);
    }
    ASSERT_EQ(OmBinLoadMem(bytes, size, c.name, &loaded), 0);
    JkMemFree(&bytes);
    doc->activeBin = loaded;
    JsObjHandle b{brep, nullptr, 0};
    ASSERT_EQ(CdTtFromBrep(&b, 1, 0, &back, nullptr), 0);
    EXPECT_EQ(canon::Table(&back), want);
    EXPECT_EQ(CheckCodes(&back), codes);
    doc->activeBin = bin;
  }
}

TEST_F(TtWriteBack, AWrittenTableIsInStepAndASecondWriteChangesNothing) {
  tttest::MakeCube(&src);
  NewBody(&src);
  const int brep = NewBrep();
  // The brep's buffer sets go when its faces' geometry is new.
  char key[Halvern::Tarvo::Db::kBrepVboKeyBytes];
  Halvern::Tarvo::Db::BrepVboKey(brep, key);
  ASSERT_EQ(diVBOBrepEdge_Create(key), 0);
  ASSERT_EQ(Write(&src, brep), 0);
  DiVboInfo edges{};
  ASSERT_EQ(DiTestVboInfo("BrepEdge", key, 0, &edges), 0);
  EXPECT_EQ(edges.exists, 0);
  // Every record names its object now and is UN_MODIFIED.
  auto named = [&](const JsTtEntBase* r, int cls) {
    EXPECT_EQ(r->mod, JK_TT_UN_MODIFIED);
    JsDbIdx d{};
    ASSERT_EQ(JkListGet(src.list_idxs, r->db_idx, &d), 0);
    EXPECT_EQ(d.cnt, 1);
    EXPECT_EQ(d.idx, -1);
    EXPECT_EQ(OmBinObjClassIdx(bin, d.db), cls);
  };
  named(tttest::At<JsShape>(src.tbl_shape, 0), kCdClsShape);
  JsShell* shl = tttest::At<JsShell>(src.tbl_shell, 0);
  named(shl, kCdClsShell);
  for (int f = 0; f < 6; ++f) named(tttest::At<JsFace>(shl->list_face, f), kCdClsFace);
  for (int l = 0; l < 6; ++l) {
    JsLoop* lp = tttest::At<JsLoop>(src.tbl_loop, l);
    named(lp, kCdClsLoop);
    for (int k = 0; k < 4; ++k) named(tttest::At<JsPreEdge>(lp->list_uvcv, k), kCdClsCoedge);
  }
  for (int e = 0; e < 12; ++e) named(tttest::At<JsEdge>(src.tbl_edge, e), kCdClsEdge);
  for (int v = 0; v < 8; ++v) named(tttest::At<JsVertex>(src.tbl_vrtx, v), kCdClsVertex);
  const auto before = Objects();
  ASSERT_EQ(Write(&src, brep), 0);
  EXPECT_EQ(Objects(), before);
}

// Splitting one edge of a written cube's table and writing it back: the
// objects of the split edge, its pre-images and loops and of the vertex
// and edge the split made are written or made; every other object keeps
// its index and is not marked changed.
TEST_F(TtWriteBack, AnEditedTableChangesOnlyTheObjectsOfWhatChanged) {
  tttest::MakeCube(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  const auto before = Objects();
  auto objectOf = [&](const JsTtEntBase* r) {
    JsDbIdx d{};
    EXPECT_EQ(JkListGet(src.list_idxs, r->db_idx, &d), 0);
    return d.db;
  };
  const int edge = 0;
  const int edgeObj = objectOf(tttest::At<JsEdge>(src.tbl_edge, edge));
  const double t = 0.5;
  int newEdge = -1, vtx = -1;
  ASSERT_EQ(JkEdgSpltAtT(&src, edge, &t, &newEdge, &vtx), 0);
  // What the split changed, by the objects they have (new ones have none).
  std::vector<int> changed;
  auto note = [&](const JsTtEntBase* r) {
    if (r->mod != JK_TT_UN_MODIFIED && r->db_idx >= 0) changed.push_back(objectOf(r));
  };
  for (int e = 0; e < JkTtCount(src.tbl_edge); ++e) note(tttest::At<JsEdge>(src.tbl_edge, e));
  for (int v = 0; v < JkTtCount(src.tbl_vrtx); ++v) note(tttest::At<JsVertex>(src.tbl_vrtx, v));
  // A changed edge's coedge list and a changed vertex's edge list change
  // with it.
  for (size_t k = 0, n = changed.size(); k < n; ++k) {
    const int cls = OmBinObjClassIdx(bin, changed[k]);
    if (cls == kCdClsEdge) changed.push_back(Rec<JsCdEdge>(changed[k])->pedgeList);
    if (cls == kCdClsVertex) changed.push_back(Rec<JsCdVertex>(changed[k])->edgeList);
  }
  for (int l = 0; l < JkTtCount(src.tbl_loop); ++l) {
    JsLoop* lp = tttest::At<JsLoop>(src.tbl_loop, l);
    note(lp);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) note(tttest::At<JsPreEdge>(lp->list_uvcv, k));
  }
  EXPECT_NE(std::find(changed.begin(), changed.end(), edgeObj), changed.end());
  changed.push_back(brep);  // it takes the new members and numbers the new edge
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  const std::string want = canon::Table(&src);
  ASSERT_EQ(Write(&src, brep), 0);
  const auto after = Objects();
  // No object went; the new ones are the split's: an edge, a vertex, two
  // coedges and their curves, the curve of the new edge.
  size_t kept = 0;
  for (const auto& [idx, mods] : before) {
    auto it = std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.first == idx; });
    ASSERT_NE(it, after.end()) << "object " << idx << " went";
    const bool wasChanged = std::find(changed.begin(), changed.end(), idx) != changed.end();
    if (!wasChanged) {
      EXPECT_EQ(it->second, mods) << "object " << idx << " was marked changed";
      ++kept;
    }
  }
  EXPECT_EQ(kept, before.size() - changed.size());
  EXPECT_GT(after.size(), before.size());
  JsObjHandle b{brep, nullptr, 0};
  ASSERT_EQ(CdTtFromBrep(&b, 1, 0, &back, nullptr), 0);
  EXPECT_EQ(canon::Table(&back), want);
}

// A shell whose layer or display changes hands them to all its faces and
// their edges, also to the faces the write-back did not touch; a shell whose
// layer stays sends nothing.
TEST_F(TtWriteBack, AShellsNewLayerAndModeReachItsFacesAndEdges) {
  tttest::MakeCube(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  JsShell* shl = tttest::At<JsShell>(src.tbl_shell, 0);
  JsDbIdx d{};
  ASSERT_EQ(JkListGet(src.list_idxs, shl->db_idx, &d), 0);
  const int shellObj = d.db;
  auto faceObj = [&](int f) {
    JsDbIdx fd{};
    EXPECT_EQ(JkListGet(src.list_idxs, tttest::At<JsFace>(shl->list_face, f)->db_idx, &fd), 0);
    return fd.db;
  };
  auto edgeObj = [&](int e) {
    JsDbIdx ed{};
    EXPECT_EQ(JkListGet(src.list_idxs, tttest::At<JsEdge>(src.tbl_edge, e)->db_idx, &ed), 0);
    return ed.db;
  };
  shl->layer = 7;
  shl->is_blanked = 1;
  shl->mod = JK_TT_MODIFIED;
  ASSERT_EQ(Write(&src, brep), 0);
  EXPECT_EQ(Rec<JsCdShell>(shellObj)->layer, 7);
  EXPECT_EQ(Rec<JsCdShell>(shellObj)->mode, kCdShellModeBlanked);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(Rec<JsCdFace>(faceObj(f))->layer, 7);
    EXPECT_EQ(static_cast<uint8_t>(Rec<JsCdFace>(faceObj(f))->mode), kCdShellModeBlanked);
  }
  for (int e = 0; e < 12; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(Rec<JsCdEdge>(edgeObj(e))->layer, 7);
    EXPECT_EQ(Rec<JsCdEdge>(edgeObj(e))->wire.last, kCdShellModeBlanked);
  }
  // The shell's box alone changes: its faces are not marked.
  const auto before = Objects();
  shl->box[0] -= 1.0;
  shl->mod = JK_TT_MODIFIED;
  ASSERT_EQ(Write(&src, brep), 0);
  const auto after = Objects();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < before.size(); ++k) {
    if (before[k].first != shellObj) {
      EXPECT_EQ(after[k], before[k]) << "object " << before[k].first;
    }
  }
}

// A void taken out of a box: its shell's object goes through the shell step
// (its index record unused and naming no object), its faces' objects with
// it; the shells that stay keep their objects. A shell's name attribute
// (owner 22) is carried to its object and taken off the table.
TEST_F(TtWriteBack, ADeletedShellsObjectGoesAndShellNamesLeaveTheTable) {
  kBodies[2].make(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  auto objectOf = [&](const JsTtEntBase* r) {
    JsDbIdx d{};
    EXPECT_EQ(JkListGet(src.list_idxs, r->db_idx, &d), 0);
    return d;
  };
  JsShell* outer = tttest::At<JsShell>(src.tbl_shell, 0);
  JsShell* keptVoid = tttest::At<JsShell>(src.tbl_shell, 1);
  JsShell* gone = tttest::At<JsShell>(src.tbl_shell, 2);
  const int goneObj = objectOf(gone).db;
  const int keptObjs[2] = {objectOf(outer).db, objectOf(keptVoid).db};
  std::vector<int> goneFaces;
  for (int f = 0; f < JkTtCount(gone->list_face); ++f)
    goneFaces.push_back(objectOf(tttest::At<JsFace>(gone->list_face, f)).db);
  DeleteShellWhole(&src, 2);
  keptVoid->shl_nxt = -1;
  keptVoid->mod = JK_TT_MODIFIED;
  void* words[2] = {nullptr, nullptr};
  ASSERT_EQ(TtBaseAddAttr(outer, JkTtAttrBlob(1, "Outer", words, 22, 1)), 0);
  ASSERT_EQ(Write(&src, brep), 0);
  // (The shell's name attribute may take a freed index.)
  EXPECT_NE(OmBinObjClassIdx(bin, goneObj), kCdClsShell);
  for (int f : goneFaces) EXPECT_NE(OmBinObjClassIdx(bin, f), kCdClsFace) << f;
  for (int k : keptObjs) EXPECT_EQ(OmBinObjClassIdx(bin, k), kCdClsShell) << k;
  const JsDbIdx d = objectOf(gone);
  EXPECT_EQ(d.cnt, 0);
  EXPECT_EQ(d.db, -1);
  EXPECT_EQ(Rec<JsCdShell>(keptObjs[1])->nextSibling, -1);
  EXPECT_EQ(TtBaseGetAttr(outer, 22, 0), nullptr);
}

// The second of two boxes in two shapes taken out: its shell goes through
// the shell step and its shape after it; the first box keeps every object.
TEST_F(TtWriteBack, ADeletedShapeGoesAfterItsShell) {
  kBodies[4].make(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  ASSERT_EQ(JkTtCount(src.tbl_shape), 2);
  auto objectOf = [&](const JsTtEntBase* r) {
    JsDbIdx d{};
    EXPECT_EQ(JkListGet(src.list_idxs, r->db_idx, &d), 0);
    return d.db;
  };
  JsShape* gone = tttest::At<JsShape>(src.tbl_shape, 1);
  const int sh = gone->shl_indx;
  JsShell* shl = tttest::At<JsShell>(src.tbl_shell, sh);
  const int shapeObj = objectOf(gone), shellObj = objectOf(shl);
  const int keptShape = objectOf(tttest::At<JsShape>(src.tbl_shape, 0));
  const int keptShell = objectOf(tttest::At<JsShell>(src.tbl_shell, tttest::At<JsShape>(src.tbl_shape, 0)->shl_indx));
  DeleteShellWhole(&src, sh);
  gone->mod = JK_TT_DELETED;
  ASSERT_EQ(Write(&src, brep), 0);
  EXPECT_NE(OmBinObjClassIdx(bin, shellObj), kCdClsShell);
  EXPECT_NE(OmBinObjClassIdx(bin, shapeObj), kCdClsShape);
  EXPECT_EQ(OmBinObjClassIdx(bin, keptShell), kCdClsShell);
  EXPECT_EQ(OmBinObjClassIdx(bin, keptShape), kCdClsShape);
  JsObjHandle b{brep, nullptr, 0};
  ASSERT_EQ(CdTtFromBrep(&b, 1, 0, &back, nullptr), 0);
  EXPECT_EQ(JkTtCount(back.tbl_shape), 1);
  EXPECT_EQ(JkTtCount(back.tbl_shell), 1);
  EXPECT_EQ(JkTtCount(back.tbl_edge), 12);
}

// With the edge relabel switched on, splitting an open edge of a sheet
// marks the edges of its loop that the split did not change (each has one
// pre-image); no other edge is marked.
TEST_F(TtWriteBack, TheWriteBackMarksTheEdgesWhoseLabelsAreToBeMadeAgain) {
  ASSERT_EQ(JkConfigTestSet("Jk.EdgeRelabel", "yes"), 0);
  kBodies[1].make(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  const double t = 0.5;
  int newEdge = -1, vtx = -1;
  ASSERT_EQ(JkEdgSpltAtT(&src, 0, &t, &newEdge, &vtx), 0);
  JsXRef2 img{};
  ASSERT_EQ(JkListGet(tttest::At<JsEdge>(src.tbl_edge, 0)->list_img, 0, &img), 0);
  std::vector<int> want;
  JsLoop* lp = tttest::At<JsLoop>(src.tbl_loop, img.a);
  for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
    const int e = tttest::At<JsPreEdge>(lp->list_uvcv, k)->edg_indx;
    if (tttest::At<JsEdge>(src.tbl_edge, e)->mod == JK_TT_UN_MODIFIED) want.push_back(e);
  }
  ASSERT_EQ(want.size(), 3u);
  ASSERT_EQ(Write(&src, brep), 0);
  JkConfigTestSet("Jk.EdgeRelabel", nullptr);
  for (int e = 0; e < JkTtCount(src.tbl_edge); ++e) {
    const bool marked = std::find(want.begin(), want.end(), e) != want.end();
    EXPECT_EQ(tttest::At<JsEdge>(src.tbl_edge, e)->relabel, marked ? 1 : 0) << e;
  }
}

// The edges of a written body have their labels, made from their faces.
TEST_F(TtWriteBack, EveryEdgeOfAWrittenBodyIsLabelled) {
  tttest::MakeCube(&src);
  NewBody(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  std::vector<int> edges;
  for (int e = 0; e < 12; ++e) {
    JsDbIdx d{};
    ASSERT_EQ(JkListGet(src.list_idxs, tttest::At<JsEdge>(src.tbl_edge, e)->db_idx, &d), 0);
    edges.push_back(d.db);
    JsObjHandle h{d.db, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(OmLblExists(&h), 1) << e;
  }
  const int32_t conv[1] = {brep};
  EXPECT_EQ(CdTtToBrepMsg(conv), 0);
  EXPECT_EQ(CdTtToBrepMsg(nullptr), 1);
  const int32_t notBrep[1] = {edges[0]};
  EXPECT_EQ(CdTtToBrepMsg(notBrep), 1);
}

// The boxes of a placed shell tree: moved by a translation, made again from
// the geometry for any other placement, untouched for the identity.
TEST(TtXformShell, BoxesFollowThePlacement) {
  tttest::Table t;
  tttest::MakeCube(t.get());
  JsShell* shl = tttest::At<JsShell>(t->tbl_shell, 0);
  double box[6];
  std::memcpy(box, shl->box, sizeof box);
  JsMat3 m = JgIdentMat3;
  EXPECT_EQ(CdTtXformShell(t.get(), 0, &m), 0);
  EXPECT_EQ(shl->mod, JK_TT_UN_MODIFIED);
  m.ident = 0;
  m.m[0][3] = 1.0;
  m.m[1][3] = 2.0;
  m.m[2][3] = 3.0;
  ASSERT_EQ(CdTtXformShell(t.get(), 0, &m), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(shl->box[k], box[k] + m.m[k / 2][3]) << k;
  EXPECT_EQ(shl->mod, JK_TT_MODIFIED);
  // A quarter turn about z: the boxes come from the geometry, which stays
  // where it was.
  JsMat3 turn = JgIdentMat3;
  turn.ident = 0;
  turn.m[0][0] = 0.0;
  turn.m[0][1] = -1.0;
  turn.m[1][0] = 1.0;
  turn.m[1][1] = 0.0;
  ASSERT_EQ(CdTtXformShell(t.get(), 0, &turn), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(shl->box[k], box[k]) << k;
  EXPECT_EQ(CdTtXformShell(nullptr, 0, &m), 1);
  EXPECT_EQ(CdTtXformShell(t.get(), 0, nullptr), 1);
}

TEST_F(TtWriteBack, AFatalErrorIsRefusedBeforeAnythingChanges) {
  tttest::MakeCube(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  // A pre-edge naming an edge the table does not have.
  JsPreEdge* pe = tttest::At<JsPreEdge>(tttest::At<JsLoop>(src.tbl_loop, 2)->list_uvcv, 1);
  pe->edg_indx = 999;
  pe->mod = JK_TT_MODIFIED;
  JgCdPtnIndex = -1;
  const tttest::FtrVersion version(2300);  // the check runs from 1910 on
  const int heal = JgCdFixFatalTtErr;
  JgCdFixFatalTtErr = 0;
  const auto before = Objects();
  EXPECT_EQ(Write(&src, brep), 1);
  JgCdFixFatalTtErr = heal;
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(pe->edg_indx, 999);
  EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
}

// Without the check, the same fault fails the write of the coedge: the
// objects written before it are rolled back.
TEST_F(TtWriteBack, ACoedgeNamingNoEdgeFailsAndRollsTheDocumentBack) {
  tttest::MakeCube(&src);
  const int brep = NewBrep();
  ASSERT_EQ(Write(&src, brep), 0);
  for (int v = 0; v < JkTtCount(src.tbl_vrtx); ++v) tttest::At<JsVertex>(src.tbl_vrtx, v)->mod = JK_TT_MODIFIED;
  JsPreEdge* pe = tttest::At<JsPreEdge>(tttest::At<JsLoop>(src.tbl_loop, 2)->list_uvcv, 1);
  pe->edg_indx = 999;
  pe->mod = JK_TT_MODIFIED;
  const auto before = Objects();
  JkErrTestClear();
  EXPECT_EQ(Write(&src, brep), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTableEntry), 1);
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(tttest::At<JsVertex>(src.tbl_vrtx, 0)->mod, JK_TT_MODIFIED);
}

TEST_F(TtWriteBack, ACallFromInsideAConversionIsRefused) {
  tttest::MakeCube(&src);
  NewBody(&src);  // new faces: the vertex buffers go
  JsApplTopTable other{};
  tttest::MakeHoledFace(&other);
  gInnerTable = &other;
  gInnerBrep = NewBrep();
  const int brep = NewBrep();
  ASSERT_EQ(OmMethodGet(kCdClsEdge, kOmMethodLblMake, &gEdgeLabel), 0);
  OmMethodSet(kCdClsEdge, kOmMethodLblMake, EdgeLabelInner);
  EXPECT_EQ(Write(&src, brep), 0);
  OmMethodSet(kCdClsEdge, kOmMethodLblMake, gEdgeLabel);
  EXPECT_EQ(gInner, kCdTtToBrepBusy);
  gInnerTable = nullptr;
  EXPECT_EQ(tttest::At<JsShape>(other.tbl_shape, 0)->db_idx, -1);
  JkTopTabDel(&other);
  // The guard is down again afterwards.
  tttest::MakeHoledFace(&other);
  EXPECT_EQ(Write(&other, NewBrep()), 0);
  JkTopTabDel(&other);
}

TEST_F(TtWriteBack, WrongArgumentsAreRefused) {
  tttest::MakeCube(&src);
  const int brep = NewBrep();
  JsObjHandle b{brep, nullptr, 0};
  EXPECT_EQ(CdTtToBrep(nullptr, &b), 1);
  EXPECT_EQ(CdTtToBrep(&src, nullptr), 1);
  const int loop = []() {
    int l = -1;
    EXPECT_EQ(CdLoopCreate(&l), 0);
    return l;
  }();
  const auto before = Objects();
  JsObjHandle notBrep{loop, nullptr, 0};
  EXPECT_EQ(CdTtToBrep(&src, &notBrep), 1);
  EXPECT_EQ(Objects(), before);
}

// Every allocation of writing the cube into a new brep failing in turn:
// each failing run answers 1 with the document and the table as they were.
TEST_F(TtWriteBack, EachAllocationFailureLeavesTheDocumentAndTheTable) {
  tttest::MakeCube(&src);
  const int brep = NewBrep();
  const auto before = Objects();
  const std::string want = canon::Table(&src);
  int rc = -1;
  tttest::FailWalkOk(
      "cube", [&](JsApplTopTable* tt) { return JkTopTabCpy(&src, tt); },
      [&](JsApplTopTable* tt, int) { return rc = Write(tt, brep); },
      [&](JsApplTopTable* tt, int copied) {
        EXPECT_EQ(copied, 0);
        EXPECT_EQ(rc, 1);
        EXPECT_EQ(Objects(), before);
        EXPECT_EQ(canon::Table(tt), want);
        EXPECT_EQ(JkTtCount(tt->list_idxs), JkTtCount(src.list_idxs));
      },
      [&](JsApplTopTable* tt, int) {
        // Undone again for the next run: the brep is empty as before.
        EXPECT_EQ(canon::Table(tt), want);
        OmXnUndoTo(0);
      },
      1, true);
}

}  // namespace
