// The colour-pick store of pin blocks, the colour pick at a point and over a
// rectangle with its read-back and decoding, the off-screen window size and
// what a pick leaves of the display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "ColorPickFixture.h"
#include "block/CdBlockPin.h"
#include "DbLogged.h"
#include "core/JkEsc.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "gl/GlRec.h"
#include "gl/YeGL.h"

namespace {

using Hits = PinColorPickHits;

JsPinPickInput At(int kind, const float win[2], int area = 0) {
  JsPinPickInput in{};
  in.kind = kind;
  in.area = area;
  in.devPnt[0] = win[0];
  in.devPnt[1] = win[1];
  return in;
}

}  // namespace

// Two blocks of 10 and 5 faces picked by edges: the second block's
// identifiers start at 31, and identifier 31 is the first edge of its first
// face. Identifiers of no block decode to nothing.
TEST_F(ColorPickTest, EdgeIdentifiersRunOverTheBlocks) {
  const int b1 = StripBlock(10), b2 = StripBlock(5, 20);
  Target();
  CdPinColorPickDataInit(kPinPickEdges);
  EXPECT_EQ(JkProgressTestLast(), -1);
  ASSERT_EQ(CdPinColorPickBlocks(), (std::vector<int>{b1, b2}));
  ASSERT_NE(CdPinColorPickEntryOf(b2), nullptr);
  EXPECT_EQ(CdPinColorPickEntryOf(b1)->faces.size(), 10u);
  EXPECT_EQ(CdPinColorPickEntryOf(b2)->faces.size(), 5u);
  EXPECT_EQ(IntsOf("diVBOPinPickList_LoadFrontEdgeData"), (std::vector<int>{b2, 45, 31}));
  EXPECT_EQ(CdPinColorPickNextId(), 46);
  // Loaded into the display's buffers: the store keeps only the faces.
  EXPECT_TRUE(CdPinColorPickEntryOf(b2)->coords.empty());

  JsObjHandle h2 = H(b2);
  const int f0 = CdPinColorPickEntryOf(b2)->faces[0];
  const float p[2] = {0, 0};
  struct Case {
    std::vector<int> ids;
    Hits want;
  };
  const Case cases[] = {
      {{31}, {{b2, std::get<0>(CdPinFaceEdgeIdxs(&h2, f0))}}},
      {{33}, {{b2, std::get<2>(CdPinFaceEdgeIdxs(&h2, f0))}}},
      {{0, -4, 46, 1000}, {}},
  };
  for (const Case& c : cases) {
    DiTestSetPickedIds(c.ids.data(), static_cast<int>(c.ids.size()));
    Hits got;
    CdPinColorPick(true, At(kPinPickEdges, p, 1), {b1, b2}, got);
    EXPECT_EQ(got, c.want) << c.ids[0];
  }
}

// Without display buffers the corners stay in the store for the triangle
// by triangle drawing.
TEST_F(ColorPickTest, CornersKeptWithoutBuffers) {
  JgVBODisp = 0;
  const int b = StripBlock(3);
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  ASSERT_NE(CdPinColorPickEntryOf(b), nullptr);
  EXPECT_EQ(CdPinColorPickEntryOf(b)->coords.size(), 27u);
  EXPECT_EQ(CdPinColorPickDataClear(), 0);
  EXPECT_EQ(CdPinColorPickEntryOf(b), nullptr);
  EXPECT_TRUE(CdPinColorPickBlocks().empty());
}

// No blocks with pins: nothing stored, no progress.
TEST_F(ColorPickTest, NoBlocksNoStore) {
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  EXPECT_TRUE(CdPinColorPickBlocks().empty());
  EXPECT_EQ(CdPinColorPickNextId(), 1);
}

// A closest pick reads 2 x 2 pixels for faces and 14 x 14 for edges and
// corners, at the pick point with y turned to count up.
TEST_F(ColorPickTest, ClosestWindowByKind) {
  const int b = StripBlock(2);
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  const float p[2] = {100.7f, 50.2f};
  for (auto [kind, side] : {std::pair{kPinPickFaces, 2}, {kPinPickEdges, 14}, {kPinPickVertices, 14}}) {
    Hits got;
    CdPinColorPick(false, At(kind, p), {b}, got);
    EXPECT_EQ(IntsOf("diColorPickInqClosestPickedIDs"), (std::vector<int>{100, 600 - 50, side, side, 0, 0})) << kind;
  }
}

// Picks through the colour buffer, triangle by triangle: the face, edge and
// corner under a point, and every face of a rectangle, as exact pairs.
TEST_F(ColorPickTest, PickedThroughTheColourBuffer) {
  JgVBODisp = 0;
  const int b1 = StripBlock(4), b2 = StripBlock(3, 10);
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  JsObjHandle h1 = H(b1), h2 = H(b2);
  const std::vector<int> f1 = CdPinColorPickEntryOf(b1)->faces;
  const std::vector<int> f2 = CdPinColorPickEntryOf(b2)->faces;
  float p[2];
  Window(11.3, 0.4, p);  // inside the second block's second triangle
  Hits got;
  CdPinColorPick(false, At(kPinPickFaces, p), {b1, b2}, got);
  EXPECT_EQ(got, (Hits{{b2, f2[1]}}));

  CdPinColorPickDataInit(kPinPickVertices);
  Window(2.0, 1.0, p);  // the top corner of the first block's third triangle
  got.clear();
  CdPinColorPick(false, At(kPinPickVertices, p), {b1, b2}, got);
  EXPECT_EQ(got, (Hits{{b1, std::get<2>(CdPinFaceVtxIdxs(&h1, f1[2]))}}));

  CdPinColorPickDataInit(kPinPickEdges);
  Window(0.5, 0.0, p);  // the middle of the first triangle's bottom edge
  got.clear();
  CdPinColorPick(false, At(kPinPickEdges, p), {b1, b2}, got);
  EXPECT_EQ(got, (Hits{{b1, std::get<1>(CdPinFaceEdgeIdxs(&h1, f1[0]))}}));

  // A rectangle over the lower halves of the second block's first two
  // triangles and nothing of the first block.
  CdPinColorPickDataInit(kPinPickFaces);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  float a[2], c[2];
  Window(10.1, 0.3, a);
  Window(11.6, 0.1, c);
  const float rect[4] = {a[0], c[0], a[1], c[1]};
  std::copy(rect, rect + 4, pv->pickRect);
  got.clear();
  CdPinColorPick(false, At(kPinPickFaces, p, 1), {b1, b2}, got);
  EXPECT_EQ(got, (Hits{{b2, f2[0]}, {b2, f2[1]}}));
  EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), std::vector<float>(rect, rect + 4));
  (void)h2;
}

// A face hidden behind another block's face is not picked.
TEST_F(ColorPickTest, TheFrontFaceHides) {
  JgVBODisp = 0;
  const int back = StripBlock(1, 0, -1), front = StripBlock(1, 0, 1);
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  float p[2];
  Window(0.3, 0.3, p);
  Hits got;
  CdPinColorPick(false, At(kPinPickFaces, p), {back, front}, got);
  EXPECT_EQ(got, (Hits{{front, CdPinColorPickEntryOf(front)->faces[0]}}));
}

// The whole-window flag reads the whole window and puts the rectangle back;
// so are the draw phase, the device and the pass switch.
TEST_F(ColorPickTest, WholeWindowAndWhatIsRestored) {
  JgVBODisp = 0;
  const int b = StripBlock(2);
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const float rect[4] = {1, 2, 3, 4};
  std::copy(rect, rect + 4, pv->pickRect);
  pv->drawPhase = 1;
  diSetDspDev(5);
  const float p[2] = {0, 0};
  Hits got;
  CdPinColorPick(true, At(kPinPickFaces, p, 1), {b}, got);
  EXPECT_EQ(IntsOf("diColorPickInqPickedIDs"), (std::vector<int>{400, 300, 800, 600, 0, 2}));
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), std::vector<float>(rect, rect + 4));
  EXPECT_EQ(pv->drawPhase, 1);
  EXPECT_EQ(diInqDspDev(), 5);
  EXPECT_EQ(pv->colorPick, 0);
}

// Buffer path over a rectangle: a block whose projected box misses it gives
// nothing and leaves the rectangle; one under it gives its faces there; an
// empty rectangle stops before any read-back.
TEST_F(ColorPickTest, BufferPathOverARectangle) {
  const int b = StripBlock(3);
  Target();
  CdPinColorPickDataInit(kPinPickFaces);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const float far[4] = {700, 790, 10, 20};
  std::copy(far, far + 4, pv->pickRect);
  const float p[2] = {0, 0};
  Hits got;
  GlRecClear();
  CdPinColorPick(false, At(kPinPickFaces, p, 1), {b}, got);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(GlRecCountOf("diColorPickStart"), 0);
  EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), std::vector<float>(far, far + 4));

  float a[2], c[2];
  Window(1.1, 0.6, a);
  Window(1.4, 0.1, c);
  const float rect[4] = {a[0], c[0], a[1], c[1]};
  std::copy(rect, rect + 4, pv->pickRect);
  const int w = pv->winW, hgt = pv->winH;
  CdPinColorPick(false, At(kPinPickFaces, p, 1), {b}, got);
  EXPECT_EQ(got, (Hits{{b, CdPinColorPickEntryOf(b)->faces[1]}}));
  EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), std::vector<float>(rect, rect + 4));
  EXPECT_EQ(pv->winW, w);
  EXPECT_EQ(pv->winH, hgt);
  EXPECT_FLOAT_EQ(diCurVuScale(), 6.0f);

  const float empty[4] = {a[0] + 2, a[0] + 1, a[1], c[1]};
  std::copy(empty, empty + 4, pv->pickRect);
  const int one = CdPinColorPickEntryOf(b)->faces[0] / 3 + 1;
  DiTestSetPickedIds(&one, 1);
  got.clear();
  GlRecClear();
  CdPinColorPick(false, At(kPinPickFaces, p, 1), {b}, got);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(GlRecCountOf("diColorPickInqPickedIDs"), 0);
}

// The off-screen window: at least max(8 x faces, 10^6) pixels of the
// rectangle's aspect, within the largest texture side; inverted rectangles
// refused.
TEST_F(ColorPickTest, OffScreenSize) {
  const int b = StripBlock(2);
  JsObjHandle h = H(b);
  struct Case {
    float x0, x1, y0, y1;
    int maxTex;
    int st, w, h;
  };
  const Case cases[] = {
      {0, 99, 0, 99, 8192, 0, 1000, 1000},                                           // 100 x 100 grows to 10^6 pixels
      {0, 199, 0, 49, 8192, 0, 2000, 500},                                           // a = 1/4
      {0, 49, 0, 199, 8192, 0, 500, 2000},                                           // a = 4
      {0, 199, 0, 49, 1024, 0, 1024, 256},                                           // cut to the texture side
      {0, 49, 0, 199, 1024, 0, 256, 1024}, {0, 2999, 0, 2999, 8192, 0, 3000, 3000},  // already large enough
      {5, 4, 0, 10, 8192, 1, -1, -1},      {0, 10, 5, 4, 8192, 1, -1, -1},
  };
  for (const Case& c : cases) {
    GlTestSetMaxTextureSize(c.maxTex);
    int w = -1, hh = -1;
    EXPECT_EQ(CdPinColorPickBufSize(&h, c.x0, c.x1, c.y0, c.y1, &w, &hh), c.st) << c.x1 << " " << c.y1;
    EXPECT_EQ(w, c.w) << c.x1 << " " << c.y1;
    EXPECT_EQ(hh, c.h) << c.x1 << " " << c.y1;
  }
  GlTestSetMaxTextureSize(8192);
}

// The view-box test of an object: outside 1, else 0; an unreadable box 0.
TEST_F(ColorPickTest, BoxCheck) {
  const int b = StripBlock(1);
  JsObjHandle h = H(b);
  DiTestAnswers()->boxCheck = 1;
  EXPECT_EQ(CdPinBoxCheck(&h), 1);
  DiTestAnswers()->boxCheck = 0;
  EXPECT_EQ(CdPinBoxCheck(&h), 0);
  DiTestAnswers()->boxCheck = 1;
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdPinBoxCheck(&none), 0);
}

// Progress over three blocks: 0, then 100 / 7 and per block (2k + 2) and
// (2k + 3) times 100 / 7 in whole numbers, then -1.
TEST_F(ColorPickTest, ProgressCountsTheBlocksInWholeNumbers) {
  StripBlock(1);
  StripBlock(2, 5);
  StripBlock(1, 10);
  Target();
  JkProgressTestClear();
  CdPinColorPickDataInit(kPinPickFaces);
  std::vector<int> got(kJkProgressTestTrailMax);
  got.resize(static_cast<size_t>(JkProgressTestTrail(got.data(), kJkProgressTestTrailMax)));
  EXPECT_EQ(got, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100, -1}));
  // No blocks: no progress at all.
  gBlocks.clear();
  JkProgressTestClear();
  CdPinColorPickDataInit(kPinPickFaces);
  EXPECT_EQ(JkProgressTestTrail(nullptr, 0), 0);
}

// A dense block asks for 8 pixels a face once that passes 10^6 pixels:
// 150,000 faces over a square rectangle give a side of (int)sqrt(1.2e6),
// held to the texture side.
TEST_F(ColorPickTest, ADenseBlockAsksForEightPixelsAFace) {
  const int b = StripBlock(150000);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBlockNumFace(&h), 150000);
  struct Case {
    float x1, y1;
    int maxTex;
    int w, h;
  };
  const Case cases[] = {
      {99, 99, 8192, 1095, 1095},  // sqrt(1,200,000) = 1095.4
      {199, 49, 8192, 2190, 547},  // a = 1/4: W = 2190.9, h = (int)(W / 4)
      {99, 99, 1000, 1000, 1000},  // held to the texture side
  };
  for (const Case& c : cases) {
    GlTestSetMaxTextureSize(c.maxTex);
    int w = -1, hh = -1;
    EXPECT_EQ(CdPinColorPickBufSize(&h, 0, c.x1, 0, c.y1, &w, &hh), 0) << c.x1;
    EXPECT_EQ(w, c.w) << c.x1 << " " << c.maxTex;
    EXPECT_EQ(hh, c.h) << c.x1 << " " << c.maxTex;
  }
  GlTestSetMaxTextureSize(8192);
}

// Every way out of a pick puts back the pick rectangle, the draw phase, the
// device, the pass switch, the window, the view and the active level: a
// view that cannot be set up, a rectangle off the block, one over it, the
// triangle-by-triangle rectangle and closest picks, and a closest pick with
// buffers.
TEST_F(ColorPickTest, EveryWayOutPutsTheDisplayBack) {
  const int b = StripBlock(3);
  Target();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv->curView, nullptr);
  float a[2], c[2];
  Window(1.1, 0.6, a);
  Window(1.4, 0.1, c);
  struct Case {
    int vbo, area;
    float rect[4];
    size_t hits;
  };
  const Case cases[] = {
      {1, 1, {700, 790, 10, 20}, 0},        // off the block
      {1, 1, {a[0], c[0], a[1], c[1]}, 1},  // over its second face
      {0, 1, {a[0], c[0], a[1], c[1]}, 1},
      {0, 0, {a[0], c[0], a[1], c[1]}, 1},
      {1, 0, {a[0], c[0], a[1], c[1]}, 1},
      {1, 1, {a[0] + 2, a[0] + 1, a[1], c[1]}, 0},  // inverted: the view is refused
  };
  for (const Case& k : cases) {
    JgVBODisp = k.vbo;
    CdPinColorPickDataInit(kPinPickFaces);
    std::copy(k.rect, k.rect + 4, pv->pickRect);
    pv->drawPhase = 1;
    diSetDspDev(5);
    const int w = pv->winW, hgt = pv->winH, slot = doc->activeSlot;
    const DiViewRec view = *pv->curView;
    float p[2];
    Window(1.2, 0.3, p);
    Hits got;
    CdPinColorPick(false, At(kPinPickFaces, p, k.area), {b}, got);
    const std::string at = std::to_string(k.vbo) + " " + std::to_string(k.area) + " " + std::to_string(k.rect[0]);
    EXPECT_EQ(got.size(), k.hits) << at;
    EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), std::vector<float>(k.rect, k.rect + 4)) << at;
    EXPECT_EQ(pv->drawPhase, 1) << at;
    EXPECT_EQ(diInqDspDev(), 5) << at;
    EXPECT_EQ(pv->colorPick, 0) << at;
    EXPECT_EQ(pv->winW, w) << at;
    EXPECT_EQ(pv->winH, hgt) << at;
    EXPECT_EQ(pv->curView->size, view.size) << at;
    EXPECT_EQ(std::memcmp(&pv->curView->frame, &view.frame, sizeof view.frame), 0) << at;
    EXPECT_EQ(std::vector<int>(pv->curView->devRect, pv->curView->devRect + 4),
              std::vector<int>(view.devRect, view.devRect + 4))
        << at;
    EXPECT_EQ(doc->activeSlot, slot) << at;
  }
}

// A store built again, for another kind, reloads the display's buffers
// rather than adding to them: a corner under the pick point is found
// through the buffers after a pick of faces.
TEST_F(ColorPickTest, AStoreBuiltAgainReloadsTheBuffers) {
  const int b = StripBlock(4);
  Target();
  JsObjHandle h = H(b);
  CdPinColorPickDataInit(kPinPickFaces);
  CdPinColorPickDataInit(kPinPickVertices);
  EXPECT_EQ(IntsOf("diVBOPinPickList_LoadFrontPntData"), (std::vector<int>{b, 36, 1}));
  const std::vector<int> f = CdPinColorPickEntryOf(b)->faces;
  float p[2];
  Window(2.0, 1.0, p);  // the top corner of the third triangle
  Hits got;
  CdPinColorPick(false, At(kPinPickVertices, p), {b}, got);
  EXPECT_EQ(got, (Hits{{b, std::get<2>(CdPinFaceVtxIdxs(&h, f[2]))}}));
}

// A block made after the store was built has no identifiers: picks on it
// find nothing, on the store's block they still find its face, by buffers
// and triangle by triangle.
TEST_F(ColorPickTest, ABlockOutsideTheStoreGivesNothing) {
  const int b = StripBlock(2);
  Target();
  for (int vbo : {1, 0}) {
    JgVBODisp = vbo;
    CdPinColorPickDataInit(kPinPickFaces);
    const int late = StripBlock(2, 10);
    const int f1 = CdPinColorPickEntryOf(b)->faces[1];
    struct Case {
      double x;
      int area;
      Hits want;
    };
    const Case cases[] = {
        {10.3, 0, {}},
        {1.3, 0, {{b, f1}}},
        {10.3, 1, {}},
    };
    for (const Case& c : cases) {
      YeDispPubVars* pv = YeDispPubVars::get(nullptr);
      float p[2];
      Window(c.x, 0.3, p);
      const float rect[4] = {p[0] - 1, p[0] + 1, p[1] - 1, p[1] + 1};
      std::copy(rect, rect + 4, pv->pickRect);
      Hits got;
      CdPinColorPick(false, At(kPinPickFaces, p, c.area), {b, late}, got);
      EXPECT_EQ(got, c.want) << vbo << " " << c.x << " " << c.area;
    }
    // Identifiers read over it are not taken as the store's block's.
    if (vbo) {
      const int read[2] = {1, 3};
      DiTestSetPickedIds(read, 2);
      float p[2];
      Window(10.3, 0.3, p);
      Hits got;
      CdPinColorPick(false, At(kPinPickFaces, p, 1), {b, late}, got);
      EXPECT_TRUE(got.empty());
      DiTestSetPickedIds(nullptr, -1);
    }
    gBlocks.pop_back();
  }
}

// One triangle drawn with its identifiers, by kind: faces twice with the
// same identifier (offset on, then off); edges over filled occluders and
// points, each edge with its own identifier from corner 2 to 0, 0 to 1 and
// 1 to 2; corners as points whose colour carries the identifier, markers 3
// and 1. The draw phase is put back.
TEST_F(ColorPickTest, ATriangleIsDrawnWithItsIdentifiers) {
  const std::vector<float> tri = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // The calls that carry the identifiers and the offsets, as text: the
  // integer and real arguments, for a line its end points (x,y).
  auto Trace = [] {
    std::vector<std::string> out;
    for (int i = 0; i < GlRecCount(); ++i) {
      GlRecEntry e{};
      if (GlRecGet(i, &e) != 0) continue;
      const std::string call = e.call;
      const bool line = call == "entry.line";
      if (!line && call != "YeGLPolygonOffset" && call != "diColorPickSetID" && call != "entry.polygon" &&
          call != "entry.lineAt" && call != "entry.point")
        continue;
      std::string t = call;
      char w[64];
      if (!line && call != "entry.polygon")
        for (int k = 0; k < e.nInts; ++k) t += " " + std::to_string(e.ints[k]);
      for (int k = 0; k < e.nReals; ++k) {
        std::snprintf(w, sizeof w, " %g", e.reals[k]);
        t += w;
      }
      for (int k = 0; line && k < e.nPoints; ++k) {
        std::snprintf(w, sizeof w, " %g,%g", e.points[k * e.dim], e.points[k * e.dim + 1]);
        t += w;
      }
      out.push_back(t);
    }
    return out;
  };
  struct Case {
    int kind;
    int first;
    std::vector<std::string> want;
    int next;
  };
  const Case cases[] = {
      {kPinPickFaces,
       5,
       {"YeGLPolygonOffset -0.5 -1", "diColorPickSetID 0 5", "entry.polygon", "YeGLPolygonOffset 0 0",
        "diColorPickSetID 0 5", "entry.polygon"},
       6},
      {kPinPickEdges,
       5,
       {"YeGLPolygonOffset 0.5 1", "entry.polygon", "entry.lineAt 4 0 0 0 0 5", "YeGLPolygonOffset -1 -1",
        "entry.polygon", "YeGLPolygonOffset 0 0", "diColorPickSetID 0 5", "entry.line 0,1 0,0", "diColorPickSetID 0 6",
        "entry.line 0,0 1,0", "diColorPickSetID 0 7", "entry.line 1,0 0,1"},
       8},
      // Identifier 0x030201 in the three colour bytes, red the lowest.
      {kPinPickVertices,
       0x030201,
       {"YeGLPolygonOffset 1 1", "entry.polygon", "entry.point 0 197121 3 1", "entry.point 0 197122 3 1",
        "entry.point 0 197123 3 1"},
       0x030204},
  };
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  for (const Case& c : cases) {
    pv->drawPhase = 3;
    pv->colorPick = 1;
    GlRecClear();
    int next = c.first;
    CdPinColorPickDrawBlock(c.kind, tri, &next);
    pv->colorPick = 0;
    EXPECT_EQ(Trace(), c.want) << c.kind;
    EXPECT_EQ(next, c.next) << c.kind;
    EXPECT_EQ(pv->drawPhase, 3) << c.kind;
  }
}

// The off-screen view of one block: the rectangle clipped to the block's
// projected box (x 400..418, y 294..300 down from the top), a window of
// that aspect grown to 10^6 pixels, the rectangle the whole new window, and
// the block's part of the rectangle filling it along the limiting axis.
TEST_F(ColorPickTest, TheOffScreenViewFitsTheRectangleToTheWindow) {
  const int b = StripBlock(3);
  JsObjHandle h = H(b);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int w0 = pv->winW, h0 = pv->winH;
  const DiViewRec view = *pv->curView;
  auto Restore = [&] {
    pv->winW = w0;
    pv->winH = h0;
    *pv->curView = view;
    diViewSetPipe();
  };
  const float whole[4] = {0, 800, 0, 600};
  std::copy(whole, whole + 4, pv->pickRect);
  std::vector<int> visible;
  ASSERT_EQ(CdPinColorPickViewSet(&h, {b}, visible), 0);
  EXPECT_EQ(visible, (std::vector<int>{b}));
  EXPECT_EQ(pv->winW, 1647);  // 19 x 7 pixels: W = sqrt(10^6 x 19 / 7)
  EXPECT_EQ(pv->winH, 606);
  EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), (std::vector<float>{0, 1647, 0, 606}));
  // The block's corners in the new view: centred, its width the window's.
  double lo[3] = {0, 0, 0}, hi[3] = {3, 1, 0}, dl[3] = {}, dh[3] = {};
  ASSERT_EQ(diObjToDev3(lo, dl), 0);
  ASSERT_EQ(diObjToDev3(hi, dh), 0);
  EXPECT_NEAR(dl[0], 0.0, 1e-3);
  EXPECT_NEAR(dh[0], 1647.0, 1e-3);
  EXPECT_NEAR(0.5 * (dl[1] + dh[1]), 303.0, 1e-3);
  // A rectangle off the block: 0, nothing visible, the rectangle kept.
  Restore();
  const float off[4] = {700, 790, 10, 20};
  std::copy(off, off + 4, pv->pickRect);
  ASSERT_EQ(CdPinColorPickViewSet(&h, {b}, visible), 0);
  EXPECT_TRUE(visible.empty());
  EXPECT_EQ(std::vector<float>(pv->pickRect, pv->pickRect + 4), std::vector<float>(off, off + 4));
  EXPECT_EQ(pv->winW, w0);
  Restore();
}
