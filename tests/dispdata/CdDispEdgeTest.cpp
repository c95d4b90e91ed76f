// The display edge (class 458), the display dimension (class 459) and the
// display texture (class 460): creation, the polyline kept or made again,
// boxes, properties, the attached polyline and the texture's data.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DispDataFixture.h"
#include "TempPathScope.h"
#include "access/JsObjGenAt.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "feature/CdEmbed.h"
#include "om/OmArray.h"
#include "om/OmHandle.h"
#include "pick/CdPickRec.h"

namespace {

// What the polyline stand-in (class 75) was sent.
std::vector<int> gSent;
// Logs the method number and answers 0 without reading the handle, so a Stream record need not
// hold a real polyline. What reaches the log shows what an edge or dimension passed on.
int PlineSeen(JsObjHandle*, JsObjMsg* msg) {
  gSent.push_back(static_cast<int>(msg->method));
  return 0;
}

class DispEdge : public DispDataTest {
 protected:
  void SetUp() override {
    DispDataTest::SetUp();
    OmReviseSet(kCdClsPntStream3, nullptr, 0, 4);
    for (int m : {kOmMethodBox, kOmMethodDispEdges, kOmMethodXform}) OmMethodSet(kCdClsPntStream3, m, PlineSeen);
    // The log is shared by the whole file; without this, a test would also count the messages of
    // the one before it.
    gSent.clear();
    // The buffer switch is a global that one test below turns off, so its value is kept here and
    // put back in TearDown.
    savedVbo = JgVBODisp;
  }
  void TearDown() override {
    JgVBODisp = savedVbo;
    DispDataTest::TearDown();
  }
  // Makes a class-75 record of zeros with a leading 1. The float count sets the record's size at
  // four bytes each, so Stream(3) is 12 bytes. At least one float is needed, as the first is
  // written unconditionally.
  int Stream(int floats) {
    std::vector<float> f(static_cast<size_t>(floats), 0.0f);
    f[0] = 1;
    return AddRaw(kCdClsPntStream3, f.data(), f.size() * sizeof(float));
  }
  // The class of the object decides what the edge becomes: a class-75 object is taken as its
  // polyline, any other class as its source.
  int EdgeOf(int object) {
    JsObjHandle o{object, nullptr, 0};
    int e = -1;
    EXPECT_EQ(CdDispEdgeCreate(&o, &wire, &e), 0);
    return e;
  }
  const JsWireAt wire{4, 1, 2, 0};
  int savedVbo = 0;
};

// An edge made from a polyline keeps that object's own index and has no source, hence -1. The box
// is answered by passing the message on.
TEST_F(DispEdge, APolylineIsTheEdgeItselfAndAnswersItsBox) {
  const int pl = Stream(3);
  const int e = EdgeOf(pl);
  const JsCdDispEdge* r = RecOf<JsCdDispEdge>(e);
  EXPECT_EQ(Head(e)->size, 36);
  EXPECT_EQ(r->source, -1);
  EXPECT_EQ(r->pline, pl);
  EXPECT_EQ(r->wire.color, 4);
  double box[6] = {};
  EXPECT_EQ(Send(e, kOmMethodBox, box, nullptr), 0);
  EXPECT_EQ(gSent, std::vector<int>{kOmMethodBox});
}

// A texture serves here simply as an object that is not class 75. The edge records it as the
// source and gets an object of the null class to stand in its polyline field.
TEST_F(DispEdge, AnyOtherObjectIsTheSourceWithAPlaceholder) {
  int src = -1;
  ASSERT_EQ(CdDispTextureCreate(0, 0, 0, 0, 0, &src), 0);
  const int e = EdgeOf(src);
  const JsCdDispEdge* r = RecOf<JsCdDispEdge>(e);
  EXPECT_EQ(r->source, src);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->pline), kOmClassNull);
  JsObjHandle o{src, nullptr, 0};
  int idx = 0;
  // A null wire is refused with 1. The count below still finds just the first edge, so the refused
  // call left nothing behind.
  EXPECT_EQ(CdDispEdgeCreate(&o, nullptr, &idx), 1);
  EXPECT_EQ(CountOfClass(kCdClsDispEdge), 1);
}

// The sign of the code gives the direction: negative reads into the value, positive writes from
// it. The answer is 0 even for a code the edge does not know, so a reader must look at the code,
// which then comes back as 0.
TEST_F(DispEdge, SourceProperty) {
  const int e = EdgeOf(Stream(3));
  int32_t code = -kCdDispEdgeVarSource, value = 0;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(value, -1);
  code = kCdDispEdgeVarSource;
  value = 9;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(RecOf<JsCdDispEdge>(e)->source, 9);
  code = -7;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(code, 0);
}

// A source without a curve cannot give a finer polyline: a small polyline
// with no tolerance recorded is made again (and fails), a large one never.
TEST_F(DispEdge, ALargePolylineIsNeverMadeAgain) {
  JgVBODisp = 0;
  pv->drawPhase = 2;
  int src = -1;
  ASSERT_EQ(CdDispTextureCreate(0, 0, 0, 0, 0, &src), 0);
  // Stream(n) holds 4n bytes, so the last two cases stand one float under the size limit and at
  // it. At the limit the polyline already counts as large: it is sent the draw message and the
  // answer is 0. Below it, the attempt to make it again gives 1 and nothing is sent.
  struct {
    int floats;
    int status;
    size_t sent;
  } cases[] = {{3, 1, 0}, {kCdDispEdgeMaxBytes / 4 - 1, 1, 0}, {kCdDispEdgeMaxBytes / 4, 0, 1}};
  for (const auto& c : cases) {
    gSent.clear();
    const int e = EdgeOf(src);
    // Writing the field directly gives the edge both a source and a filled polyline, which
    // creation from a texture does not, as it leaves a placeholder there.
    RecOf<JsCdDispEdge>(e)->pline = Stream(c.floats);
    EXPECT_EQ(Send(e, kOmMethodDispEdges, nullptr, nullptr), c.status) << c.floats;
    EXPECT_EQ(gSent.size(), c.sent) << c.floats;
  }
}

// One message serves both directions. With dir set to write, the edge takes the fields whose valid
// flags are set; the zeroed structure sent afterwards reads them back.
TEST_F(DispEdge, AttributeExchangeOfWireLayerAndAttributeByte) {
  const int e = EdgeOf(Stream(3));
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = JsWireAt{7, 2, 3, 0};
  w.layer = 5;
  w.layer2 = 6;
  w.validWire = w.validLayer = w.validLayer2 = 1;
  ASSERT_EQ(Send(e, kOmMethodGenAt, &w, nullptr), 0);
  // Everything starts at zero, so the 7, 5 and 6 found below, and the valid flag, can only have
  // come from the edge.
  JsObjGenAt g{};
  ASSERT_EQ(Send(e, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.wire.color, 7);
  EXPECT_EQ(g.layer, 5);
  EXPECT_EQ(g.layer2, 6);
  EXPECT_EQ(g.validWire, 1);
}

class DispDim : public DispEdge {};

// Null placement and null wire select the identity matrix and the active wire attributes. The
// value is too large for 32 bits, so a cut to an int anywhere on its way into the record would
// show.
TEST_F(DispDim, CreateAndTheUnattachedPolyline) {
  int d = -1;
  ASSERT_EQ(CdDispDimCreate(nullptr, 1234567890123LL, nullptr, &d), 0);
  const JsCdDispDim* r = RecOf<JsCdDispDim>(d);
  EXPECT_EQ(Head(d)->size, 144);
  EXPECT_EQ(r->pline, -1);
  EXPECT_EQ(r->value, 1234567890123LL);
  EXPECT_EQ(std::memcmp(&r->placement, &JgIdentMat3, sizeof(JsMat3)), 0);
  EXPECT_EQ(std::memcmp(&r->wire, &JgCdActWireAt, sizeof(JsWireAt)), 0);
  // The handle starts with 5 and 3 so that clearing it can be seen. A dimension with no polyline
  // yet has its own status, distinct from the 1 given for a wrong class.
  JsObjHandle h{d, nullptr, 0}, out{5, nullptr, 3};
  EXPECT_EQ(CdDispDimGetCop3(&h, &out), kCdDispDimNoCop3);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(out.z, 0u);
}

// Attaching has three outcomes: the same polyline again changes nothing, another polyline replaces
// the old one and deletes it, and an object of another class is ignored with status 0.
TEST_F(DispDim, AttachKeepsTheSamePolylineAndDropsAnOldOne) {
  int d = -1;
  ASSERT_EQ(CdDispDimCreate(nullptr, 0, &wire, &d), 0);
  const int first = Stream(3), second = Stream(3);
  JsObjHandle p1{first, nullptr, 0}, p2{second, nullptr, 0};
  ASSERT_EQ(Send(d, kOmMethodAddTo, &p1, nullptr), 0);
  JsObjHandle h{d, nullptr, 0}, out{};
  EXPECT_EQ(CdDispDimGetCop3(&h, &out), 0);
  EXPECT_EQ(out.idx, first);
  // The second attach of the same object must be recognised before the old polyline is dropped;
  // otherwise the dimension would delete the very polyline it goes on naming.
  ASSERT_EQ(Send(d, kOmMethodAddTo, &p1, nullptr), 0);
  EXPECT_NE(Head(first), nullptr);
  ASSERT_EQ(Send(d, kOmMethodAddTo, &p2, nullptr), 0);
  EXPECT_EQ(RecOf<JsCdDispDim>(d)->pline, second);
  EXPECT_EQ(Head(first), nullptr);
  // Another class is ignored.
  JsObjHandle other{Shape(), nullptr, 0};
  EXPECT_EQ(Send(d, kOmMethodAddTo, &other, nullptr), 0);
  EXPECT_EQ(RecOf<JsCdDispDim>(d)->pline, second);
}

// With no polyline the draw answers 0 and sends nothing. The log is not cleared between steps, so
// its size staying at 1 at the end means that the hidden dimension sent no second message.
TEST_F(DispDim, DrawsItsPolylineOnlyWhenShown) {
  int d = -1;
  ASSERT_EQ(CdDispDimCreate(nullptr, 0, &wire, &d), 0);
  EXPECT_EQ(Send(d, kOmMethodDispEdges, nullptr, nullptr), 0);
  EXPECT_TRUE(gSent.empty());
  RecOf<JsCdDispDim>(d)->pline = Stream(3);
  EXPECT_EQ(Send(d, kOmMethodDispEdges, nullptr, nullptr), 0);
  EXPECT_EQ(gSent, std::vector<int>{kOmMethodDispEdges});
  // A last wire byte of 200 already hides the dimension from drawing; it need not be 255.
  RecOf<JsCdDispDim>(d)->wire.last = 200;
  EXPECT_EQ(Send(d, kOmMethodDispEdges, nullptr, nullptr), 0);
  EXPECT_EQ(gSent.size(), 1u);
}

// A wrong class is refused before the output is touched, so the 5 stays. An unattached dimension,
// by contrast, clears the handle to -1.
TEST_F(DispDim, GetCop3OfAnotherClassLeavesTheHandle) {
  JsObjHandle s{Shape(), nullptr, 0}, out{5, nullptr, 3};
  EXPECT_EQ(CdDispDimGetCop3(&s, &out), 1);
  EXPECT_EQ(out.idx, 5);
}

// The temporary path lasts from SetUp to TearDown, which is why it sits behind a pointer. It ends
// before the base fixture is taken down.
class DispTexture : public DispEdge {
 protected:
  void SetUp() override {
    DispEdge::SetUp();
    CdEmbedClassSetup();
    temp = std::make_unique<TempPathScope>("dtex");
  }
  void TearDown() override {
    temp.reset();
    DispEdge::TearDown();
  }
  std::unique_ptr<TempPathScope> temp;
};

TEST_F(DispTexture, DataComesBackInItsOrderWithTheImageWritten) {
  int img = -1, t = -1;
  ASSERT_EQ(CdEmbedCreate("wood.bmp", "BMwood", 6, &img), 0);
  ASSERT_EQ(CdDispTextureCreate(img, 11, 22, 33, 44, &t), 0);
  EXPECT_EQ(Head(t)->size, 40);
  int v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  char path[512] = {};
  // The second value is asked for before the first: creation takes 11, 22, 33, 44, while the
  // outputs here run v2, v1, v3, v4. Passing them in creation order would leave v1 at 22. The
  // image is also written out under its own name, and the path returned.
  ASSERT_EQ(CdDispTextureGetData(t, &v2, &v1, &v3, &v4, sizeof path, path), 0);
  EXPECT_EQ(v1, 11);
  EXPECT_EQ(v2, 22);
  EXPECT_EQ(v3, 33);
  EXPECT_EQ(v4, 44);
  EXPECT_EQ(std::string(path), temp->path() + "/wood.bmp");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DispTexture, WrongObjectsLeaveTheOutputsUntouched) {
  int noImage = -1;
  ASSERT_EQ(CdDispTextureCreate(0, 1, 2, 3, 4, &noImage), 0);
  // A shape, a texture whose image number is 0 and an index without an object all give 1. The
  // preset -5 values and the text show that nothing is written before the image has been found.
  for (int idx : {Shape(), noImage, 9999}) {
    int v1 = -5, v2 = -5, v3 = -5, v4 = -5;
    char path[64] = "kept";
    EXPECT_EQ(CdDispTextureGetData(idx, &v2, &v1, &v3, &v4, sizeof path, path), 1) << idx;
    EXPECT_EQ(v1, -5);
    EXPECT_EQ(v2, -5);
    EXPECT_EQ(v3, -5);
    EXPECT_EQ(v4, -5);
    EXPECT_STREQ(path, "kept");
  }
}

// The same sign rule as for the edge's source. The unknown read code -78 comes back as 0 here,
// although the display face does answer that code.
TEST_F(DispTexture, ImageProperty) {
  int t = -1;
  ASSERT_EQ(CdDispTextureCreate(3, 0, 0, 0, 0, &t), 0);
  int32_t code = -kCdDispTextureVarImage, value = 0;
  EXPECT_EQ(Send(t, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(value, 3);
  code = kCdDispTextureVarImage;
  value = 8;
  EXPECT_EQ(Send(t, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(RecOf<JsCdDispTexture>(t)->image, 8);
  code = -78;
  EXPECT_EQ(Send(t, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(code, 0);
}

}  // namespace

namespace {

// The pick of an edge and a dimension: their polyline picks for them and a
// hit reaches the pick's callback with the object on the path; the
// dimension is locked while the callback runs.
struct Hit {
  // The -1 values mean that the callback has not run, or, for the lock depth, that its probe lock
  // failed.
  int object = -1;
  int depth = -1;
  int lockDepth = -1;  // the object's lock depth while the callback runs
};
Hit gHit;
// Copies what the pick holds at the moment of the hit, since the path is emptied again before the
// pick returns. The 1 it gives back is what the sender of the pick message receives.
int HitCallback(JsObjHandle* h, void* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(static_cast<JsObjMsg*>(msg)->arg1);
  gHit.object = h->idx;
  gHit.depth = rec->path.count;
  int saved = -1;
  // Locking reports the depth found before this lock: 0 for a free object, 1 if the pick already
  // holds it. The unlock with the same saved value undoes the probe.
  if (OmBinObjLock(JgOm->activeBin, h, &saved) == 0) {
    gHit.lockDepth = saved;
    OmBinObjUnLock(JgOm->activeBin, h, &saved);
  }
  return 1;
}

class DispEdgePick : public DispEdge {
 protected:
  void SetUp() override {
    DispEdge::SetUp();
    pick = std::make_unique<PickTables>(HitCallback);
    gHit = Hit{};
    // The answer 99999 means the polyline did not handle the pick, which makes the edge or
    // dimension take the hit itself.
    OmMethodSet(kCdClsPntStream3, kOmMethodPick, [](JsObjHandle*, JsObjMsg*) { return 99999; });
  }
  std::unique_ptr<PickTables> pick;
  std::vector<std::vector<uint8_t>>& tables() { return pick->tables; }
};

TEST_F(DispEdgePick, ThePolylinePicksForTheEdge) {
  const int e = EdgeOf(Stream(3));
  EXPECT_EQ(Send(e, kOmMethodPick, &pick->rec, nullptr), 0);  // not a pickable class
  EXPECT_EQ(gHit.object, -1);
  // This entry lets edges be picked; with it at zero the same message gave 0 and no callback.
  tables()[2][kCdClsDispEdge] = 1;
  EXPECT_EQ(Send(e, kOmMethodPick, &pick->rec, nullptr), 1);
  EXPECT_EQ(gHit.object, e);
  EXPECT_EQ(gHit.depth, 1);
  // The edge was on the path during the callback, at depth 1, and has been taken off again; the
  // feature depth is likewise back at -1.
  EXPECT_EQ(pick->rec.path.count, 0);
  EXPECT_EQ(pick->rec.ftrDepth, -1);
  // Blanked, it is passed over unless blanked objects may be picked.
  gHit = Hit{};
  RecOf<JsCdDispEdge>(e)->wire.last = 255;
  EXPECT_EQ(Send(e, kOmMethodPick, &pick->rec, nullptr), 0);
  EXPECT_EQ(gHit.object, -1);
  // One below 255 the edge is picked again, so for an edge's pick 254 does not count as blanked.
  RecOf<JsCdDispEdge>(e)->wire.last = 254;
  EXPECT_EQ(Send(e, kOmMethodPick, &pick->rec, nullptr), 1);
  EXPECT_EQ(gHit.object, e);
}

TEST_F(DispEdgePick, TheDimensionIsLockedWhileItsHitIsTaken) {
  int d = -1;
  ASSERT_EQ(CdDispDimCreate(nullptr, 0, &wire, &d), 0);
  RecOf<JsCdDispDim>(d)->pline = Stream(3);
  // No table entry is set for the dimension's class, yet its hit is taken, unlike the edge's.
  EXPECT_EQ(Send(d, kOmMethodPick, &pick->rec, nullptr), 1);
  EXPECT_EQ(gHit.object, d);
  EXPECT_EQ(gHit.lockDepth, 1);
  JsObjHandle h{d, nullptr, 0};
  int saved = -1;
  // The lock found a depth of 0, so the pick gave its own lock back. The unlock below balances the
  // one made here.
  ASSERT_EQ(OmBinObjLock(Bin(), &h, &saved), 0);
  EXPECT_EQ(saved, 0);  // unlocked again
  OmBinObjUnLock(Bin(), &h, &saved);
}

}  // namespace
