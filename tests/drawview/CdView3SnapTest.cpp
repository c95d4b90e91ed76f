// The drawing view's answer to the snap message 28: a dependent view hit
// through its members and label texts, another view through its box.
#include <gtest/gtest.h>

#include "View3Fixture.h"
#include "disp/DispTest.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

namespace {

using view3_test::View3Test;

constexpr int kMiss = 502, kTaken = 503, kText = 76;
int gAsked = 0;
int Miss(JsObjHandle*, JsObjMsg* m) {
  ++gAsked;
  return m->method == kOmMethodPick ? 0 : 1;
}
int Taken(JsObjHandle*, JsObjMsg* m) {
  ++gAsked;
  return m->method == kOmMethodPick ? 99999 : 1;
}

class View3Snap : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kMiss, kOmMethodPick, Miss);
    OmMethodSet(kTaken, kOmMethodPick, Taken);
    OmMethodSet(kText, kOmMethodPick, Taken);
    DiTestReset();
    gAsked = 0;
  }
  void TearDown() override {
    DiTestReset();
    View3Test::TearDown();
  }
  int Obj(int cls) {
    const int32_t w = 0;
    return AddRaw(cls, &w, sizeof(w));
  }
  float Snap(int view, uint32_t* method = nullptr) {
    JsPickRec rec{};
    rec.snap[0] = 7.0f;  // untouched on a miss
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSnap);
    m.arg1 = reinterpret_cast<uintptr_t>(&rec);
    JsObjHandle h = H(view);
    EXPECT_EQ(OmDocObjMsg(doc, Bin(), &h, &m), 0);
    if (method) *method = m.method;
    return rec.snap[0];
  }
};

TEST_F(View3Snap, ADependentViewIsHitThroughItsMembers) {
  const int v = RawView(kCdV3TypeSect22);
  const int text = Obj(kText);
  V(v)->grp1 = Group({Obj(kMiss), text, Obj(kTaken)});
  uint32_t method = 0;
  EXPECT_EQ(Snap(v, &method), -static_cast<float>(text));   // the label text picked
  EXPECT_EQ(method, static_cast<uint32_t>(kOmMethodSnap));  // the message number is put back
  EXPECT_EQ(gAsked, 2);                                     // the search ends at the first hit
  V(v)->grp1 = Group({Obj(kMiss), Obj(kTaken)});
  EXPECT_EQ(Snap(v), -1.0f);  // another member: the view itself
  V(v)->grp1 = Group({Obj(kMiss)});
  EXPECT_EQ(Snap(v), 7.0f);  // nothing hit
  V(v)->grp18 = Group({Obj(kTaken)});
  EXPECT_EQ(Snap(v), -1.0f);  // list 18 as a group
}

TEST_F(View3Snap, AnotherViewIsHitThroughItsBox) {
  const int v = RawView(kCdV3TypeProjFirst);
  V(v)->lim[0] = 0, V(v)->lim[1] = 10, V(v)->lim[2] = 0, V(v)->lim[3] = 5;
  V(v)->grp1 = Group({Obj(kTaken)});  // not asked
  DiTestAnswers()->testRect2 = 0;
  EXPECT_EQ(Snap(v), 7.0f);
  DiTestAnswers()->testRect2 = 1;
  EXPECT_EQ(Snap(v), -1.0f);
  EXPECT_EQ(gAsked, 0);
}

}  // namespace
