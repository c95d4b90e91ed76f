// The point text marker (class 100) and class 146: the stored record, the
// text cut to its field, the display's text entry, the class answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClassObjFixture.h"
#include "annotobj/CdPtText.h"
#include "disp/DispPubVars.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

std::string gDrawn;
float gAt[3] = {};
int Text(const float pos[3], int, const char* text) {
  gDrawn = text;
  std::memcpy(gAt, pos, sizeof gAt);
  return 0;
}

class PtText : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdClass100Setup();
    CdClass146Setup();
  }
  void TearDown() override {
    OmClassesClear();
    ClassObjTest::TearDown();
  }
  JsCdPtText* Rec(int idx) { return static_cast<JsCdPtText*>(Head(idx)->record); }
  int Send(int idx, JsObjMsg* m) { return OmDocObjMsgIdx(doc, Bin(), idx, m); }
};

TEST_F(PtText, TheMarkerKeepsItsPointTextAndAttributes) {
  const double p[3] = {1.5, -2.0, 3.25};
  const JsWireAt at{4, 2, 1, 0};
  int idx = -1;
  ASSERT_EQ(CdClass100Create(p, "A1", &at, &idx), 0);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(Head(idx)->classId, kCdClsPtText);
  EXPECT_EQ(Head(idx)->size, 60);
  EXPECT_EQ(Rec(idx)->p[2], 3.25f);
  EXPECT_EQ(Rec(idx)->at.color, 4);
  EXPECT_STREQ(Rec(idx)->text, "A1");
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  Send(idx, &m);
  EXPECT_EQ(m.method, 60u);
}

TEST_F(PtText, ALongTextIsCutAndNoAttributesAreZero) {
  const std::string text(45, 'x');
  const double p[3] = {0, 0, 0};
  int idx = -1;
  ASSERT_EQ(CdClass100Create(p, text.c_str(), nullptr, &idx), 0);
  EXPECT_EQ(std::string(Rec(idx)->text), std::string(39, 'x'));
  EXPECT_EQ(Rec(idx)->at.color, 0);
  EXPECT_EQ(Rec(idx)->at.lineType, 0);
  EXPECT_EQ(Rec(idx)->at.width, 0);
  EXPECT_EQ(Rec(idx)->at.last, 0);
  ASSERT_EQ(CdClass100Create(p, nullptr, nullptr, &idx), 0);  // a null text is empty
  EXPECT_STREQ(Rec(idx)->text, "");
  EXPECT_EQ(CdClass100Create(nullptr, "a", nullptr, &idx), 1);
}

TEST_F(PtText, TheDisplayGetsTheTextAtThePoint) {
  const double p[3] = {1, 2, 3};
  int idx = -1;
  ASSERT_EQ(CdClass100Create(p, "note", nullptr, &idx), 0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  const auto saved = pv->fn.text;
  pv->fn.text = Text;
  gDrawn.clear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  EXPECT_EQ(Send(idx, &m), 0);
  EXPECT_EQ(gDrawn, "note");
  EXPECT_EQ(gAt[1], 2.0f);
  pv->fn.text = nullptr;  // no entry: nothing drawn, no failure
  gDrawn.clear();
  EXPECT_EQ(Send(idx, &m), 0);
  EXPECT_EQ(gDrawn, "");
  pv->fn.text = saved;
}

TEST_F(PtText, ClassOneFortySixAnswersItsSizeAlone) {
  std::string rec(976, '\1');
  const int idx = AddRaw(kCdCls146, rec.data(), rec.size());
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  Send(idx, &m);
  EXPECT_EQ(m.method, 976u);
  JsObjMsgInit(&m, kOmMethodClassName);
  EXPECT_EQ(Send(idx, &m), 0);
  EXPECT_NE(m.arg2, 0u);
  JsObjMsgInit(&m, kOmMethodDisp);
  EXPECT_NE(Send(idx, &m), 0);  // not answered
}

}  // namespace
