// The 2D point object (class 65): create, upgrade, its net, drawing and
// transforming.
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "entity/PointFixture.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "om/OmFile.h"
#include "display/CdDispState.h"

namespace {

// Adds helpers for making points and other objects, and for storing a net through the variable
// message. The record is looked up by index each time, so no pointer is held across calls that may
// move or delete objects.
class Points2 : public PointTest {
 protected:
  int Point2(double x, double y, const JsWireAt* at) {
    const double xy[2] = {x, y};
    int idx = -1;
    EXPECT_EQ(CdPoint2Create(xy, at, &idx), 0);
    return idx;
  }
  // A plain object that a net can name.
  int Other() {
    int rec[4] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(430, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  bool Alive(int idx) { return Head(idx) != nullptr; }
  // Message 27 takes a code and a value: 251 stores the net and -251 reads it.
  int SetNet(int idx, int32_t net) {
    int32_t code = 251;
    return Send(idx, 27, &code, &net);
  }
};

// Line type 9 is above the limit of 7 and is replaced by 3, while the colour 3 is kept. A new
// point starts without a net and with identifier number 0.
TEST_F(Points2, CreateTakesTheAttributeWithThePlainMarkerAboveSeven) {
  const JsWireAt nine{3, 9, 2, 0};
  const int a = Point2(1, 2, &nine);
  EXPECT_EQ(P2(a)->at.lineType, 3);
  EXPECT_EQ(P2(a)->at.color, 3);
  EXPECT_EQ(P2(a)->net, -1);
  EXPECT_EQ(P2(a)->uid.seq, 0);
  EXPECT_EQ(Head(a)->revision, 2);
  EXPECT_EQ(Head(a)->size, 40);
  // When no attribute is passed, the global one is used. It is cleared again at the end so that
  // later tests don't inherit it.
  JgCdPntAt = JsWireAt{15, 3, 1, 0};
  const int b = Point2(1, 2, nullptr);
  EXPECT_EQ(P2(b)->at.color, 15);
  JgCdPntAt = JsWireAt{};
}

// Revision 0 ends after 24 bytes and revision 1 after 40. Adding them keeps those sizes; the
// upgrade to revision 2 happens when the file is loaded again. Only revision 0 gets a new
// identifier, while both lose whatever stood in the net field, here 55.
TEST_F(Points2, OlderRevisionsGetAnIdentifierAndNoNet) {
  JsCdPoint2 r{};
  r.p[0] = 7;
  r.at = JsWireAt{2, 3, 1, 0};
  r.net = 55;  // revision 1 stored no net of meaning
  JsOmAddHead h0 = TestAddHead(&r, 24, OmClassWord(kCdPoint2Class, 0));
  JsOmAddHead h1 = TestAddHead(&r, 40, OmClassWord(kCdPoint2Class, 1));
  int rev0 = -1, rev1 = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h0, &rev0), 0);
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h1, &rev1), 0);
  EXPECT_EQ(StoredSize(rev0), 24);
  EXPECT_EQ(StoredSize(rev1), 40);
  JsObjBin* loaded = Reloaded("points2");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Head(rev0)->size, 40);
  EXPECT_EQ(Head(rev0)->revision, 2);
  EXPECT_GE(P2(rev0)->uid.seq, 1);
  EXPECT_EQ(P2(rev0)->net, -1);
  EXPECT_EQ(P2(rev0)->p[0], 7.0);
  EXPECT_EQ(P2(rev1)->uid.seq, 0);  // revision 1 kept its identifier
  EXPECT_EQ(P2(rev1)->net, -1);
  // The document goes back to the fixture's bin before the loaded one is closed, so that it is not
  // left working on a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// The point owns its net: storing another one deletes the object it had. An index to the old net
// must not be used afterwards.
TEST_F(Points2, StoringANetDeletesThePresentOne) {
  const int p = Point2(1, 2, nullptr);
  const int first = Other();
  const int second = Other();
  ASSERT_EQ(SetNet(p, first), 0);
  EXPECT_EQ(P2(p)->net, first);
  EXPECT_TRUE(Alive(first));
  ASSERT_EQ(SetNet(p, second), 0);
  EXPECT_EQ(P2(p)->net, second);
  EXPECT_FALSE(Alive(first));
  EXPECT_TRUE(Alive(second));
  int32_t code = -251;
  int32_t net = 0;
  ASSERT_EQ(Send(p, 27, &code, &net), 0);
  EXPECT_EQ(net, second);
  code = 9;
  // An unknown code returns 0 as its status too, and is only recognisable by the code word having
  // been set to 0.
  ASSERT_EQ(Send(p, 27, &code, &net), 0);
  EXPECT_EQ(code, 0);
}

// Storing the same net must be noticed first. Deleting the present net before storing would remove
// the very object that is being stored. Nothing changes, so the modification count stays as well.
TEST_F(Points2, StoringTheNetThePointHasKeepsIt) {
  const int p = Point2(1, 2, nullptr);
  const int net = Other();
  ASSERT_EQ(SetNet(p, net), 0);
  const int touches = Head(p)->modCount;
  ASSERT_EQ(SetNet(p, net), 0);
  EXPECT_TRUE(Alive(net));
  EXPECT_EQ(P2(p)->net, net);
  EXPECT_EQ(Head(p)->modCount, touches);
}

TEST_F(Points2, DrawnThroughTheTwoDimensionalMarker) {
  const JsWireAt at{2, 4, 3, 0};
  const int p = Point2(1, 2, &at);
  const JsWireAt hiddenAt{2, 4, 3, 255};
  const int hidden = Point2(5, 6, &hiddenAt);
  JsObjMsg draw;
  JsObjMsgInit(&draw, 6);
  // The hidden point goes first, so the marker count of 0 belongs to it alone, and the single
  // marker recorded later must come from the visible one.
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, hidden, &draw), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker2"), 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &draw), 0);
  ASSERT_EQ(GlRecCountOf("entry.marker2"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.marker2", 0), &e), 0);
  EXPECT_EQ(e.ints[4], 4);
  EXPECT_EQ(e.ints[5], 3);
  EXPECT_EQ(e.dim, 2);
  EXPECT_EQ(e.points[1], 2.0);
}

TEST_F(Points2, AddedToAVertexBufferSetUnlessSkipped) {
  // An external reference (blank byte -2): skipped until they are shown.
  const JsWireAt at{2, 4, 3, 0xFE};
  const int p = Point2(1, 2, &at);
  const int set = diVBOSet_New();
  ASSERT_GT(set, 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 118);
  m.arg1 = static_cast<uintptr_t>(set);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 0);
  EXPECT_EQ(GlRecCountOf("diVBOSet_AddPoint3"), 0);
  JgCdErefDisp = 1;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 0);
  JgCdErefDisp = 0;
  ASSERT_EQ(GlRecCountOf("diVBOSet_AddPoint3"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOSet_AddPoint3", 0), &e), 0);
  EXPECT_EQ(e.ints[0], set);
}

TEST_F(Points2, TransformAndTheNetMessage) {
  const int p = Point2(1, 2, nullptr);
  JsMat3 m = JgIdentMat3;
  // The matrix starts as a copy of the identity, so its identity mark has to be cleared along with
  // the change. The 5 in the last column of the second row shifts y, so 2 becomes 7 and x stays 1.
  m.ident = 0;
  m.m[1][3] = 5;
  ASSERT_EQ(Send(p, 77, &m), 0);
  EXPECT_EQ(P2(p)->p[0], 1.0);
  EXPECT_EQ(P2(p)->p[1], 7.0);
  int dim = 0;
  ASSERT_EQ(Send(p, 54, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
  int counter = 0;
  double pt[3] = {9, 9, 9};
  ASSERT_EQ(Send(p, 30, &counter, pt), 0);
  EXPECT_EQ(pt[1], 7.0);
  // The 9 in the third place is overwritten with 0, so the caller gets a complete 3D point from a
  // 2D one.
  EXPECT_EQ(pt[2], 0.0);
  // Without a net the message goes nowhere.
  EXPECT_EQ(Send(p, 5), 0);
}

}  // namespace
