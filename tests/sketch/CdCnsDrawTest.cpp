// Drawing and picking constraint icons: the image files by mode and colour,
// the icon records handed to the display, the coincidence markers, the
// highlight passed on to the bound geometry and the 3D constraint's draw
// and pick.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "curve/LineFixture.h"
#include "sketch/CdCns2.h"
#include "sketch/CdCns3.h"
#include "sketch/CdCns3Icon.h"
#include "sketch/CdCnsDraw.h"
#include "common/DbMsg.h"
#include "common/DbVarBlock.h"
#include "core/DmFile.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPass.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "gl/GlRec.h"
#include "om/OmArray.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdClr.h"
#include "settings/YeDbVars.h"
#include "settings/CdClr.h"
#include "sketch/CnsState.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

int gPicked = -1;
int gPickCalls = 0;
int PickCb(JsObjHandle* h, void*) {
  gPicked = h->idx;
  ++gPickCalls;
  return 0;
}

class CnsDraw : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    CdCns2ClassSetup();
    CdCns3ClassSetup();
    char tmpl[] = "/tmp/cnsdraw-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(DmPathAdd(dir_.c_str()), 0);
    JgDispTransIcon = 0;
    JgC2ColorCode = 0;
    JgCdActHighLightFlag = 0;
    JgCdCnsDrawCalls = JsCdCnsDrawCalls{};
    CdCns3IconListInit();
    CdCnsIconCacheClear();  // each case finds its images in its own folder
    gPicked = -1;
    gPickCalls = 0;
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdCnsDrawCalls = JsCdCnsDrawCalls{};
    JgC2ColorCode = 0;
    JgCdActHighLightFlag = 0;
    JgDispTransIcon = 0;
    JgPrintActive = 0;
    CdSkTableInit2();
    DmPathDel(dir_.c_str());
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
    LineTest::TearDown();
  }
  // An empty image file of that name in the test's folder; its full path.
  std::string Image(const char* name) {
    const std::string f = dir_ + "/" + name;
    FILE* fp = std::fopen(f.c_str(), "w");
    EXPECT_NE(fp, nullptr);
    if (fp) std::fclose(fp);
    files_.push_back(f);
    return f;
  }
  int Cns2(uint8_t kind, const int ents[4], const int ids[4], uint8_t color = 3) {
    JsCns2Data d{};
    for (int n = 0; n < 4; ++n) {
      d.ents[n] = ents[n];
      d.ids[n] = ids[n];
    }
    d.kind = kind;
    const JsWireAt at{color, 0, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdCns2Create(&d, &at, &idx), 0);
    return idx;
  }
  int Cns3(uint8_t kind, const int ents[4], const int ids[4], uint8_t color = 3) {
    JsCns3Data d{};
    for (int n = 0; n < 4; ++n) {
      d.ents[n] = ents[n];
      d.ids[n] = ids[n];
    }
    d.kind = kind;
    const JsWireAt at{color, 0, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdCns3Create(&d, &at, &idx), 0);
    return idx;
  }
  void FixOrigin(int idx) {
    int s = -1;
    ASSERT_EQ(OmStringCreate("fix_origin", 71, &s), 0);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &h, &s), 0);
  }
  // The log index of the k-th (from 0) entry of a call, kGlRecNone when none.
  static int Nth(const char* call, int k) {
    int i = -1;
    for (int n = 0; n <= k; ++n) {
      i = GlRecFind(call, i + 1);
      if (i < 0) return kGlRecNone;
    }
    return i;
  }
  static GlRecEntry Icon(int k) {
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(Nth("entry.icon", k), &e), 0) << k;
    return e;
  }
  static JsCns2IconList OneIcon() {
    JsCns2IconList l{};
    l.count = 1;
    l.icons[0] = JsCns2Icon{5.0, 6.0, 1.0, 2, 1.5f, 1, 58};
    return l;
  }
  // The markers (entry) a coincidence draws by display and render mode:
  // one in modes 1 and 8 or render mode 2, none otherwise, never an icon.
  void MarkerModes(int c, const char* entry) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    DiTestAnswers()->pntInVu = 1;
    struct Case {
      int mode, render, markers;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {8, 0, 1}, {3, 2, 1}, {3, 0, 0}};
    for (const Case& k : cases) {
      GlRecClear();
      pv->entityDrawMode = k.mode;
      JgDispPassVars.renderMode = k.render;
      ASSERT_EQ(Send(c, kOmMethodDisp), 0);
      EXPECT_EQ(GlRecCountOf(entry), k.markers) << k.mode << " " << k.render;
      EXPECT_EQ(GlRecCountOf("entry.icon"), 0);
    }
  }
  // A pick record that admits the constraint classes.
  void PickSetUp() {
    tables_.assign(3, nullptr);
    pickable_.assign(static_cast<size_t>(OmClassInqMax()), 0);
    pickable_[kCdCns2Class] = 1;
    pickable_[kCdCns3Class] = 1;
    tables_[2] = pickable_.data();
    rec_ = JsPickRec{};
    rec_.classTables = tables_.data();
    rec_.test = PickCb;
    rec_.ftrDepth = -1;
    rec_.path.count = 1;
    rec_.path.ent[0] = -2;
    YeDispPubVars::get(nullptr)->pickMode = 1;
    DiTestAnswers()->pickHitCall = 1;
  }

  std::string dir_;
  std::vector<std::string> files_;
  std::vector<uint8_t*> tables_;
  std::vector<uint8_t> pickable_;
  JsPickRec rec_{};
  const int none_[4] = {-1, -1, -1, -1};
  const int ids_[4] = {1, 2, 3, 4};
  int parallel_[4] = {-1, -1, -1, -1};
  // A perpendicularity of two parallel 3D lines (which do not meet), the
  // lines in parallel_.
  int PerpOnParallelLines() {
    const double p[6] = {0, 0, 0, 1, 0, 0}, q[6] = {0, 1, 0, 1, 1, 0};
    parallel_[0] = Line3(p);
    parallel_[1] = Line3(q);
    return Cns3(kCdCns3Perp, parallel_, ids_);
  }
};

// The image by mode: the plain one is the PNG while transparent icons are
// on, the BMP otherwise; the highlighted drawing always takes the BMP; the
// highlight image is "HIGHLIGHT_CONS_". Names follow the kind (28 and 7
// share PERP, 29 is PTN_LIN).
TEST_F(CnsDraw, TheImageFollowsTheModeAndTheTransparentSwitch) {
  const std::string bmp = Image("CONS_PERP.bmp"), png = Image("CONS_PERP.png");
  const std::string hi = Image("HIGHLIGHT_CONS_PERP.bmp"), lin = Image("CONS_PTN_LIN.bmp");
  struct Case {
    int kind, mode, trans;
    std::string want;
  } cases[] = {
      {7, kCdCns2IconPlain, 1, png},    {7, kCdCns2IconPlain, 0, bmp},   {7, kCdCns2IconHilite, 1, bmp},
      {7, kCdCns2IconHiliteImg, 0, hi}, {28, kCdCns2IconHilite, 0, bmp}, {29, kCdCns2IconPlain, 0, lin},
  };
  for (const Case& c : cases) {
    JgDispTransIcon = c.trans;
    char path[kCdCns2IconPath] = "x";
    EXPECT_EQ(CdCns2IconFind(c.kind, c.mode, path), kCdCns2IconFound) << c.kind << " " << c.mode;
    EXPECT_EQ(std::string(path), c.want) << c.kind << " " << c.mode;
  }
}

// Kinds without an icon, a missing file and an unknown mode find nothing
// and clear the path.
TEST_F(CnsDraw, NoImageForKindsWithoutIconsOrMissingFiles) {
  Image("CONS_PERP.bmp");
  Image("CONS_COIN_EXPLICIT.bmp");
  struct Case {
    int kind, mode;
  } cases[] = {{0, 0}, {25, 0}, {33, 0}, {-1, 0}, {3, 0}, {7, 7}};
  for (const Case& c : cases) {
    char path[kCdCns2IconPath] = "x";
    EXPECT_EQ(CdCns2IconFind(c.kind, c.mode, path), kCdCns2IconMissing) << c.kind;
    EXPECT_STREQ(path, "") << c.kind;
  }
}

// A found image is kept: removing the file later does not lose it.
TEST_F(CnsDraw, AFoundImageIsKeptInItsCache) {
  const std::string bmp = Image("CONS_HOR.bmp");
  char path[kCdCns2IconPath];
  ASSERT_EQ(CdCns2IconFind(3, kCdCns2IconPlain, path), kCdCns2IconFound);
  std::remove(bmp.c_str());
  EXPECT_EQ(CdCns2IconFind(3, kCdCns2IconPlain, path), kCdCns2IconFound);
  EXPECT_EQ(std::string(path), bmp);
  // The highlight drawing's cache is its own: it looks again and misses.
  EXPECT_EQ(CdCns2IconFind(3, kCdCns2IconHilite, path), kCdCns2IconMissing);
}

// The coloured image comes from the cache of its colour, with the colour's
// RGB from the colour environment.
TEST_F(CnsDraw, TheColouredImageGivesTheColoursRgb) {
  const std::string bmp = Image("CONS_PERP.bmp");
  char path[kCdCns2IconPath];
  uint8_t rgb[3] = {};
  ASSERT_EQ(CdCns2IconFindClr(7, 6, path, rgb), kCdCns2IconFound);
  EXPECT_EQ(std::string(path), bmp);
  const DiColor c = JgColorEnv.color[6];
  EXPECT_EQ(rgb[0], c.r);
  EXPECT_EQ(rgb[1], c.g);
  EXPECT_EQ(rgb[2], c.b);
  EXPECT_EQ(CdCns2IconFindClr(0, 6, path, rgb), kCdCns2IconMissing);
}

// The icon record: the placement's fields, the kind, the serial, 12 by 12,
// depth 0.001, in colour 15 without highlight or status.
TEST_F(CnsDraw, TheDrawingHandsEachIconWithItsPlace) {
  const std::string bmp = Image("CONS_PERP.bmp");
  JsCdCns2 r{};
  r.kind = 7;
  r.at.color = 3;
  JsCns2IconList l = OneIcon();
  l.count = 2;
  l.icons[1] = JsCns2Icon{-1.0, -2.0, 3.0, 5, 2.0f, 0, 0};
  ASSERT_EQ(CdCns2IconDraw(&r, &l, 4), 0);
  ASSERT_EQ(GlRecCountOf("entry.icon"), 2);
  const DiColor c15 = JgColorEnv.color[15];
  const int rgb15 = (c15.r << 16) | (c15.g << 8) | c15.b;
  const GlRecEntry a = Icon(0), b = Icon(1);
  const int ia[8] = {7, 58, 4, 2, 0, rgb15, 1, 0};
  const int ib[8] = {7, 0, 4, 5, 0, rgb15, 0, 0};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(a.ints[k], ia[k]) << k;
    EXPECT_EQ(b.ints[k], ib[k]) << k;
  }
  const double ra[7] = {5.0, 6.0, static_cast<double>(0.001f), 1.5, 1.0, 12, 12};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(a.reals[k], ra[k]) << k;
  EXPECT_EQ(b.reals[0], -1.0);
  EXPECT_STREQ(a.text, bmp.c_str());
  // The depth test is off around the icons.
  EXPECT_LT(Nth("diTmpZbufferOff", 0), Nth("entry.icon", 0));
  EXPECT_GT(Nth("diTmpZbufferOn", 0), Nth("entry.icon", 1));
}

// Colour and image by the highlight, the status colours and the show flag.
TEST_F(CnsDraw, ColourAndImageFollowHighlightStatusAndShowFlag) {
  const std::string bmp = Image("CONS_PERP.bmp"), png = Image("CONS_PERP.png");
  JgDispTransIcon = 1;
  DiColor hic{};
  diHiliteColorWire(&hic);
  const DiColor c2 = JgColorEnv.color[2], c15 = JgColorEnv.color[15];
  auto packed = [](DiColor c) { return (c.r << 16) | (c.g << 8) | c.b; };
  constexpr uint8_t kStatus1 = 32 + 3;  // status 1 (group 1, colour 2) on base 3
  struct Case {
    const char* what;
    int hilite, colorCode, shown;
    uint8_t code;
    std::string path;
    int flags, rgb, colored;
  } cases[] = {
      {"plain", 0, 0, 1, 3, png, 0, packed(c15), 0},
      {"highlighted: BMP", 1, 0, 1, 3, bmp, 2, packed(hic), 1},
      {"status shown", 0, 1, 1, kStatus1, bmp, 0, packed(c2), 1},
      {"status hidden: plain", 0, 1, 0, kStatus1, png, 0, packed(c15), 0},
      {"status colours off", 0, 0, 1, kStatus1, png, 0, packed(c15), 0},
  };
  for (const Case& c : cases) {
    GlRecClear();
    JgCdActHighLightFlag = c.hilite ? -1 : 0;  // a kind that always highlights
    JgC2ColorCode = c.colorCode;
    int flags[8] = {1, c.shown, 1, 1, 1, 1, 1, 1};
    CdC2SetStatusShowFlags(flags);
    JsCdCns2 r{};
    r.kind = 7;
    r.at.color = c.code;
    const JsCns2IconList l = OneIcon();
    ASSERT_EQ(CdCns2IconDraw(&r, &l, 0), 0) << c.what;
    const GlRecEntry e = Icon(0);
    EXPECT_STREQ(e.text, c.path.c_str()) << c.what;
    EXPECT_EQ(e.ints[4], c.flags) << c.what;
    EXPECT_EQ(e.ints[5], c.rgb) << c.what;
    EXPECT_EQ(e.ints[7], c.colored) << c.what;
  }
}

// Without its image nothing is drawn and the drawing fails; while printing
// an unshaded target nothing is drawn and that is no failure.
TEST_F(CnsDraw, MissingImageFailsAndPrintingDrawsNothing) {
  JsCdCns2 r{};
  r.kind = 7;
  const JsCns2IconList l = OneIcon();
  EXPECT_EQ(CdCns2IconDraw(&r, &l, 0), 1);
  Image("CONS_PERP.bmp");
  JgPrintActive = 1;
  EXPECT_EQ(CdCns2IconDraw(&r, &l, 0), 0);
  EXPECT_EQ(GlRecCountOf("entry.icon"), 0);
  EXPECT_EQ(CdCns2IconDraw(nullptr, &l, 0), 1);
  EXPECT_EQ(CdCns2IconDraw(&r, nullptr, 0), 1);
}

// The small-curve test: without bound objects nothing is too small; a bound
// object whose wire cannot be read skips; a line skips when the display
// says it is too small.
TEST_F(CnsDraw, SmallCurvesAndUnreadableOnesSkip) {
  const int line = Line2(0, 0, 10, 0);
  JsCdCns2 r{};
  for (int& e : r.ents) e = -1;
  EXPECT_EQ(CdCns2SmallSkip(&r), 0);
  r.ents[0] = line;
  DiTestAnswers()->skipSmall = 0;
  EXPECT_EQ(CdCns2SmallSkip(&r), 0);
  DiTestAnswers()->skipSmall = 1;
  EXPECT_EQ(CdCns2SmallSkip(&r), 1);
  DiTestAnswers()->skipSmall = 0;
  r.ents[1] = 500;  // no such object
  EXPECT_EQ(CdCns2SmallSkip(&r), 1);
  EXPECT_EQ(CdCns2SmallSkip(nullptr), 0);
}

// The 3D constraint: icons from its placement in the BMP (the PNG while
// transparent icons are on and it is neither highlighted nor coloured).
TEST_F(CnsDraw, A3DConstraintDrawsTheIconsItsPlacementGives) {
  const std::string bmp = Image("CONS_PERP.bmp"), png = Image("CONS_PERP.png");
  const int c = PerpOnParallelLines();
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  ASSERT_EQ(GlRecCountOf("entry.icon"), 2);  // one beside each line
  const GlRecEntry a = Icon(0);
  EXPECT_STREQ(a.text, bmp.c_str());
  EXPECT_EQ(a.ints[0], kCdCns3Perp);
  EXPECT_EQ(a.ints[1], 0);  // 3D icons carry no anchor class
  EXPECT_EQ(a.ints[2], 0);  // nor a serial
  EXPECT_EQ(a.ints[3], kCns2SideCurve);
  EXPECT_EQ(a.ints[6], 1);     // anchored on the screen
  EXPECT_EQ(a.reals[3], 0.0);  // the first slot
  GlRecClear();
  JgDispTransIcon = 1;
  ASSERT_EQ(Send(c, kOmMethodDispEdges), 0);
  ASSERT_EQ(GlRecCountOf("entry.icon"), 2);
  EXPECT_STREQ(Icon(0).text, png.c_str());
  // A status colour takes the BMP, without a show-flag test.
  GlRecClear();
  JgC2ColorCode = 1;
  int flags[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  CdC2SetStatusShowFlags(flags);
  const int coloured = Cns3(kCdCns3Perp, parallel_, ids_, 32 + 3);
  ASSERT_EQ(Send(coloured, kOmMethodDispPass3), 0);
  const GlRecEntry e = Icon(0);
  EXPECT_STREQ(e.text, bmp.c_str());
  const DiColor c2 = JgColorEnv.color[2];
  EXPECT_EQ(e.ints[5], (c2.r << 16) | (c2.g << 8) | c2.b);
  EXPECT_EQ(e.ints[7], 1);
}

// Kinds 20 to 32 pass the checks but look nothing up, draw nothing and are
// never picked; kind 0, 33 and "fix_origin" are not drawn either.
TEST_F(CnsDraw, A3DConstraintWithoutAnIconIsNeitherDrawnNorPicked) {
  Image("CONS_PERP.bmp");
  PickSetUp();
  const int fixed = Cns3(kCdCns3Perp, none_, ids_);
  FixOrigin(fixed);
  for (int idx : {Cns3(20, none_, ids_), Cns3(32, none_, ids_), Cns3(0, none_, ids_), Cns3(33, none_, ids_), fixed}) {
    EXPECT_EQ(Send(idx, kOmMethodDisp), 0) << idx;
    EXPECT_EQ(Send(idx, kOmMethodPick, &rec_), 0) << idx;
  }
  EXPECT_EQ(GlRecCountOf("entry.icon"), 0);
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(rec_.path.count, 1);
}

// A perpendicularity of two crossing lines is drawn as one icon at the
// crossing, on the screen.
TEST_F(CnsDraw, A3DConstraintOfCrossingLinesDrawsOneIconAtTheCrossing) {
  Image("CONS_PERP.bmp");
  const double p[6] = {-1, 0, 0, 1, 0, 0}, q[6] = {0, -1, 0, 0, 1, 0};
  const int ents[4] = {Line3(p), Line3(q), -1, -1};
  const int c = Cns3(kCdCns3Perp, ents, ids_);
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  ASSERT_EQ(GlRecCountOf("entry.icon"), 1);
  const GlRecEntry e = Icon(0);
  EXPECT_EQ(e.ints[3], kCns2SideFree);  // the meeting point
  EXPECT_EQ(e.ints[6], 1);
  const float origin[3] = {0, 0, 0};
  float scr[3] = {0, 0, 0};
  ASSERT_EQ(diObjToScr2(origin, scr), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(e.reals[0]), scr[0]);
  EXPECT_FLOAT_EQ(static_cast<float>(e.reals[1]), scr[1]);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

// A 3D pick hands each icon's pick record (flag 1, white, coloured) and
// calls the callback for a hit; the path is popped again.
TEST_F(CnsDraw, A3DConstraintIsPickedByItsIcon) {
  Image("CONS_PERP.bmp");
  PickSetUp();
  const int c = PerpOnParallelLines();
  ASSERT_EQ(Send(c, kOmMethodPick, &rec_), 0);
  EXPECT_EQ(gPicked, c);
  EXPECT_EQ(gPickCalls, 1);
  EXPECT_EQ(rec_.path.count, 1);
  const GlRecEntry e = Icon(0);
  EXPECT_EQ(e.ints[4], 1);
  EXPECT_EQ(e.ints[5], 0xFFFFFF);
  EXPECT_EQ(e.ints[7], 1);
  // Not admitted by the context's classes: not picked.
  gPicked = -1;
  pickable_[kCdCns3Class] = 0;
  EXPECT_EQ(Send(c, kOmMethodPick, &rec_), 0);
  EXPECT_EQ(gPicked, -1);
}

// The 3D explicit coincidence is a marker of kind 17 at entity 1's key
// point, drawn only in display modes 1 and 8 (or render mode 2), and picked
// through the 3D marker pick entry.
TEST_F(CnsDraw, A3DCoincidenceIsAMarker) {
  const double p[6] = {1, 2, 3, 4, 5, 6};
  const int line = Line3(p);
  const int ents[4] = {line, -1, -1, -1};
  const int c = Cns3(kCdCns3CoinExplicit, ents, ids_);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  MarkerModes(c, "entry.marker");
  JgDispPassVars.renderMode = 0;
  pv->entityDrawMode = 1;
  GlRecClear();
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  GlRecEntry m{};
  ASSERT_EQ(GlRecGet(Nth("entry.marker", 0), &m), 0);
  EXPECT_EQ(m.ints[6], 17);
  EXPECT_EQ(m.points[0], 4.0);  // key point 1 of the line: its end
  EXPECT_EQ(m.points[2], 6.0);
  PickSetUp();
  ASSERT_EQ(Send(c, kOmMethodPick, &rec_), 0);
  EXPECT_EQ(GlRecCountOf("entry.markerPick"), 1);
  EXPECT_EQ(gPicked, c);
}

// The highlight pass of a 3D constraint: the flag 1 becomes 20 and the
// bound line is drawn; the constraint itself and another constraint naming
// it are not drawn again (they would recurse without end).
TEST_F(CnsDraw, A3DHighlightReachesTheGeometryButNoConstraint) {
  Image("CONS_PERP.bmp");
  const double p[6] = {0, 0, 0, 1, 0, 0};
  const int line = Line3(p);
  const int a = Cns3(kCdCns3Perp, none_, ids_);
  const int b = Cns3(kCdCns3Perp, none_, ids_);
  const int ea[4] = {line, a, b, -1};  // itself and b
  const int eb[4] = {a, -1, -1, -1};   // a, which names b
  JsCns3Data d{};
  std::memcpy(d.ents, ea, sizeof ea);
  d.kind = kCdCns3Perp;
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  ASSERT_EQ(CdCns3ToObj(&ha, &d), 0);
  std::memcpy(d.ents, eb, sizeof eb);
  ASSERT_EQ(CdCns3ToObj(&hb, &d), 0);
  JgCdActHighLightFlag = 1;
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  EXPECT_EQ(JgCdActHighLightFlag, 20);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 1);  // the line, once
  EXPECT_EQ(GlRecCountOf("entry.icon"), 2);      // only a itself was placed
  // Outside a highlight pass the bound objects are not drawn.
  GlRecClear();
  JgCdActHighLightFlag = 0;
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
}

// The 2D handlers, over lines of the sketch's bin.
class Cns2Handlers : public CnsDraw {
 protected:
  void SetUp() override {
    CnsDraw::SetUp();
    bmp_ = Image("CONS_HOR.bmp");
    Image("HIGHLIGHT_CONS_HOR.bmp");
    Image("CONS_PERP.bmp");
    Image("CONS_PTN_CIR.bmp");
    // The global document's private block, which holds the anchor tables.
    Ds::Document* g = Ds::System::instance()->globalDocument();
    ASSERT_NE(g, nullptr);
    if (!g->variable(Ds::Variable::DbPriVars).isValid()) {
      ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{}), 0);
    }
    // Lines of any length count as big enough.
    DiTestAnswers()->skipSmall = 0;
    Cns2IconListInit();
    CdCns2IconSerialReset();
  }
  // A kind-3 constraint on line l (entities e2, e3 beside it).
  int Hor(int l, int e2 = -1, int e3 = -1) {
    const int ents[4] = {l, e2, e3, -1};
    return Cns2(3, ents, ids_);
  }
  std::string bmp_;
};

// A drawn constraint hands its icon; with "fix_origin" it is neither drawn
// nor picked.
TEST_F(Cns2Handlers, FixOriginIsNeitherDrawnNorPicked) {
  const int l = Line2(0, 0, 10, 0);
  const int plain = Hor(l), fixed = Hor(l);
  FixOrigin(fixed);
  ASSERT_EQ(Send(plain, kOmMethodDisp), 0);
  ASSERT_EQ(GlRecCountOf("entry.icon"), 1);
  EXPECT_STREQ(Icon(0).text, bmp_.c_str());
  GlRecClear();
  PickSetUp();
  for (uint32_t m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges}) EXPECT_EQ(Send(fixed, m), 0);
  EXPECT_EQ(Send(fixed, kOmMethodPick, &rec_), 0);
  EXPECT_EQ(GlRecCountOf("entry.icon"), 0);
  EXPECT_EQ(gPicked, -1);
  ASSERT_EQ(Send(plain, kOmMethodPick, &rec_), 0);
  EXPECT_EQ(gPicked, plain);
  EXPECT_EQ(rec_.path.count, 1);
}

// Kinds 0 and 33 and hidden constraints are not drawn; method 113 places
// without drawing.
TEST_F(Cns2Handlers, NoKindOrHiddenDrawsNothingAndPrepDrawsNothing) {
  const int l = Line2(0, 0, 10, 0);
  const int ents[4] = {l, -1, -1, -1};
  const int hidden = Cns2(3, ents, ids_);
  JsObjHandle h{hidden, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  static_cast<JsCdCns2*>(h.obj->record)->at.last = 255;
  for (int idx : {Cns2(0, ents, ids_), Cns2(33, ents, ids_), hidden}) EXPECT_EQ(Send(idx, kOmMethodDisp), 0) << idx;
  EXPECT_EQ(Send(Hor(l), kOmMethodIconPrep), 0);
  EXPECT_EQ(GlRecCountOf("entry.icon"), 0);
}

// The highlight pass: flag 1 becomes 20 and the bound line is drawn once;
// the constraint itself and another constraint (which names this one) are
// not drawn from it, so the pass ends.
TEST_F(Cns2Handlers, HighlightReachesTheLineButNeitherItselfNorAnotherConstraint) {
  const int l = Line2(0, 0, 10, 0), l2 = Line2(0, 5, 10, 5);
  const int a = Hor(l);
  const int b = Hor(l2, a);
  JsCns2Data d{};
  const int ea[4] = {l, b, a, -1};
  std::memcpy(d.ents, ea, sizeof ea);
  std::memcpy(d.ids, ids_, sizeof d.ids);
  d.kind = 3;
  JsObjHandle ha{a, nullptr, 0};
  ASSERT_EQ(CdCns2ToObj(&ha, &d), 0);
  JgCdActHighLightFlag = 1;
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  EXPECT_EQ(JgCdActHighLightFlag, 20);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 1);
  EXPECT_EQ(GlRecCountOf("entry.icon"), 1);  // a's own; b is not drawn
  GlRecClear();
  JgCdActHighLightFlag = 0;
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
}

// A circular pattern with a net of five instances: at flag 20 each of the
// five and the two bound lines receive the drawing.
TEST_F(Cns2Handlers, APatternSendsTheHighlightToEveryInstance) {
  const int l = Line2(0, 0, 10, 0), l2 = Line2(0, 5, 10, 5);
  std::vector<int> inst;
  for (int k = 0; k < 5; ++k) inst.push_back(Line2(0, 10 + k, 10, 10 + k));
  JsCns2Data d{};
  const int ents[4] = {l, l2, -1, -1};
  std::memcpy(d.ents, ents, sizeof ents);
  std::memcpy(d.ids, ids_, sizeof d.ids);
  d.kind = kCdCns2PtnCir;
  d.cnt1 = 6;
  d.cnt2 = 1;
  d.inst = inst.data();
  const JsWireAt at{3, 0, 1, 0};
  int c = -1;
  ASSERT_EQ(CdCns2Create(&d, &at, &c), 0);
  JgCdActHighLightFlag = 20;
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  ASSERT_EQ(GlRecCountOf("entry.icon"), 1);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 7);
}

// The explicit coincidence draws only its marker (kind 17, at entity 1's
// key point 1), in display modes 1 and 8 or render mode 2.
TEST_F(Cns2Handlers, ACoincidenceDrawsOnlyItsMarkerInItsModes) {
  const int l = Line2(0, 0, 10, 0);
  const int ents[4] = {l, -1, -1, -1};
  const int c = Cns2(kCdCns2CoinExplicit, ents, ids_);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  MarkerModes(c, "entry.marker2");
  GlRecClear();
  JgDispPassVars.renderMode = 0;
  pv->entityDrawMode = 1;
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  GlRecEntry m{};
  ASSERT_EQ(GlRecGet(Nth("entry.marker2", 0), &m), 0);
  EXPECT_EQ(m.ints[6], 17);
  EXPECT_EQ(m.points[0], 10.0);  // key point 1 of the line: its end
  // Outside the view nothing is drawn (outside mode 8).
  GlRecClear();
  DiTestAnswers()->pntInVu = 0;
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker2"), 0);
}

// The pick takes the highlight image when the display mode byte is 1 or
// more, the plain one otherwise.
TEST_F(Cns2Handlers, ThePickImageFollowsTheDisplayModeByte) {
  const int l = Line2(0, 0, 10, 0);
  const int c = Hor(l);
  PickSetUp();
  ASSERT_EQ(Send(c, kOmMethodPick, &rec_), 0);
  EXPECT_EQ(gPicked, c);
  EXPECT_STREQ(Icon(0).text, bmp_.c_str());
  EXPECT_EQ(Icon(0).ints[4], 1);
  JsObjHandle h{c, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  static_cast<JsCdCns2*>(h.obj->record)->at.last = 1;
  GlRecClear();
  DiTestAnswers()->pickHitCall = 0;
  ASSERT_EQ(Send(c, kOmMethodPick, &rec_), 0);
  EXPECT_STREQ(Icon(0).text, (dir_ + "/HIGHLIGHT_CONS_HOR.bmp").c_str());
}

// A constraint that cannot be placed (its anchor is a 3D line, a class
// without an anchor) is not drawn, and the draw handler still answers 0;
// no highlight pass runs for it.
TEST_F(Cns2Handlers, AConstraintThatCannotBePlacedIsNotDrawnButAnswers0) {
  const double p[6] = {0, 0, 0, 1, 0, 0};
  const int l3 = Line3(p);
  const int c = Hor(l3);
  JgCdActHighLightFlag = 1;
  EXPECT_EQ(Send(c, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.icon"), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
  EXPECT_EQ(JgCdActHighLightFlag, 1);
}

// With flag 50 the constrained points are marked too: for kind 5 key point
// 1 of entity 1 and key point 2 of entity 2.
TEST_F(Cns2Handlers, FlagFiftyMarksTheConstrainedPoints) {
  Image("CONS_ALI_X.bmp");
  const int l = Line2(0, 0, 10, 0), l2 = Line2(0, 5, 20, 5);
  const int ents[4] = {l, l2, -1, -1};
  const int c = Cns2(5, ents, ids_);
  YeDispPubVars::get(nullptr)->entityDrawMode = 8;
  JgCdActHighLightFlag = 50;
  ASSERT_EQ(Send(c, kOmMethodDisp), 0);
  EXPECT_EQ(JgCdActHighLightFlag, 50);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 2);
  ASSERT_EQ(GlRecCountOf("entry.marker2"), 2);
  GlRecEntry a{}, b{};
  ASSERT_EQ(GlRecGet(Nth("entry.marker2", 0), &a), 0);
  ASSERT_EQ(GlRecGet(Nth("entry.marker2", 1), &b), 0);
  EXPECT_EQ(a.points[0], 10.0);  // key point 1 of the first line
  EXPECT_EQ(b.points[0], 10.0);  // key point 2 of the second: its middle
}

}  // namespace
