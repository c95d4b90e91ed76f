// The merge of a brep's tables and its counter, the run of feature links it
// dates, and the table database entries of the bins a table is read from.
#include <cstring>

#include "BodyFixture.h"
#include "common/DbTtShared.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "part/CdTtClear.h"
#include "part/CdTtDbItem.h"
#include "part/CdTtLinks.h"
#include "part/CdTtMerge.h"
#include "part/CdTtRegen.h"
#include "part/CdTtToBrep.h"
#include "tess/CdTxture.h"
#include "om/OmGlobals.h"
#include "table/FailWalk.h"

using body_test::Body;
using body_test::BodyTest;

namespace {

class TtMerge : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    std::strcpy(bin->name, "merge");
    tttest::MakeCube(&src);
    body = Build(&src);
  }
  void TearDown() override {
    EXPECT_EQ(CdTtClear(), 0);
    TtFtrLinkEnd();
    JkTopTabDel(&src);
    BodyTest::TearDown();
  }
  JsApplTopTable src{};
  Body body;
};

TEST_F(TtMerge, EachMergeRaisesTheCounterAndAFinalOneReleasesTheHeldTable) {
  JsObjHandle b{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtRegen(&b, 0), 0);
  JsApplTopTable* const held = JgTt;
  const int count = JgCdTtMergeCount;
  // A pass that is not final keeps the table.
  EXPECT_EQ(CdTtMerge(&b, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(JgCdTtMergeCount, count + 1);
  EXPECT_EQ(JgTt, held);
  // A final merge of another body keeps it too.
  JgTtIdx = body.brep + 1000;
  EXPECT_EQ(CdTtMerge(&b, 1, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(JgTt, held);
  // The same index in another bin is another body.
  JgTtIdx = body.brep;
  std::strcpy(JgTtBin, "elsewhere");
  EXPECT_EQ(CdTtMerge(&b, 1, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(JgTt, held);
  std::strcpy(JgTtBin, "merge");
  EXPECT_EQ(CdTtMerge(&b, 1, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(JgCdTtMergeCount, count + 4);
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(JgTtIdx, -1);
  EXPECT_STREQ(JgTtBin, "");
}

TEST_F(TtMerge, ANonBrepIsRefusedAndCountsNoMerge) {
  const int count = JgCdTtMergeCount;
  JsObjHandle face{body.faces[0][0], nullptr, 0};
  EXPECT_EQ(CdTtMerge(&face, 1, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(CdTtMerge(nullptr, 1, 0, 0, 0, 0, 1), 1);
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdTtMerge(&none, 1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(JgCdTtMergeCount, count);
}

TEST_F(TtMerge, TheLinkStartMakesTheRunsListsEmpty) {
  HoleAttrFound = 1;
  JgTtLinkXform.ident = 0;
  JgTtLinkXform.m[0][3] = 5.0;
  ASSERT_EQ(TtFtrLinkStart(), 0);
  struct {
    JsListObj* list;
    int size;
  } const lists[] = {{FtrLinks, 272}, {HoleLinks, 272}, {TxtureLinks, 272}, {NameTags, 304}, {TxtureObjs, 8}};
  for (const auto& l : lists) {
    ASSERT_NE(l.list, nullptr);
    EXPECT_EQ(l.list->elemSize, l.size);
    EXPECT_EQ(l.list->count, 0);
  }
  EXPECT_EQ(HoleAttrFound, 0);
  EXPECT_EQ(JgTtLinkXform.ident, 1);
  EXPECT_EQ(JgTtLinkXform.m[0][3], 0.0);
  EXPECT_EQ(JgTtLinkXform.m[2][2], 1.0);
  // A second start empties what the first run gathered.
  int number = -1, value = 0;
  ASSERT_EQ(CdTtDbListAdd(7, 0, 0, 1, 2, &number, &value), 0);
  EXPECT_EQ(FtrLinks->count, 1);
  ASSERT_EQ(TtFtrLinkStart(), 0);
  EXPECT_EQ(FtrLinks->count, 0);
  EXPECT_EQ(TtFtrLinkEnd(), 0);
  for (JsListObj* l : {FtrLinks, HoleLinks, TxtureLinks, NameTags, TxtureObjs}) EXPECT_EQ(l, nullptr);
  EXPECT_EQ(TtFtrLinkEnd(), 0);
}

// A link is dated by the merge it was made in: after the next merge the same
// object is not found under the new counter.
TEST_F(TtMerge, ALinkOfAnEarlierMergeIsNotFound) {
  ASSERT_EQ(TtFtrLinkStart(), 0);
  JsObjHandle b{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtMerge(&b, 1, 0, 0, 0, 0, 0), 0);
  const int gen = JgCdTtMergeCount;
  int number = 0, value = 0;
  ASSERT_EQ(CdTtDbListAdd(11, 1, 0, 0, 0, &number, &value), 0);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(CdTtDbFindHole("merge", 11, gen, &value), 1);
  EXPECT_EQ(value, -1);
  ASSERT_EQ(CdTtMerge(&b, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(CdTtDbFindHole("merge", 11, JgCdTtMergeCount, &value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(CdTtDbFindHole("merge", 11, gen, &value), 1);
}

TEST_F(TtMerge, AStartThatCannotMakeAListLeavesNone) {
  const long live = JkMemTestLiveBlocks();
  for (long k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    JgTtLinkXform.ident = 0;
    HoleAttrFound = 1;
    JkErrDisable();
    JkMemTestFailAt(k);
    EXPECT_EQ(TtFtrLinkStart(), 1);
    JkMemTestFailAt(0);
    JkErrEnable();
    for (JsListObj* l : {FtrLinks, HoleLinks, TxtureLinks, NameTags, TxtureObjs}) EXPECT_EQ(l, nullptr);
    EXPECT_EQ(JgTtLinkXform.ident, 0);
    EXPECT_EQ(HoleAttrFound, 1);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

// The database entries of the bins tables are read from: entry 0 is the
// document's own, a bin and placement keep their entry.
class TtDbNewId : public TtMerge {
 protected:
  void SetUp() override {
    TtMerge::SetUp();
    saved = JgTtDb;
    JgTtDb = nullptr;
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 4, 4, 0, &JgTtDb), 0);
    moved = JgIdentMat3;
    moved.ident = 0;
    moved.m[0][3] = 10.0;
  }
  void TearDown() override {
    JkListDel(&JgTtDb);
    JgTtDb = saved;
    TtMerge::TearDown();
  }
  JsTtDbEnt Entry(int i) {
    JsTtDbEnt e{};
    EXPECT_EQ(JkListGet(JgTtDb, i, &e), 0);
    return e;
  }
  JsListObj* saved = nullptr;
  JsMat3 moved{};
};

TEST_F(TtDbNewId, ABinAndPlacementKeepTheirEntry) {
  int entry = -5;
  ASSERT_EQ(CdTtDbNewId("other", &moved, &entry), 0);
  EXPECT_EQ(entry, 1);
  ASSERT_EQ(JgTtDb->count, 2);
  EXPECT_STREQ(Entry(0).binName, "merge");
  EXPECT_EQ(Entry(0).mat.ident, 1);
  EXPECT_STREQ(Entry(1).binName, "other");
  EXPECT_EQ(Entry(1).mat.ident, 0);
  EXPECT_EQ(Entry(1).mat.m[0][3], 10.0);
  // The same again: the same entry.
  ASSERT_EQ(CdTtDbNewId("other", &moved, &entry), 0);
  EXPECT_EQ(entry, 1);
  // Another placement or another bin: a new one.
  ASSERT_EQ(CdTtDbNewId("other", &JgIdentMat3, &entry), 0);
  EXPECT_EQ(entry, 2);
  ASSERT_EQ(CdTtDbNewId("third", &moved, &entry), 0);
  EXPECT_EQ(entry, 3);
  // The document's own bin placed as it is gets an entry of its own too: an
  // entry above 0 is the one a reading places by.
  ASSERT_EQ(CdTtDbNewId("merge", &JgIdentMat3, &entry), 0);
  EXPECT_EQ(entry, 4);
  EXPECT_EQ(JgTtDb->count, 5);
}

TEST_F(TtDbNewId, BadArgumentsAndAFailedAppendChangeNothing) {
  int entry = 3;
  EXPECT_EQ(CdTtDbNewId(nullptr, &moved, &entry), 1);
  EXPECT_EQ(entry, -1);
  EXPECT_EQ(CdTtDbNewId("other", nullptr, &entry), 1);
  EXPECT_EQ(CdTtDbNewId("other", &moved, nullptr), 1);
  EXPECT_EQ(JgTtDb->count, 0);
  // A list of another element size.
  JsListObj* right = JgTtDb;
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &wrong), 0);
  JgTtDb = wrong;
  entry = 3;
  EXPECT_EQ(CdTtDbNewId("other", &moved, &entry), 1);
  EXPECT_EQ(entry, -1);
  EXPECT_EQ(wrong->count, 0);
  JgTtDb = nullptr;
  EXPECT_EQ(CdTtDbNewId("other", &moved, &entry), 1);
  JgTtDb = right;
  JkListDel(&wrong);
  // An append that cannot grow the list takes entry 0 out again: a list of
  // room for one entry grows for the second.
  JkListDel(&JgTtDb);
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 1, 1, 0, &JgTtDb), 0);
  const long live = JkMemTestLiveBlocks();
  JkErrDisable();
  JkMemTestFailAt(1);
  EXPECT_EQ(CdTtDbNewId("other", &moved, &entry), 1);
  JkMemTestFailAt(0);
  JkErrEnable();
  EXPECT_EQ(entry, -1);
  EXPECT_EQ(JgTtDb->count, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  ASSERT_EQ(CdTtDbNewId("other", &moved, &entry), 0);
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(JgTtDb->count, 2);
}

}  // namespace

namespace {

// Texture links of a feature's first run, with and without the copy of the
// linked object in bin 4.
class TtDbRecTargRun : public TtMerge {
 protected:
  void SetUp() override {
    TtMerge::SetUp();
    CdTxtureClassSetup();
    // A texture with no entity list of its own: nothing to delete from it.
    ASSERT_EQ(CdTxtureCreate(-1, 0, 0, 0, &obj), 0);
  }
  void TearDown() override {
    doc->bins[1] = doc->bins[4] = nullptr;
    doc->activeSlot = 0;
    TtMerge::TearDown();
  }
  // The document's bin in slot 1, active there, and as bin 4 too: the copy
  // lands beside its source.
  int CountLive() {
    int n = 0;
    for (int i = 1; i < 4000; ++i) n += OmBinObjClassIdx(bin, i) != kOmNoClass;
    return n;
  }
  void BindBins() {
    doc->bins[1] = bin;
    doc->bins[4] = bin;
    doc->activeSlot = 1;
  }
  int obj = -1;
};

TEST_F(TtDbRecTargRun, ALinkIsAddedWithoutACopy) {
  int number = 5, value = 5;
  EXPECT_EQ(CdTtDbRecTargRun(obj, 0, 3, &number, &value), 1);  // no run yet
  EXPECT_EQ(number, 0);
  EXPECT_EQ(value, -1);
  ASSERT_EQ(TtFtrLinkStart(), 0);
  ASSERT_EQ(CdTtDbRecTargRun(obj, 0, 3, &number, &value), 0);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(value, -1);
  JsTtDbLink* rec = nullptr;
  EXPECT_EQ(CdTtDbListFind(TxtureLinks, "merge", obj, JgCdTtMergeCount, &rec), 1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->flag1, 3);
  EXPECT_EQ(rec->flag2, 0);
  EXPECT_EQ(CdTtDbListFind2("merge", obj, JgCdTtMergeCount, &value), 1);
  EXPECT_EQ(value, -1);
}

TEST_F(TtDbRecTargRun, ACopyIsMadeInBin4AndItsTextureInputsDeleted) {
  ASSERT_EQ(TtFtrLinkStart(), 0);
  BindBins();
  doc->srcBin = 3;
  doc->tgtBin = 5;
  JgUidDisable = 0;
  int number = 0, value = 0;
  ASSERT_EQ(CdTtDbRecTargRun(obj, 1, 0, &number, &value), 0);
  EXPECT_EQ(number, 1);
  EXPECT_GE(value, 1);
  EXPECT_NE(value, obj);
  EXPECT_EQ(OmBinObjClassIdx(bin, value), kCdClsTexture);
  // The copy slots, the switch and the active bin are put back.
  EXPECT_EQ(doc->srcBin, 3);
  EXPECT_EQ(doc->tgtBin, 5);
  EXPECT_EQ(JgUidDisable, 0);
  EXPECT_EQ(doc->activeSlot, 1);
  EXPECT_EQ(doc->activeBin, bin);
  int found = 0;
  EXPECT_EQ(CdTtDbListFind2("merge", obj, JgCdTtMergeCount, &found), 1);
  EXPECT_EQ(found, value);
}

TEST_F(TtDbRecTargRun, ACopyThatCannotBeFinishedAddsNoLink) {
  ASSERT_EQ(TtFtrLinkStart(), 0);
  int number = 5, value = 5;
  // No bin 4: nothing is copied.
  BindBins();
  doc->bins[4] = nullptr;
  const int before = CountLive();
  EXPECT_EQ(CdTtDbRecTargRun(obj, 1, 0, &number, &value), 1);
  EXPECT_EQ(CountLive(), before);
  // A linked object that is no texture: its copy's inputs cannot be
  // deleted, and the copy goes again.
  doc->bins[4] = bin;
  const int plain = body.geoms[0];
  EXPECT_EQ(CdTtDbRecTargRun(plain, 1, 0, &number, &value), 1);
  EXPECT_EQ(CountLive(), before);  // the surface and its data array go
  EXPECT_EQ(number, 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(TxtureLinks->count, 0);
  EXPECT_EQ(doc->activeBin, bin);
  // A list of another element size.
  JsListObj* right = TxtureLinks;
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &wrong), 0);
  TxtureLinks = wrong;
  EXPECT_EQ(CdTtDbRecTargRun(obj, 0, 0, &number, &value), 1);
  EXPECT_EQ(wrong->count, 0);
  TxtureLinks = right;
  JkListDel(&wrong);
}

}  // namespace
