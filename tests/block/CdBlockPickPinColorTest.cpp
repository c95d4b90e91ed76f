// The colour tests of a block's pin (a point in front of its faces, the
// faces under a pixel and at a pick record's point) and the block pick
// handler through them.
#include <gtest/gtest.h>

#include <vector>

#include "ColorPickFixture.h"
#include "block/CdBlockPinDraw.h"
#include "block/PinVisitors.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "gl/GlRec.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

namespace {

class PinColorTest : public ColorPickTest {
 protected:
  // A pick message of the record whose device point is model point (x, y).
  JsObjMsg PickAt(double x, double y, JsPickRec* rec) {
    const double p[3] = {x, y, 0};
    double dev[3] = {};
    EXPECT_EQ(diObjToDev3(p, dev), 0);
    rec->devPnt[0] = static_cast<float>(dev[0]);
    rec->devPnt[1] = static_cast<float>(dev[1]);
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodPick);
    msg.arg1 = reinterpret_cast<uintptr_t>(rec);
    return msg;
  }
};

}  // namespace

// A point in front of the mesh is seen (0), one behind it is not (1), with
// and without display buffers; the display is left as it was.
TEST_F(PinColorTest, PointInFrontOrBehind) {
  const int b = StripBlock(2);
  Target();
  JsObjHandle h = H(b);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  for (int vbo : {0, 1}) {
    JgVBODisp = vbo;
    if (vbo) CdPinColorPickDataInit(kPinPickFaces);
    pv->drawPhase = 1;
    diSetDspDev(5);
    struct Case {
      double p[3];
      int want;
    };
    const Case cases[] = {
        {{0.3, 0.3, 0.5}, 0},   // in front of the first face
        {{0.3, 0.3, -0.5}, 1},  // behind it
        {{0.3, 5.0, -0.5}, 0},  // beside the mesh
    };
    for (const Case& c : cases) EXPECT_EQ(CdColorPickObjs(&h, c.p), c.want) << vbo << " " << c.p[1] << c.p[2];
    EXPECT_EQ(pv->drawPhase, 1);
    EXPECT_EQ(diInqDspDev(), 5);
    EXPECT_EQ(pv->colorPick, 0);
  }
  EXPECT_EQ(CdColorPickObjs(&h, nullptr), 1);
}

// Through the display's buffers the point takes an identifier past every
// identifier drawn: behind a later block's faces (whose identifiers start
// past the first block's) it is hidden, in front of them seen.
TEST_F(PinColorTest, ThePointsIdentifierIsNoFacesOfALaterBlock) {
  const int b1 = StripBlock(1), b2 = StripBlock(2, 5);
  Target();
  JgVBODisp = 1;
  CdPinColorPickDataInit(kPinPickFaces);
  ASSERT_EQ(CdPinColorPickNextId(), 4);
  struct Case {
    int block;
    double p[3];
    int want;
  };
  const Case cases[] = {
      {b2, {6.3, 0.3, -0.5}, 1},  // behind the second block's second face (identifier 3)
      {b2, {5.3, 0.3, -0.5}, 1},  // behind its first face (identifier 2)
      {b2, {6.3, 0.3, 0.5}, 0},
      {b1, {0.3, 0.3, -0.5}, 1},
  };
  for (const Case& c : cases) {
    JsObjHandle h = H(c.block);
    EXPECT_EQ(CdColorPickObjs(&h, c.p), c.want) << c.block << " " << c.p[0] << " " << c.p[2];
  }
}

// The faces under a pixel, drawn from the block's list with face
// identifiers; a pixel off the mesh: none.
TEST_F(PinColorTest, FacesUnderAPixel) {
  const int b = StripBlock(3);
  JsObjHandle h = H(b);
  std::vector<int> faces, ids;
  std::vector<float> coords;
  PinColorPickVisitor v(&faces, &coords);
  CdPinForEachFace(&h, v, false);
  float p[2];
  Window(1.3, 0.4, p);
  ASSERT_EQ(CdBlockPickPinColor(&h, p[0], p[1], &ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{faces[1]}));
  EXPECT_EQ(YeDispPubVars::get(nullptr)->colorPick, 0);
  Window(1.3, 4.0, p);
  ASSERT_EQ(CdBlockPickPinColor(&h, p[0], p[1], &ids), 0);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(CdBlockPickPinColor(&h, 0, 0, nullptr), 1);
}

// The faces under a pixel read a 2 x 2 window at the pixel with y turned to
// count up, the block's list drawn under shader 24 and the shader off after;
// the draw phase, context and device are put back, with buffers or without.
TEST_F(PinColorTest, APixelsFacesAreReadInATwoPixelWindow) {
  const int b = StripBlock(3);
  Target();
  JsObjHandle h = H(b);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  for (int vbo : {0, 1}) {
    JgVBODisp = vbo;
    pv->drawPhase = 4;
    pv->drawContext = 6;
    diSetDspDev(5);
    GlRecClear();
    std::vector<int> ids;
    ASSERT_EQ(CdBlockPickPinColor(&h, 120.7f, 80.2f, &ids), 0) << vbo;
    EXPECT_EQ(IntsOf("diColorPickInqClosestPickedIDs"), (std::vector<int>{120, pv->winH - 80, 2, 2, 0, 0})) << vbo;
    EXPECT_EQ(IntsOf("diShaderOn"), (std::vector<int>{24})) << vbo;
    EXPECT_GT(GlRecFindLast("diShaderOff"), GlRecFindLast("diShaderOn")) << vbo;
    EXPECT_EQ(pv->drawPhase, 4) << vbo;
    EXPECT_EQ(pv->drawContext, 6) << vbo;
    EXPECT_EQ(diInqDspDev(), 5) << vbo;
    EXPECT_EQ(pv->colorPick, 0) << vbo;
  }
}

// Outside the view: 0, no colour pick. In view but off the mesh: the
// colour pick runs and finds nothing.
TEST_F(PinColorTest, PickOutsideTheViewAsksNothing) {
  const int b = PinBlock();
  gBlocks.push_back(b);
  Target();
  JsObjHandle h = H(b);
  JsPickRec rec{};
  JsObjMsg msg = PickAt(5, 5, &rec);
  DiTestAnswers()->boxCheck = 1;
  GlRecClear();
  EXPECT_EQ(CdBlockPickPin(&h, &msg), 0);
  EXPECT_EQ(GlRecCountOf("diColorPickStart"), 0);
  DiTestAnswers()->boxCheck = 0;
  EXPECT_EQ(CdBlockPickPin(&h, &msg), 0);
  EXPECT_EQ(GlRecCountOf("diColorPickStart"), 1);
}

// A face under the pick point: the colour pick finds it, the triangle test
// stores the cut point and names the face in the picked parameters.
TEST_F(PinColorTest, PickByTheFacesUnderThePickPoint) {
  const int b = PinBlock();
  gBlocks.push_back(b);
  Target();
  JsObjHandle h = H(b);
  JsPickRec rec{};
  rec.wantPnt = 1;
  JsObjMsg msg = PickAt(0.7, 0.6, &rec);
  DiTestAnswers()->boxCheck = 0;
  EXPECT_EQ(CdBlockPickPin(&h, &msg), 99999);
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_EQ(rec.par[0], 1.0f);
  EXPECT_EQ(rec.par[1], 3.0f);
  EXPECT_NEAR(rec.pnt[0], 0.7, 1e-4);
  EXPECT_NEAR(rec.pnt[1], 0.6, 1e-4);
  // The faces the pick record's point lies on, through the store.
  std::vector<int> ids;
  ASSERT_EQ(CdBlockPickPinList(&h, &rec, &ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{3}));
  EXPECT_EQ(CdBlockPickPinList(&h, nullptr, &ids), 1);
  EXPECT_TRUE(ids.empty());
}
