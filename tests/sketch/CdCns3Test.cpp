// The 3D constraint object (class 193): creation, its readers and setters,
// and its messages.
#include <cstring>
#include <string>
#include <vector>

#include "DbSettingsScope.h"
#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "access/JsObjGenAt.h"
#include "sketch/CdCns3.h"
#include "core/JkMsg.h"
#include "feature/CdFixIdx.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "startup/DbInit.h"

namespace {

// Works like the fixture of the 2D constraint, but registers class 193. C() fetches the record
// anew by index, so the checks read what is really stored.
class Cns3Test : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdCns3ClassSetup();
  }
  // The entities start as -1, meaning none, so a test names only those it needs. The ids 10 to 13
  // and the creation byte 7 are easy to tell apart in the record.
  static JsCns3Data Data(uint8_t kind) {
    JsCns3Data d{};
    d.p0 = {1, 2, 3};
    d.p1 = {4, 5, 6};
    for (int n = 0; n < 4; ++n) {
      d.ents[n] = -1;
      d.ids[n] = 10 + n;
    }
    d.creation = 7;
    d.kind = kind;
    return d;
  }
  JsObjHandle Make(const JsCns3Data& d, const JsWireAt* at = nullptr) {
    int idx = -1;
    EXPECT_EQ(CdCns3Create(&d, at, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  JsCdCns3* C(JsObjHandle h) { return Rec<JsCdCns3>(h.idx); }
};

TEST_F(Cns3Test, CreateFillsTheRecord) {
  // Line type 3, width 5 and last byte 9 are given so that their replacement by 0, 1 and 0 can be
  // seen; the colour is the one part taken over.
  const JsWireAt at{6, 3, 5, 9};
  const JsObjHandle h = Make(Data(kCdCns3Perp), &at);
  const JsOmObj* head = Head(h.idx);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->classId, 193);
  EXPECT_EQ(head->revision, 0);
  EXPECT_EQ(head->size, 128);
  const JsCdCns3* r = C(h);
  EXPECT_EQ(r->p0.z, 3.0);
  EXPECT_EQ(r->p1.x, 4.0);
  EXPECT_EQ(r->ids[3], 13);
  EXPECT_EQ(r->kind, kCdCns3Perp);
  EXPECT_EQ(r->creation, 7);
  EXPECT_EQ(r->at.color, 6);
  EXPECT_EQ(r->at.lineType, 0);
  EXPECT_EQ(r->at.width, 1);
  EXPECT_EQ(r->at.last, 0);
  EXPECT_EQ(r->layer, CdLayerActiveGet());
  EXPECT_EQ(r->loc, 0);
  EXPECT_EQ(r->uid.seq, 0);
}

TEST_F(Cns3Test, FromObjLeavesThePointsAndToObjTakesTheReferences) {
  JsObjHandle h = Make(Data(kCdCns3Perp));
  JsCns3Data in = Data(kCdCns3CoinExplicit);
  // The new point and creation byte differ from the stored ones, so a ToObj that took them would
  // fail the two checks after it.
  in.p0 = {-9, -9, -9};
  in.creation = 2;
  for (int n = 0; n < 4; ++n) in.ents[n] = 30 + n;
  ASSERT_EQ(CdCns3ToObj(&h, &in), 0);
  EXPECT_EQ(C(h)->p0.x, 1.0);  // points and creation byte stay
  EXPECT_EQ(C(h)->creation, 7);
  JsCns3Data out;
  // A nonzero fill makes sure the zeros expected below were written by FromObj.
  std::memset(&out, 0x3C, sizeof out);
  ASSERT_EQ(CdCns3FromObj(&h, &out), 0);
  EXPECT_EQ(out.p0.x, 0.0);
  EXPECT_EQ(out.p1.z, 0.0);
  // The record holds 7 here, so the 0 shows that the creation byte is cleared in the output and
  // not read. The two points are treated alike.
  EXPECT_EQ(out.creation, 0);
  EXPECT_EQ(out.kind, kCdCns3CoinExplicit);
  EXPECT_EQ(std::vector<int>(out.ents, out.ents + 4), std::vector<int>({30, 31, 32, 33}));
  EXPECT_EQ(std::vector<int>(out.ids, out.ids + 4), std::vector<int>({10, 11, 12, 13}));
  int v[4] = {};
  ASSERT_EQ(CdCns3GetIdx(&h, v), 0);
  EXPECT_EQ(v[2], 32);
  ASSERT_EQ(CdCns3GetPntId(&h, v), 0);
  EXPECT_EQ(v[1], 11);
  int kind = -1;
  ASSERT_EQ(CdCns3GetType(&h, &kind), 0);
  EXPECT_EQ(kind, kCdCns3CoinExplicit);
  // Read just before SetLoc: storing the location must not count as a change of the object.
  const int touches = Head(h.idx)->modCount;
  ASSERT_EQ(CdCns3SetLoc(&h, 91), 0);
  EXPECT_EQ(C(h)->loc, 91);
  EXPECT_EQ(Head(h.idx)->modCount, touches);
}

TEST_F(Cns3Test, AnotherClassIsRefusedAndLeftUnchanged) {
  JsObjHandle pt = Point(1, 2, 3);
  const JsCdPoint3 before = *P3(pt);
  JsCns3Data d = Data(kCdCns3Perp);
  int v[4] = {};
  int kind = -5;
  JkErrTestClear();
  EXPECT_EQ(CdCns3GetType(&pt, &kind), 1);
  EXPECT_EQ(CdCns3GetIdx(&pt, v), 1);
  EXPECT_EQ(CdCns3GetPntId(&pt, v), 1);
  EXPECT_EQ(CdCns3FromObj(&pt, &d), 1);
  EXPECT_EQ(CdCns3ToObj(&pt, &d), 1);
  const int reported = JkErrTestCount();
  // One report for each of the five calls above. The type reader is among them, whereas its 2D
  // counterpart refuses without a report.
  EXPECT_EQ(reported, 5);
  EXPECT_EQ(CdCns3SetLoc(&pt, 3), 1);  // quiet
  EXPECT_EQ(JkErrTestCount(), reported);
  EXPECT_EQ(kind, -5);
  EXPECT_EQ(std::memcmp(P3(pt), &before, sizeof before), 0);
}

TEST_F(Cns3Test, TheSizeIs128AtAnyRevision) {
  // Unlike class 98, whose size depends on the revision, this class gives 128 bytes even for
  // revision numbers that creation does not write.
  for (int rev : {0, 1, 5}) {
    uint8_t rec[128] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof rec, OmClassWord(193, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    EXPECT_EQ(StoredSize(idx), 128) << rev;
  }
}

TEST_F(Cns3Test, TheIndexCheckLeavesTheAxesAndMendsADeadIndex) {
  JsCns3Data d = Data(kCdCns3Perp);
  // The codes -4 and -2 stand for axes and -1 for no entity, so the check must not look them up as
  // indices. Only 999 is looked up, found missing and replaced by -1.
  d.ents[0] = -4;
  d.ents[1] = -2;
  d.ents[2] = 999;  // names nothing
  d.ents[3] = -1;
  JsObjHandle h = Make(d);
  // The counter is global and adds up, so it is set to 0 to show that exactly one index was
  // mended.
  JgDbObjErrCount = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodIdxCheck), 0);
  EXPECT_EQ(std::vector<int>(C(h)->ents, C(h)->ents + 4), std::vector<int>({-4, -2, -1, -1}));
  EXPECT_EQ(JgDbObjErrCount, 1);
}

TEST_F(Cns3Test, AWrittenColourResetsTypeAndWidthAndTheSnapIsThreeDimensional) {
  JsObjHandle pt = Point(4, 6, 8);
  JsCns3Data d = Data(kCdCns3CoinExplicit);
  d.ents[0] = pt.idx;
  d.ids[0] = 0;
  JsObjHandle h = Make(d);
  // Set directly in the record, since creation would already have stored type 0 and width 1.
  C(h)->at = JsWireAt{3, 5, 6, 0};
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{9, 4, 4, 0};
  g.validWire = 1;
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(C(h)->at.color & 0x1F, 9);
  EXPECT_EQ(C(h)->at.lineType, 0);
  EXPECT_EQ(C(h)->at.width, 1);
  // Both snap messages give the full point, height 8 included, where the 2D constraint sets the
  // third coordinate to 0.
  for (uint32_t m : {kOmMethodSnap, kOmMethodSnapEnd2}) {
    JsPickRec rec{};
    ASSERT_EQ(Send(h.idx, m, &rec), 0);
    EXPECT_EQ(rec.pnt[0], 4.0) << m;
    EXPECT_EQ(rec.pnt[2], 8.0) << m;
  }
  JsObjHandle perp = Make(Data(kCdCns3Perp));
  JsPickRec rec{};
  // The marker has to stay: a kind other than the explicit coincidence returns 0 and leaves the
  // pick record alone.
  rec.pnt[2] = -1.0;
  ASSERT_EQ(Send(perp.idx, kOmMethodSnap, &rec), 0);
  EXPECT_EQ(rec.pnt[2], -1.0);
}

const char* L(int n) { return JkMsg(JkDbMsgID(), n); }

// Start-up registers the class and loads the labels its dump shows.
TEST(Cns3DumpStartUp, DumpNamesTheThreeAxes) {
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  // The global has to name this document before the creation, and is set back to null before the
  // document is freed.
  JgOm = doc;
  JsCns3Data d{};
  // The codes -2, -3 and -4 are expected as labels 1750, 1751 and 2459, while 12 is an ordinary
  // index and is printed as a number.
  const int ents[4] = {-2, -3, -4, 12};
  std::memcpy(d.ents, ents, sizeof ents);
  d.kind = kCdCns3Perp;
  int idx = -1;
  ASSERT_EQ(CdCns3Create(&d, nullptr, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  const std::string text = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsg(doc, doc->activeBin, &h, m), 0); });
  const std::string e = std::string("   ") + L(243);
  // Built as one block, so the search also checks that the four entity lines follow each other in
  // order with nothing in between.
  const std::string want = std::string(L(439)) + "\n" + e + " 1 = " + L(1750) + "\n" + e + " 2 = " + L(1751) + "\n" +
                           e + " 3 = " + L(2459) + "\n" + e + " 4 = 12\n";
  EXPECT_EQ(text.find(std::string(L(209)) + " (" + std::to_string(idx) + ")\n\n"), 0u) << text;
  EXPECT_NE(text.find(want), std::string::npos) << text;
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace
