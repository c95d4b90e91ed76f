// The light walk through component frames, parts, animations and plans,
// and the light icons' drawing and picking.
#include "TargDispFixture.h"

namespace {

// The light walk through components: a component record with its frame and
// display mode, and the lights its root holds (what the fake descent walks).
constexpr int kComp = 88;
constexpr int kAnim = 163;
constexpr int kPlan = 200;
struct CompRec {
  JsMat3 frame;
  int8_t mode;
  int32_t members[3];  // lights or nested components the root holds, 0 ends
};
int CompMat(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsMat3*>(m->arg2) = static_cast<CompRec*>(h->obj->record)->frame;
  return 0;
}
int CompAt(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  at->wire.last = static_cast<uint8_t>(static_cast<CompRec*>(h->obj->record)->mode);
  at->validWire = 1;
  return 0;
}
int CompVar(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg1) = 0;  // no position matrix
  return 0;
}
int gLinked = 0;      // descents through a component
int gLinkAnswer = 0;  // what the root answers after its members
int Link(int net, JsObjHandle* comp, JsObjMsg* msg) {
  ++gLinked;
  EXPECT_EQ(net, 0);
  JsObjHandle c{comp->idx, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&c), 0);
  const CompRec rec = *static_cast<CompRec*>(c.obj->record);
  for (int32_t idx : rec.members) {
    if (idx < 1) break;
    JsObjHandle m{idx, nullptr, 0};
    if (int st = CdLiteLog(&m, msg)) return st;
  }
  return gLinkAnswer;
}
int gGroupOf = -1;  // the object a part's or animation's light group was asked of
int LiteGroup(JsObjHandle* h, JsObjMsg*) { return gGroupOf = h->idx, 0; }
int PlanLites(JsObjHandle* h, JsObjMsg*) { return gGroupOf = -h->idx, 0; }

JsMat3 Placed(double rotZDeg, double tx, double ty, double tz) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  const double a = rotZDeg * 3.14159265358979323846 / 180.0;
  const double c = std::round(std::cos(a)), s = std::round(std::sin(a));  // right angles only
  m.m[0][0] = c, m.m[0][1] = -s, m.m[1][0] = s, m.m[1][1] = c;
  m.m[0][3] = tx, m.m[1][3] = ty, m.m[2][3] = tz;
  return m;
}

class LightWalk : public Lights {
 protected:
  void SetUp() override {
    Lights::SetUp();
    OmMethodSet(kComp, kOmMethodGetMat, CompMat);
    OmMethodSet(kComp, kOmMethodGenAt, CompAt);
    OmMethodSet(kComp, 27, CompVar);
    JgCdLiteCalls = JsCdLiteCalls{Link, LiteGroup, LiteGroup};
    gLinked = gLinkAnswer = 0;
    gGroupOf = -1;
  }
  void TearDown() override {
    for (int m : {kOmMethodGetMat, kOmMethodGenAt, 27}) OmMethodSet(kComp, m, static_cast<JfOmMethodFn>(nullptr));
    JgCdLiteCalls = JsCdLiteCalls{};
    Lights::TearDown();
  }
  int Comp(const JsMat3& frame, int8_t mode, std::initializer_list<int> members) {
    CompRec r{};
    r.frame = frame;
    r.mode = mode;
    int k = 0;
    for (int m : members) r.members[k++] = m;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(static_cast<uint16_t>(kComp), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  int Lamp(const char* name) {
    JsCdLite r = Named(name, 4);
    r.pos[0] = 1.0;
    r.dir[0] = 1.0;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  void ExpectEntry(int n, std::initializer_list<float> pos, std::initializer_list<float> dir) {
    SCOPED_TRACE(n);
    int i = 0;
    for (float v : pos) EXPECT_FLOAT_EQ(pv->lights[n].pos[i++], v);
    i = 0;
    for (float v : dir) EXPECT_FLOAT_EQ(pv->lights[n].dir[i++], v);
  }
};

TEST_F(LightWalk, LightsInsideComponentsArePlacedByTheirFrames) {
  Target(kPart);
  const int inner = Lamp("Inner");
  const int nested = Lamp("Nested");
  const int top = Lamp("Top");
  const int innerComp = Comp(Placed(0, 0, 0, 5), 0, {nested});
  const int comp = Comp(Placed(90, 10, 0, 0), 0, {inner, innerComp});
  int count = 0;
  ASSERT_EQ(Log({comp, top}, &count), 0);
  EXPECT_EQ(gLinked, 2);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(pv->lights[0].objIdx, inner);
  ExpectEntry(0, {10, 1, 0}, {0, 1, 0});
  // The nested component's frame applies first, then its owner's.
  EXPECT_EQ(pv->lights[1].objIdx, nested);
  ExpectEntry(1, {10, 1, 5}, {0, 1, 0});
  // Outside the component again: the light as stored.
  EXPECT_EQ(pv->lights[2].objIdx, top);
  ExpectEntry(2, {1, 0, 0}, {1, 0, 0});
  // The stored record is not moved.
  JsObjHandle h{inner, nullptr, 0};
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_EQ(got.pos[0], 1.0);
}

TEST_F(LightWalk, HiddenComponentsAndFailedDescentsLeaveTheFrame) {
  Target(kPart);
  const int inner = Lamp("Inner");
  const int top = Lamp("Top");
  int count = 0;
  // A blanked component is not entered.
  ASSERT_EQ(Log({Comp(Placed(90, 10, 0, 0), -1, {inner})}, &count), 0);
  EXPECT_EQ(gLinked, 0);
  EXPECT_EQ(count, 0);
  // A failing descent answers its status; the light after it is unplaced.
  gLinkAnswer = 3;
  const int comp = Comp(Placed(90, 10, 0, 0), 0, {inner});
  EXPECT_EQ(Log({comp}, &count), 3);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(Log({top}, &count), 0);
  ExpectEntry(1, {1, 0, 0}, {1, 0, 0});
  // Without the descent installed: 1, logged, nothing logged into the table.
  JgCdLiteCalls.compMsgLink = nullptr;
  JkErrTestClear();
  EXPECT_EQ(Log({comp}, &count), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(count, 2);
}

TEST_F(LightWalk, PartsAnimationsAndPlansPassTheWalkOn) {
  const int part = Target(kPart);
  const int anim = Obj(kAnim);
  const int plan = Obj(kPlan);
  int count = 0;
  ASSERT_EQ(Log({part}, &count), 0);
  EXPECT_EQ(gGroupOf, part);
  ASSERT_EQ(Log({anim}, &count), 0);
  EXPECT_EQ(gGroupOf, anim);
  // A plan goes to the application's function 213 when there is one.
  gGroupOf = 0;
  ASSERT_EQ(Log({plan}, &count), 0);
  EXPECT_EQ(gGroupOf, 0);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(213, &PlanLites);
  ASSERT_EQ(Log({plan}, &count), 0);
  EXPECT_EQ(gGroupOf, -plan);
  JgCdLiteCalls.partLiteGrp = nullptr;
  JkErrTestClear();
  EXPECT_EQ(Log({part}, &count), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// Light icons: the pictures and arrows handed to the display, by type.
struct Drawn {
  std::string image;  // the picture's file name (without its folder)
  float pos[3];
  uint8_t flags;
  uint8_t rgb[3];
  int id;
};
std::vector<Drawn> gImages;
std::vector<DiArrowRec> gArrows;
std::vector<int> gArrowIds;
int gHitAnswer = 0;
int Image(int id, const DiImageRec* r) {
  std::string path(r->path);
  Drawn d{path.substr(path.find_last_of("/\\") + 1), {r->pos[0], r->pos[1], r->pos[2]}, r->flags, {}, id};
  std::memcpy(d.rgb, r->rgb, 3);
  EXPECT_EQ(r->width, 16);
  EXPECT_EQ(r->height, 16);
  gImages.push_back(d);
  return gHitAnswer;
}
int Arrow(int id, const DiArrowRec* r) {
  gArrows.push_back(*r);
  gArrowIds.push_back(id);
  return 0;
}
int gOffered = 0;
int Offer(JsObjHandle*, void*) { return ++gOffered, 7; }

class LightIcons : public Lights {
 protected:
  void SetUp() override {
    Lights::SetUp();
    // The icons live in one folder for the whole process.
    static const std::string dir = [] {
      std::string d = ::testing::TempDir() + "lite_icons";
      std::filesystem::create_directories(d);
      for (const char* f :
           {"ICON1497.png", "ICON1498.png", "ICON1499.png", "ICON1500.png", "ICON1501.png", "ICON1502.png"}) {
        std::FILE* out = std::fopen((d + "/" + f).c_str(), "wb");
        if (out) std::fclose(out);
      }
      return d;
    }();
    DmPathAdd(dir.c_str());
    savedFn = pv->fn;
    pv->fn.image = Image;
    pv->fn.arrow = Arrow;
    savedEnv = JgVisualEnv;
    JgVisualEnv.showIcons = 1;
    savedHilite = pv->hilite;
    pv->hilite = 0;
    pv->curVport = 0;
    view = &pv->vports[0].view;
    savedView = *view;
    view->frame = JgIdentMat3;
    view->frame.ident = 0;
    view->frame.m[0][3] = 2.0;
    view->size = 40.0;
    view->devRect[0] = 0, view->devRect[1] = 0, view->devRect[2] = 200, view->devRect[3] = 100;
    gImages.clear();
    gArrows.clear();
    gArrowIds.clear();
    gHitAnswer = gOffered = 0;
  }
  void TearDown() override {
    *view = savedView;
    pv->fn = savedFn;
    pv->hilite = savedHilite;
    JgVisualEnv = savedEnv;
    Lights::TearDown();
  }
  int Icon(int type, uint8_t hide = 0) {
    JsCdLite r = Named("Icon", type);
    r.pos[1] = 3.0;
    r.dir[2] = -4.0;
    r.rgb[0] = 9, r.rgb[1] = 8, r.rgb[2] = 7;
    r.hideIcon = hide;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdLiteAddNew(&r, &h), 0);
    return h.idx;
  }
  DiViewRec* view = nullptr;
  DiViewRec savedView{};
  DiDrawFuncs savedFn{};
  DiVisualEnv savedEnv{};
  uint8_t savedHilite = 0;
};

TEST_F(LightIcons, EachTypeDrawsItsPictureAndArrow) {
  auto corner = [](int x, int y) {
    float w[3], l[3];
    EXPECT_EQ(diDevToWld(x, y, w), 0);
    EXPECT_EQ(diWldToLoc(w, l), 0);
    return std::vector<float>{l[0], l[1], l[2]};
  };
  const struct {
    int type;
    const char* image;
    int arrows;
    std::vector<float> pos;
  } cases[] = {
      {1, "ICON1497.png", 0, corner(180, 95)},  // ambient: 0.1 and 0.05 of the view back from its corner
      {2, "ICON1500.png", 1, {0, 3, 0}},       {3, "ICON1499.png", 0, {0, 3, 0}},
      {4, "ICON1501.png", 1, {0, 3, 0}},       {5, "ICON1498.png", 0, corner(190, 95)},  // eye: 0.05 and 0.05
      {6, "ICON1502.png", 1, {2, 0, 20}},  // half the view's size back along the direction
      {7, "ICON1502.png", 1, {2, 0, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    gImages.clear();
    gArrows.clear();
    JsObjHandle h{Icon(c.type), nullptr, 0};
    ASSERT_EQ(CdLiteDraw(&h, nullptr), 0);
    ASSERT_EQ(gImages.size(), 1U);
    EXPECT_EQ(gImages[0].image, c.image);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(gImages[0].pos[i], c.pos[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(gImages[0].flags, 0);
    EXPECT_EQ(gImages[0].rgb[0], 255);
    ASSERT_EQ(static_cast<int>(gArrows.size()), c.arrows);
    if (c.arrows == 0) continue;
    EXPECT_EQ(gArrowIds[0], JgVBOID_Arrow_Standard);
    EXPECT_EQ(gArrows[0].rgb[0], 9);
    EXPECT_EQ(gArrows[0].rgb[2], 7);
    EXPECT_FLOAT_EQ(gArrows[0].tail[1], c.pos[1]);
    EXPECT_FLOAT_EQ(gArrows[0].tip[2], c.pos[2] - 4.0F);
  }
  // Types 6 and 7 keep the place they were drawn at.
  JsObjHandle h{Icon(6), nullptr, 0};
  ASSERT_EQ(CdLiteDraw(&h, nullptr), 0);
  JsCdLite got{};
  ASSERT_EQ(CdLiteInq(&h, &got), 0);
  EXPECT_EQ(got.pos[0], 2.0);
  EXPECT_EQ(got.pos[2], 20.0);
}

TEST_F(LightIcons, HiddenIconsAndUnknownTypesDrawNothing) {
  const struct {
    const char* what;
    int type;
    uint8_t hide, showIcons;
  } cases[] = {{"hidden icon", 2, 1, 1}, {"icons off", 2, 0, 0}, {"type 0", 0, 0, 1}, {"type 8", 8, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JgVisualEnv.showIcons = c.showIcons;
    JsObjHandle h{Icon(c.type, c.hide), nullptr, 0};
    EXPECT_EQ(CdLiteDraw(&h, nullptr), 0);
  }
  EXPECT_TRUE(gImages.empty());
  EXPECT_TRUE(gArrows.empty());
  // Another class is refused.
  JsObjHandle o{Obj(kMember), nullptr, 0};
  EXPECT_EQ(CdLiteDraw(&o, nullptr), 1);
}

TEST_F(LightIcons, HighlightingColoursPictureAndArrow) {
  pv->hilite = 1;
  const DiColor savedHi = JgColorEnv.color[35];
  JgColorEnv.color[35] = DiColor{1, 2, 3};
  JsObjHandle h{Icon(4), nullptr, 0};
  ASSERT_EQ(CdLiteDraw(&h, nullptr), 0);
  ASSERT_EQ(gImages.size(), 1U);
  EXPECT_EQ(gImages[0].flags, 2);
  EXPECT_EQ(gImages[0].rgb[0], 1);
  EXPECT_EQ(gImages[0].rgb[2], 3);
  ASSERT_EQ(gArrows.size(), 1U);
  EXPECT_EQ(gArrows[0].rgb[1], 2);
  JgColorEnv.color[35] = savedHi;
}

TEST_F(LightIcons, PickingOffersAHitLightWithItsPickName) {
  const int idx = Icon(2);
  JsObjHandle h{idx, nullptr, 0};
  uint8_t pickable[512] = {};
  uint8_t* tables[4] = {nullptr, nullptr, pickable, nullptr};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = Offer;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  // Class 118 not admitted: nothing drawn.
  EXPECT_EQ(CdLitePick(&h, &m), 0);
  EXPECT_TRUE(gImages.empty());
  pickable[118] = 1;
  // Drawn with the pick name; a miss offers nothing.
  EXPECT_EQ(CdLitePick(&h, &m), 0);
  ASSERT_EQ(gImages.size(), 1U);
  EXPECT_EQ(gImages[0].id, idx);
  EXPECT_EQ(gImages[0].flags, 1);
  EXPECT_EQ(gArrowIds[0], idx);
  EXPECT_EQ(gOffered, 0);
  // A hit offers the light on the pick path and answers the pick's answer.
  gHitAnswer = 1;
  EXPECT_EQ(CdLitePick(&h, &m), 7);
  EXPECT_EQ(gOffered, 1);
  EXPECT_EQ(rec.path.count, 0) << "the light comes off the path";
  // A full path refuses.
  rec.path.count = kJsPickPathMax;
  EXPECT_EQ(CdLitePick(&h, &m), 1);
  EXPECT_EQ(CdLitePick(&h, nullptr), 1);
}

}  // namespace
