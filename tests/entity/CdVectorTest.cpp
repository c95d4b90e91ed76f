// The vector object (class 71): create, draw, pick and its messages.
#include <cstdio>
#include <string>
#include <vector>

#include "SmallClassFixture.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmFile.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

namespace {

// Helpers for vectors on top of the small-class fixture, which provides the document, the lookups
// by index and the message sending used below.
class VectorTest : public SmallClassTest {
 protected:
  int Vec(uint8_t temporary, JsWireAt at = JsWireAt{2, 1, 1, 0}, int net = 0) {
    // The vector starts at (1, 2, 3) and runs 4 along z, so its end is (1, 2, 7). The arrow size
    // is 9.
    const double o[3] = {1, 2, 3};
    const double v[3] = {0, 0, 4};
    int idx = -1;
    EXPECT_EQ(CdVecCreate(temporary, o, v, net, &at, 9, &idx), 0);
    return idx;
  }
  // The last arrow drawn: {vbo id, flags} and its two points.
  bool LastArrow(int* id, int* flags, double pts[6]) {
    GlRecEntry e{};
    const int i = GlRecFindLast("entry.arrow");
    // On false the outputs are not written. Callers leave their points uninitialised, so they must
    // stop with ASSERT_TRUE before reading them.
    if (i == kGlRecNone || GlRecGet(i, &e) != 0) return false;
    *id = e.ints[0];
    *flags = e.ints[1];
    for (int k = 0; k < 6; ++k) pts[k] = e.points[k];
    return true;
  }
};

TEST_F(VectorTest, CreateStoresTheRecordAndDefaultsTheAttribute) {
  const int v = Vec(0, JsWireAt{5, 2, 3, 0}, 12);
  const JsCdVec* r = Rec<JsCdVec>(v);
  EXPECT_EQ(r->origin[1], 2.0);
  EXPECT_EQ(r->vec[2], 4.0);
  EXPECT_EQ(r->net, 12);
  EXPECT_EQ(r->at.color, 5);
  EXPECT_EQ(r->arrowSize, 9);
  EXPECT_EQ(Head(v)->classId, kCdVecClass);
  EXPECT_EQ(Head(v)->size, 64);
  EXPECT_EQ(StoredSize(v), 64);
  JgCdWireAt = JsWireAt{7, 1, 1, 0};
  const double o[3] = {};
  int w = -1;
  // A null attribute takes the current global one, colour 7. Origin and direction are both zero
  // here, which the create accepts.
  ASSERT_EQ(CdVecCreate(1, o, o, 0, nullptr, 3, &w), 0);
  EXPECT_EQ(Rec<JsCdVec>(w)->at.color, 7);
  EXPECT_EQ(Rec<JsCdVec>(w)->temporary, 1);
  JgCdWireAt = JsWireAt{};
}

TEST_F(VectorTest, DrawnAsAnArrowFromTheOriginToItsEnd) {
  const int v = Vec(0);
  ASSERT_EQ(Send(v, 6), 0);
  int id = 0, flags = 0;
  double p[6];
  ASSERT_TRUE(LastArrow(&id, &flags, p));
  EXPECT_EQ(id, JgVBOID_Arrow_Standard);
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[2], 3.0);
  // The second point is the origin plus the vector: 3 + 4 = 7 in z.
  EXPECT_EQ(p[5], 7.0);
  ASSERT_EQ(Send(v, 115), 0);
  // Message 115 draws as 6 does. The record was not cleared in between, so the arrows add up to 2.
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 2);
}

TEST_F(VectorTest, AHiddenVectorIsNeitherDrawnNorForwarded) {
  // The value 255 in the last field of the attribute hides the vector; the colour is still 2.
  const int v = Vec(0, JsWireAt{2, 1, 1, 255});
  // An attached point would receive the drawing message.
  JsObjHandle pt = Point(0, 0, 0);
  JsObjHandle owner{v, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &owner, &pt.idx), 0);
  ASSERT_EQ(Send(v, 6), 0);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 0);
  // A count of 0 over every kind of entry shows that the attached point was not drawn either. Once
  // the vector is shown, its arrow and the entries of the point make more than one.
  EXPECT_EQ(GlRecCount(), 0);
  // Shown, the message reaches the attached point too.
  Rec<JsCdVec>(v)->at.last = 0;
  ASSERT_EQ(Send(v, 6), 0);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 1);
  EXPECT_GT(GlRecCount(), 1);
}

TEST_F(VectorTest, ATemporaryVectorPutsTheDrawingModeBack) {
  const int v = Vec(1);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // A value set beforehand, so that the check after drawing can tell a restored mode from one that
  // was overwritten.
  pv->entityDrawMode = 6;
  const int changes = JgCdModActMat;
  ASSERT_EQ(Send(v, 6), 0);
  EXPECT_EQ(pv->entityDrawMode, 6);
  EXPECT_EQ(JgCdModActMat, changes + 1);
  int id = 0, flags = -1;
  double p[6];
  ASSERT_TRUE(LastArrow(&id, &flags, p));
  // A temporary vector takes its flag from JgCdTmpPntAt, where a stored one is drawn with 1.
  EXPECT_EQ(flags, JgCdTmpPntAt.flag);
}

TEST_F(VectorTest, AttributesTravelBothWays) {
  const int v = Vec(0, JsWireAt{3, 4, 5, 6});
  JsObjGenAt g{};
  // A value-initialised record asks for reading, so dir needs setting just for the write below.
  ASSERT_EQ(Send(v, 35, &g), 0);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.wire.color, 3);
  EXPECT_EQ(g.wire.last, 6);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = JsWireAt{9, 8, 7, 0};
  ASSERT_EQ(Send(v, 35, &w), 0);
  EXPECT_EQ(Rec<JsCdVec>(v)->at.color, 3);  // not valid: not taken
  w.validWire = 1;
  ASSERT_EQ(Send(v, 35, &w), 0);
  EXPECT_EQ(Rec<JsCdVec>(v)->at.color, 9);
  EXPECT_EQ(Rec<JsCdVec>(v)->at.width, 7);
}

TEST_F(VectorTest, DataAnswersTheNetworkOrDeletesIt) {
  JsObjHandle net = Point(0, 0, 0);
  const int v = Vec(0, JsWireAt{2, 1, 1, 0}, net.idx);
  // Filled with junk, since the answer must set the index and also clear the object pointer and z.
  JsObjHandle out{5, reinterpret_cast<JsOmObj*>(8), 3};
  ASSERT_EQ(Send(v, 38, nullptr, &out), 0);
  EXPECT_EQ(out.idx, net.idx);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(out.z, 0u);
  // Without an output the same message 38 deletes the network instead of naming it. The stored
  // index must then drop to 0 or below, so that a repeated message finds nothing to delete.
  ASSERT_EQ(Send(v, 38), 0);
  EXPECT_EQ(Head(net.idx), nullptr);
  EXPECT_LE(Rec<JsCdVec>(v)->net, 0);
  ASSERT_EQ(Send(v, 38), 0);  // nothing left to delete
}

TEST_F(VectorTest, SetModeChangesTheDisplayState) {
  const int v = Vec(0);
  const uint8_t hidden = 255;
  ASSERT_EQ(Send(v, 91, &hidden), 0);
  EXPECT_EQ(Rec<JsCdVec>(v)->at.last, 255);
}

int gPicked = -1;
// The pick routine calls this for an object that is hit. Leaving gPicked at -1 means it was not
// called.
int PickTest(JsObjHandle* h, void*) {
  gPicked = h->idx;
  return 0;
}

TEST_F(VectorTest, PickedOnlyWhenVectorsArePickable) {
  const int v = Vec(0);
  std::vector<uint8_t> pickable(static_cast<size_t>(OmClassInqMax()), 0);
  std::vector<uint8_t*> tables(3, nullptr);
  // The table in slot 2 is indexed by class number and holds a zero for each class at first.
  // Setting the entry of class 71 to 1 is the one change between the two sends.
  tables[2] = pickable.data();
  JsPickRec rec{};
  rec.classTables = tables.data();
  rec.test = PickTest;
  rec.ftrDepth = -1;
  rec.path.count = 1;
  YeDispPubVars::get(nullptr)->pickMode = 1;
  DiTestAnswers()->pickHitCall = 1;
  gPicked = -1;
  ASSERT_EQ(Send(v, 25, &rec), 0);
  // The simulated hit is already switched on, so it is the class table that stops the pick, before
  // anything is drawn.
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 0);
  pickable[kCdVecClass] = 1;
  ASSERT_EQ(Send(v, 25, &rec), 0);
  EXPECT_EQ(gPicked, v);
  EXPECT_EQ(rec.path.count, 1);
  int id = 0, flags = 0;
  double p[6];
  ASSERT_TRUE(LastArrow(&id, &flags, p));
  // While picking, the arrow is recorded under the index of the vector, not under the standard
  // arrow's id as in normal drawing. That number is what leads from a hit back to the object.
  EXPECT_EQ(id, v);
  EXPECT_EQ(flags, 1);
}

}  // namespace

namespace {

// The network goes along with a copy (method 5) and the copy names the
// network's copy.
TEST_F(VectorTest, ACopyTakesTheNetworkAndMapsItsIndex) {
  JsObjHandle net = Point(4, 5, 6);
  const int v = Vec(0, JsWireAt{2, 1, 1, 0}, net.idx);
  const int nv = CopyOut(v);
  ASSERT_GE(nv, 1);
  const JsCdVec* r = Rec<JsCdVec>(nv);
  ASSERT_NE(r, nullptr);
  // The copied network has an index of its own in the target. It is followed here to a point with
  // the y of 5, before EndCopy ends the copy.
  ASSERT_GE(r->net, 1);
  ASSERT_NE(Head(r->net), nullptr);
  EXPECT_EQ(Head(r->net)->classId, kCdPoint3Class);
  EXPECT_EQ(Rec<JsCdPoint3>(r->net)->p[1], 5.0);
  EndCopy();
}

}  // namespace

TEST_F(VectorTest, DumpShowsOriginDirectionNetworkAndAttribute) {
  const JsWireAt at{2, 1, 1, 0};
  const int v = Vec(0, at, 12);
  int st = -1;
  const std::string got = Printed([&](JsObjMsg* m) { st = OmDocObjMsgIdx(doc, bin, v, m); });
  ASSERT_EQ(st, 0);
  // The unit and attribute lines as their printers write them.
  const double o[3] = {1, 2, 3};
  // These lines are made by the same printers the dump uses, so the expected text does not depend
  // on the unit in force.
  const std::string originLine = Printed([&](JsObjMsg* m) { CdPrtPnt3Unit(m, o, JkMsg(JkDbMsgID(), 144)); });
  const std::string atLines = Printed([&](JsObjMsg* m) { CdPrtWireAt(m, &at); });
  const std::string want = std::string(JkMsg(JkDbMsgID(), 240)) + " (" + std::to_string(v) + ")\n" + originLine +
                           JkMsg(JkDbMsgID(), 288) + " :            0,            0,            4\n" +
                           JkMsg(JkDbMsgID(), 139) + " = 12\n" + atLines + "\n";
  // Just the start of the dump is compared; text printed after the attribute may change without
  // failing this test.
  EXPECT_EQ(got.substr(0, want.size()), want);
}
