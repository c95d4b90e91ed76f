// Adding to a part's history and moving objects between its groups:
// features, entities, explicit objects, the roll-back, clearing the
// history, the name fix-up and the sketches' tag deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "PartHistFixture.h"
#include "access/CdTargName.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkTime.h"
#include "disp/DispVbo.h"
#include "feature/CdLblWords.h"
#include "feature/LblMgr.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmGlobals.h"
#include "core/JkMem.h"
#include "part/CdTtClear.h"
#include "SharedTable.h"
#include "table/TopTabLife.h"

namespace {

using namespace part_hist_test;

// Kept at file scope because the hook's signature carries no context argument, so TagDel has no
// other way to hand its arguments to the running test.
struct Calls {
  std::vector<std::vector<int>> sketchTags;  // (sketch, tags1, tags2) of each deletion
} gCalls;

// Stands in for the sketch tag deletion: it deletes nothing, notes the sketch's index with the two
// tags in call order, and returns 0 so that CdPartDelTag goes on as after a success.
int TagDel(JsObjHandle* sketch, int t1, int t2) {
  gCalls.sketchTags.push_back({sketch->idx, t1, t2});
  return 0;
}

// Puts the recording hook in place for each test and restores the process-wide state the tests
// change: the backup option, the vertex buffers and the test clock.
class PartHistAdd : public PartHistOnFull {
 protected:
  void SetUp() override {
    PartHistOnFull::SetUp();
    // Emptied per test, since the recorder outlives the fixture and would still hold an earlier
    // test's deletions.
    gCalls = Calls{};
    JgCdPartHistCalls.sketchTagDel = TagDel;
    savedBackup = JgOmAutoBackupOption;
  }
  void TearDown() override {
    JgOmAutoBackupOption = savedBackup;
    // The buffer manager is reached through a static call, so buffers inserted by one test would
    // still be found by the next.
    YsDi::Module::bufMan().clear();
    JkTimeTestSet(0);
    PartHistOnFull::TearDown();
  }
  signed char savedBackup = 0;
};

TEST_F(PartHistAdd, AFeatureGoesToTheStatesFeatureGroupAndThePartIsStamped) {
  JgOmAutoBackupOption = 0;
  JkTimeTestSet(5000);
  // The mark starts later than the clock (6000 against 5000). Adding the feature must pull it back
  // to just before the modification time: 5000 - 1 = 4999.
  Rec(f.part)->timeMark2 = 6000;
  const int changes = Rec(f.part)->nChanges;
  // Cleared first, so the 1 expected below can only come from the call.
  bin->modified = 0;
  const int ftr = AddObj();
  ASSERT_EQ(CdPartAddFtr(&p, ftr), 0);
  EXPECT_EQ(Members(Rec(f.state0)->idxHistFtrs), std::vector<int>{ftr});
  EXPECT_EQ(ObjRec(ftr)->lock, 1);
  EXPECT_EQ(Rec(f.part)->timeModified, 5000);
  EXPECT_EQ(Rec(f.part)->timeMark2, 4999);
  EXPECT_EQ(Rec(f.part)->nChanges, changes + 1);
  EXPECT_EQ(bin->modified, 1);
}

// All three features have the same kind, so the kind cannot decide the group; the string given to
// AddFtr does. With the option at 0, as in the test above, the state's feature group is used
// instead.
TEST_F(PartHistAdd, WithAutomaticBackupAHoleGoesToTheExplicitGroupAnotherToGeometry) {
  JgOmAutoBackupOption = 1;
  JkErrTestClear();
  const int hole = AddFtr(kCdFtrKindPlain, "FtHoleMain"), other = AddFtr(kCdFtrKindPlain, "FtExtrude");
  const int untold = AddFtr(kCdFtrKindPlain, "");
  ASSERT_EQ(CdPartAddFtr(&p, hole), 0);
  ASSERT_EQ(CdPartAddFtr(&p, other), 0);
  ASSERT_EQ(CdPartAddFtr(&p, untold), 0);
  EXPECT_EQ(Members(Rec(f.part)->idxExplicit), std::vector<int>{hole});
  EXPECT_EQ(Members(Rec(f.part)->idxGeom), (std::vector<int>{other, untold})) << "a feature that cannot tell";
}

TEST_F(PartHistAdd, AnEntityJoinsTheHistoryObjectsWithItsFeatureAndTheBoxIsInvalid) {
  const int saved = JgFtrIndex;
  JgFtrIndex = 77;
  // A valid extent from 0 to 1. Adding the entity must turn it into 1e20 and -1e20, a minimum
  // above its maximum, so the old extent cannot be taken for current.
  Rec(f.state0)->box[0] = 0.0;
  Rec(f.state0)->box[1] = 1.0;
  const int ent = AddObj();
  JsObjHandle e = H(ent);
  // The group buffers of the history objects (headed by the new entity) and
  // of another group.
  const char* docName = OmNameGet(JgOm->bins[0]);
  auto& man = YsDi::Module::bufMan();
  // Buffers are keyed by document name and object index. The entity becomes the head of the
  // history objects, so its index is the key to be erased; the second buffer, under ent + 1000,
  // shows that the rest of the document's buffers stay.
  ASSERT_EQ(man.insert(docName, ent, new YsDi::VertexBuffer(ent, 11)), 0);
  ASSERT_EQ(man.insert(docName, ent + 1000, new YsDi::VertexBuffer(ent + 1000, 11)), 0);
  // The last argument, 3, must arrive as the entity's lock; the feature comes from the global
  // JgFtrIndex, not from an argument.
  ASSERT_EQ(CdPartAddEnt(&p, &e, nullptr, 0, 0, 0, 3), 0);
  JgFtrIndex = saved;
  EXPECT_EQ(Members(Rec(f.state0)->idxHistObjs), std::vector<int>{ent});
  EXPECT_EQ(ObjRec(ent)->parent, f.part);
  EXPECT_EQ(ObjRec(ent)->ftr, 77);
  EXPECT_EQ(ObjRec(ent)->lock, 3);
  EXPECT_EQ(Rec(f.state0)->box[0], 1e20);
  EXPECT_EQ(Rec(f.state0)->box[1], -1e20);
  EXPECT_EQ(man.find(docName, ent), nullptr) << "the history objects' buffer is erased";
  EXPECT_NE(man.find(docName, ent + 1000), nullptr);
}

TEST_F(PartHistAdd, AMadeLabelIsTheGeometryLabelOfTheCurrentFeature) {
  const int saved = JgFtrIndex;
  JgFtrIndex = -1;
  const int ent = AddObj();
  JsObjHandle e = H(ent);
  // The 4 passed here must come back as the third word of the label.
  ASSERT_EQ(CdPartAddEnt(&p, &e, nullptr, 4, 0, 1, 1), 0);
  JgFtrIndex = saved;
  // The label is checked for null before five words are read from it.
  const int* l = OmLblPtr(&e);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(std::vector<int>(l, l + 5), (std::vector<int>{kLblGeom, kLblNone, 4, kLblNone, 0}));
  EXPECT_EQ(Members(Rec(f.state0)->idxHistObjs), std::vector<int>{ent});
}

TEST_F(PartHistAdd, AnExplicitMoveTakesTheObjectOutOfItsHistoryGroup) {
  // The member pointer lets one loop cover three groups on two owners, because the part and the
  // state are both read as JsCdPart.
  const struct {
    int cls;
    int owner;  // 0 the part, 1 the state
    int32_t JsCdPart::*field;
  } cases[] = {{kCdClsLine3, 1, &JsCdPart::idxHistObjs},
               {kCdClsHistObj85, 0, &JsCdPart::idxHist},
               {kCdClsEntAt, 1, &JsCdPart::idxHistFtrs}};
  // Declared outside the loop because the explicit group is not emptied between cases: it grows to
  // 2, 4 and then 6 members, in the order they were moved.
  std::vector<int> moved;
  for (const auto& c : cases) {
    const int owner = c.owner ? f.state0 : f.part;
    const std::vector<int> g = Fill(owner, c.field, 3, c.cls);
    // The group's first member moves: the group's field goes on to the next.
    ASSERT_EQ(CdPartAddExplicit(&p, g[0], c.cls), 0) << c.cls;
    moved.push_back(g[0]);
    EXPECT_EQ(Rec(owner)->*c.field, g[1]) << c.cls;
    EXPECT_EQ(Members(Rec(owner)->*c.field), (std::vector<int>{g[1], g[2]})) << c.cls;
    // The last member moves now, so unlinking is tried at both ends and only g[1] stays behind.
    ASSERT_EQ(CdPartAddExplicit(&p, g[2], c.cls), 0) << c.cls;
    moved.push_back(g[2]);
    EXPECT_EQ(Members(Rec(owner)->*c.field), std::vector<int>{g[1]}) << c.cls;
    EXPECT_EQ(Members(Rec(f.part)->idxExplicit), moved) << c.cls;
  }
  // A group of one left empty.
  const int only = AddObj(kCdClsLine3);
  // The first case left g[1] in this group; resetting the field makes the new object its only
  // member.
  Rec(f.state0)->idxHistObjs = -1;
  AddTo(f.state0, &JsCdPart::idxHistObjs, only);
  ASSERT_EQ(CdPartAddExplicit(&p, only, kCdClsLine3), 0);
  EXPECT_EQ(Rec(f.state0)->idxHistObjs, -1);
  // Another class is only added.
  const int plain = AddObj();
  // This class belongs to none of the three history groups, so nothing is unlinked and the object
  // is appended behind the six already moved.
  ASSERT_EQ(CdPartAddExplicit(&p, plain, kObjClass), 0);
  EXPECT_EQ(Members(Rec(f.part)->idxExplicit).back(), plain);
}

TEST_F(PartHistAdd, AFailedExplicitMoveLeavesTheObjectWhereItWas) {
  const std::vector<int> g = Fill(f.state0, &JsCdPart::idxHistObjs, 2, kCdClsLine3);
  JsObjHandle notPart = H(g[0]);
  // Either bad input, a handle that is no part or an index without an object, must return 1 with
  // both groups as they were: an object unlinked before the failure would be in no group at all.
  EXPECT_EQ(CdPartAddExplicit(&notPart, g[0], kCdClsLine3), 1);
  EXPECT_EQ(CdPartAddExplicit(&p, 99999, kCdClsLine3), 1);
  EXPECT_EQ(Members(Rec(f.state0)->idxHistObjs), g);
  EXPECT_EQ(Rec(f.part)->idxExplicit, -1);
}

TEST_F(PartHistAdd, ARollBackAppendsToTheReplayGroup) {
  const std::vector<int> replay = Fill(f.part, &JsCdPart::idxReplay, 2);
  const int ftr = AddObj();
  ASSERT_EQ(CdPartFtrRollback(&p, ftr), 0);
  // Order matters here: the rolled-back feature must come after the members already waiting.
  EXPECT_EQ(Members(Rec(f.part)->idxReplay), (std::vector<int>{replay[0], replay[1], ftr}));
  JsObjHandle notPart = H(ftr);
  EXPECT_EQ(CdPartFtrRollback(&notPart, ftr), 1);
}

TEST_F(PartHistAdd, ClearingTheHistoryRunsEveryStepAndGivesTheFirstFailure) {
  const std::vector<int> hist = Fill(f.part, &JsCdPart::idxHist, 2);
  Rec(f.part)->value1168 = 3.5;
  HoldSharedTable();
  ASSERT_EQ(CdPartClearHist(&p), 0);
  EXPECT_EQ(Rec(f.part)->value1168, 0.0);
  EXPECT_EQ(Rec(f.part)->idxHist, -1);
  EXPECT_FALSE(Alive(hist[0]));
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(JgTtIdx, -1);
  EXPECT_STREQ(JgTtBin, "");
  // The label cache is cleared with the history: a label known absent
  // before is not cached after.
  const int absent[] = {kLblFace, 5, 1, kLblNone, 0};
  ASSERT_EQ(CdLblCache(1), 0);
  int found = 0;
  // The failed search is itself remembered: CdLblInCache then gives -1 for a label known to be
  // absent, against 0 for one the cache knows nothing about.
  EXPECT_EQ(CdLblFind(absent, 0, &found), kLblFindNone);
  EXPECT_EQ(CdLblInCache(bin->id, absent, nullptr), -1);
  // A table that cannot be freed: its status, the table and its key kept,
  // the later steps still run.
  HoldSharedTable(true);
  JsApplTopTable* held = JgTt;
  EXPECT_EQ(CdPartClearHist(&p), JK_TOPTABDEL_GEOM_UNREAD);
  EXPECT_EQ(JgTt, held);
  EXPECT_EQ(JgTtIdx, 12);
  // The 0 replaces the earlier -1, which proves that the label cache was cleared although the
  // table step had failed.
  EXPECT_EQ(CdLblInCache(bin->id, absent, nullptr), 0);
  // The entry in the geometry list is what kept the table from being freed; once it is gone,
  // CdTtClear succeeds and no table is left for later tests.
  JkListDel(&JgTt->list_geom);
  ASSERT_EQ(CdTtClear(), 0);
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(CdTtClear(), 0);  // nothing held: nothing to do
  // The document's pick data are released with the history (a document
  // without variable blocks has none).
  EXPECT_EQ(CdPartClearHist(&p), 0);
}

TEST_F(PartHistAdd, TheSketchesOfTheHistoryHandOverTheirTagGroups) {
  // The sketch record is built as raw bytes, with the two tags at offsets 228 and 232. They must
  // reach TagDel as 21 and 22, in that order.
  std::vector<uint8_t> rec(240, 0);
  const int32_t t1 = 21, t2 = 22;
  std::memcpy(rec.data() + 228, &t1, 4);
  std::memcpy(rec.data() + 232, &t2, 4);
  JsOmAddHead head = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdClsSketch, 0));
  int sketch = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &sketch), 0);
  // A member that is no sketch goes in first; the single recorded call shows that it is passed
  // over and the walk continues.
  Fill(f.part, &JsCdPart::idxHist, 1);
  AddTo(f.part, &JsCdPart::idxHist, sketch);
  ASSERT_EQ(CdPartDelTag(&p), 0);
  EXPECT_EQ(gCalls.sketchTags, (std::vector<std::vector<int>>{{sketch, 21, 22}}));
  // Without a hook the deletion must report 1 rather than call through null. SetUp installs the
  // hook again for the next test.
  JgCdPartHistCalls.sketchTagDel = nullptr;
  EXPECT_EQ(CdPartDelTag(&p), 1);
}

TEST_F(PartHistAdd, TheNameFixUpIsSilentForANonPart) {
  JsObjHandle notPart = H(f.box.shell);
  JkErrTestClear();
  // Unlike the explicit move and the roll-back, which return 1 for a handle that is no part, this
  // returns 0 and records no error.
  EXPECT_EQ(CdPartFixNames(&notPart), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  Fill(f.part, &JsCdPart::idxHist, 2);
  EXPECT_EQ(CdPartFixNames(&p), 0);
}

}  // namespace
