// Face picking: the blanked faces an Eref draw and the blanked-pick switch
// let through, the ray-pick switch, the quick-pick filter, the face's edges,
// the pick path, a pick whose isolines cannot be made, and the ray pick's
// refusals.
#include "FaceDispFixture.h"
#include "core/JkMem.h"

using FaceDispDoubles::gSeen;

namespace {

class FacePick : public FaceDispTest {
 protected:
  void SetUp() override {
    FaceDispTest::SetUp();
    pickable[kCdFaceClass] = 1;
    tables[2] = pickable;
    rec.classTables = tables;
    rec.test = FaceDispDoubles::PickTest;
    FaceDispDoubles::gRec = &rec;
    seen.dispAnswer = kCdFacePicked;
    seen.state.forcePick = 1;
  }
  int Pick(int face) {
    seen.picked = 0;
    seen.dispMsgs = 0;
    seen.pathAtDisp = -1;
    return Send(face, kOmMethodPick, &rec);
  }
  uint8_t pickable[256] = {};
  uint8_t* tables[4] = {};
  JsPickRec rec{};
};

struct BlankCase {
  int8_t mode;
  int eref;
  int pickBlanked;
  int asked;  // the display object was asked
  int path;   // the path length when it was asked
};

TEST_F(FacePick, BlankedFacesPassOnlyAsTheSwitchesSay) {
  const BlankCase cases[] = {
      {0, 0, 0, 1, 1},   {0, 1, 0, 1, 0},    // an Eref draw pushes nothing
      {-2, 0, 0, 1, 1},                      // 254 outside an Eref draw
      {-2, 1, 0, 0, -1},                     // 254 inside one
      {-2, 1, 1, 0, -1}, {-1, 0, 0, 0, -1},  // 255 needs blanked picking
      {-1, 0, 1, 1, 1},  {-1, 1, 1, 0, -1}, {-3, 0, 1, 1, 1},
  };
  for (const BlankCase& c : cases) {
    const int f = Face();
    F(f)->mode = c.mode;
    JgCdErefDisp = c.eref;
    JgPickBlanked = c.pickBlanked;
    EXPECT_EQ(Pick(f), 0);
    EXPECT_EQ(seen.dispMsgs, c.asked) << "mode " << int(c.mode) << " eref " << c.eref;
    EXPECT_EQ(seen.pathAtDisp, c.path) << "mode " << int(c.mode) << " eref " << c.eref;
    EXPECT_EQ(seen.picked, c.asked);
    EXPECT_EQ(rec.path.count, 0);
  }
}

struct FilterCase {
  int filter;
  uint8_t ftIndx;
  int picked;
};

TEST_F(FacePick, QuickPickFilterDecidesAPickedFace) {
  const FilterCase cases[] = {
      {0, 0, 1}, {0, 3, 1}, {5, 0, 0}, {5, 3, 1}, {4, 3, 0}, {4, 0, 0}, {1, 0, 0}, {7, 3, 0},
  };
  for (const FilterCase& c : cases) {
    const int f = Face();
    F(f)->ft_indx = c.ftIndx;
    JgQuickPickIdx = c.filter;
    EXPECT_EQ(Pick(f), 0);
    EXPECT_EQ(seen.picked, c.picked) << "filter " << c.filter << " ft_indx " << int(c.ftIndx);
  }
}

TEST_F(FacePick, RaySwitchDecidesOutsideAnAreaPick) {
  struct Case {
    int ray, allSub, shades, force, asked;
  } const cases[] = {
      {1, 1, 0, 0, 1}, {1, 0, 0, 0, 0}, {2, 0, 1, 0, 1}, {2, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const int f = Face();
    JgPickRay = c.ray;
    JgCdDispAllSubObj = c.allSub;
    seen.state.shades = c.shades;
    seen.state.forcePick = c.force;
    EXPECT_EQ(Pick(f), 0);
    EXPECT_EQ(seen.dispMsgs, c.asked) << c.ray << " " << c.allSub << " " << c.shades;
  }
}

TEST_F(FacePick, AreaPickTakesTheFaceWhenTheCountersMoved) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickMode = 1;
  JgPickRay = 0;
  seen.dispAnswer = 0;
  const int f = Face();
  EXPECT_EQ(Pick(f), 0);
  EXPECT_EQ(seen.dispMsgs, 1);
  EXPECT_EQ(seen.picked, 0);
  // A display object whose pick takes something moves both counters.
  OmMethodSet(kTestDispClass, kOmMethodPick, [](JsObjHandle*, JsObjMsg*) {
    YeDispPubVars* p = YeDispPubVars::get(nullptr);
    ++p->pickCount[0];
    ++p->pickCount[1];
    return 0;
  });
  EXPECT_EQ(Pick(f), 0);
  EXPECT_EQ(seen.picked, 1);
}

TEST_F(FacePick, EdgesOfTheFaceArePickedWithTheSubObjectSwitch) {
  struct Case {
    int allSub, loopAnswer, faceAnswer, picked, loopMsgs;
  } const cases[] = {
      {1, kCdFacePicked, 0, 1, 1},
      {1, 0, 0, 0, 1},
      {1, kCdFacePicked, kCdFacePicked, 2, 1},
      {0, kCdFacePicked, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const int f = Face();
    JgCdDispAllSubObj = c.allSub;
    JgPickRay = 1;
    seen.state.forcePick = 1;
    seen.loopAnswer = c.loopAnswer;
    seen.dispAnswer = c.faceAnswer;
    seen.loopMsgs = 0;
    EXPECT_EQ(Pick(f), 0);
    EXPECT_EQ(seen.picked, c.picked);
    EXPECT_EQ(seen.loopMsgs, c.loopMsgs);
    EXPECT_EQ(rec.path.count, 0);
  }
}

TEST_F(FacePick, IsolinesThatCannotBeStoredEndThePickWithNothingPushed) {
  // Each allocation of the pick fails in turn: while the isolines are not
  // stored the display object is not asked and nothing is pushed; once they
  // are, the face is picked through its display object.
  int n = 1;
  int failedStores = 0;
  for (; n < 200; ++n) {
    const int f = Face();
    JkMemTestFailAt(n);
    const int st = Pick(f);
    JkMemTestFailAt(0);
    EXPECT_EQ(st, 0) << n;
    EXPECT_EQ(rec.path.count, 0) << n;
    if (Stored(f) == Untouched()) {
      ++failedStores;
      EXPECT_EQ(seen.dispMsgs, 0) << n;
      EXPECT_EQ(seen.picked, 0) << n;
      continue;
    }
    EXPECT_EQ(Stored(f), Fallback()) << n;
    if (seen.dispMsgs == 1 && seen.picked == 1) break;
  }
  EXPECT_LT(n, 200);
  EXPECT_GE(failedStores, 1);
}

TEST_F(FacePick, PickWithoutARecordIsRefused) {
  const int f = Face();
  EXPECT_EQ(Send(f, kOmMethodPick), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(FacePick, RayPickRefusals) {
  const int f = Face();
  JsObjHandle h{f, nullptr, 0};
  EXPECT_EQ(CdFaceRayPick(&h, nullptr), 1);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdFaceRayPick(&edge, &rec), 1);
  F(f)->mode = -1;  // blanked, not pickable
  EXPECT_EQ(CdFaceRayPick(&h, &rec), 0);
  F(f)->mode = 0;  // no surface: nothing is hit
  EXPECT_EQ(CdFaceRayPick(&h, &rec), 0);
  EXPECT_EQ(seen.picked, 0);
  EXPECT_EQ(rec.pntSet, 0);
}

}  // namespace
