// The manufacturing-information manager (class 189): its standard views and
// what a failure leaves, the traversals and member lists by type, the
// manager of another class, its variables and drawing while rendering, and
// the map from an object to the entity that wraps it.
#include <map>

#include "PMIFixture.h"

namespace {

using namespace pmi_test;

// ---- the manager ----

TEST_F(PMITest, NewManagerHasEightStandardViews) {
  const int m = Mgr();
  ASSERT_GE(m, 1);
  const JsCdPMIMgr r = *M(m);
  EXPECT_EQ(r.viewKind, 7);
  EXPECT_EQ(r.i72, 20);
  EXPECT_EQ(r.toolDims, -1);
  EXPECT_EQ(r.moreViews, -1);
  EXPECT_EQ(r.grp1, -1);
  EXPECT_EQ(r.i48[1], -1);
  EXPECT_EQ(r.parent, -1);
  EXPECT_EQ(r.i88, -1);
  EXPECT_EQ(r.onlyCurShown, 1);
  EXPECT_EQ(r.b97, 1);
  EXPECT_EQ(r.pickRndr, 1);
  EXPECT_EQ(r.b99, 0);
  EXPECT_STREQ(r.text, "A");
  EXPECT_EQ(StoredSize(m), 136);
  int count = 0;
  int* views = nullptr;
  JsObjHandle mh{m, nullptr, 0};
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrStdGroup, &count, &views), 0);
  ASSERT_EQ(count, 8);
  const int kKinds[8] = {7, 6, 2, 5, 0, 4, 1, 3};
  for (int i = 0; i < 8; ++i) {
    const JsCdView v = *Rec<JsCdView>(views[i]);
    EXPECT_EQ(v.value, kKinds[i]) << i;
    const uint8_t shown = kKinds[i] == 7 ? 1 : 0;
    EXPECT_EQ(v.option[0], shown) << i;
    EXPECT_EQ(v.option[1], 0) << i;
    EXPECT_EQ(std::string(v.name), JkMsg(JkDbMsgID(), kCdPMIMgrViewMsg0 + i)) << i;
  }
  // The top view (kind 2) carries the display's top frame.
  JsMat3 top{};
  ASSERT_EQ(diGetStdVuMat(2, &top), 0);
  const JsCdView v2 = *Rec<JsCdView>(views[2]);
  EXPECT_EQ(std::memcmp(v2.mat.m, top.m, sizeof top.m), 0);
  JkMemFree(&views);
}

TEST_F(PMITest, FailedViewLeavesNothing) {
  // The fourth view cannot take its variables: the three made before it,
  // the fourth and the group go again.
  auto live = [&] {
    int n = 0;
    for (int i = 1; i < 200; ++i) n += Live(i);
    return n;
  };
  const int before = live();
  OmMethodSet(kCdClsAnnoView, kOmMethodVar, ViewVarFail);
  Seen::viewFailAt = 6;  // two variables per view
  int idx = 5;
  EXPECT_EQ(CdPMIMgrCreate(&idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Seen::viewCalls, 7);
  EXPECT_EQ(live(), before);  // no view and no group head stay
}

TEST_F(PMITest, TraversalsByTypeMask) {
  const int m = Mgr();
  std::map<int, int> member;
  for (int bit : {1, 2, 4, 8, 16, 32, 48, 0}) member[bit] = Dim(0);
  const int g1 = Group({member[1]}), g2 = Group({member[2]}), g4 = Group({member[4]}), g8 = Group({member[8]});
  const int g16 = Group({member[16]}), g32 = Group({member[32]}), gs = Group({member[48]}), gt = Group({member[0]});
  JsCdPMIMgr* r = M(m);
  r->grp1 = g1;
  r->grp2 = g2;
  r->grp4 = g4;
  r->grp8 = g8;
  r->grp16 = g16;
  r->grp32 = g32;
  r->grpSym = gs;
  r->toolDims = gt;
  JsObjHandle mh{m, nullptr, 0};
  const struct {
    int mask;                // the type mask
    std::vector<int> order;  // the members reached, by their bit (0 tool dims)
  } kCases[] = {{16, {16, 48}}, {48, {16, 32, 48}}, {32, {32, 48}}, {5, {1, 4}}, {63, {1, 2, 4, 8, 16, 32, 48}}};
  for (const auto& c : kCases) {
    Seen::calls.clear();
    JsObjMsg probe = Probe();
    ASSERT_EQ(CdPMIMgrTravEnts(&mh, c.mask, &probe), 0);
    std::vector<int> want;
    for (int bit : c.order) want.push_back(member[bit]);
    EXPECT_EQ(Seen::Of(kProbe), want) << c.mask;
    int count = -1;
    int* ents = nullptr;
    ASSERT_EQ(CdPMIMgrGetEnts(&mh, c.mask, &count, &ents), 0);
    EXPECT_EQ(std::vector<int>(ents, ents + count), want) << c.mask;
    JkMemFree(&ents);
  }
  Seen::calls.clear();
  JsObjMsg probe = Probe();
  ASSERT_EQ(CdPMIMgrTravToolsDims(&mh, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), std::vector<int>{member[0]});
  int count = -1;
  int* ents = nullptr;
  ASSERT_EQ(CdPMIMgrGetEnts(&mh, kCdPMIMgrToolDims, &count, &ents), 0);
  EXPECT_EQ(std::vector<int>(ents, ents + count), std::vector<int>{member[0]});
  JkMemFree(&ents);
  // Messages 73 and 96 reach every entity, then the tool dimensions.
  Seen::calls.clear();
  double box[6] = {};
  ASSERT_EQ(Send(m, kOmMethodBox, box), 0);
  std::vector<int> want;
  for (int bit : {1, 2, 4, 8, 16, 32, 48, 0}) want.push_back(member[bit]);
  EXPECT_EQ(Seen::Of(kOmMethodBox), want);
}

TEST_F(PMITest, DimensionAndSymbolSourcesAreReached) {
  const int m = Mgr();
  const int d1 = Dim(64), d2 = Dim(66), s = Sym(1);
  const int e1 = Ent(d1), e2 = Ent(d2), es = Ent(s);
  const int stray = Dim(0);  // no entity: its source cannot be read
  M(m)->grp2 = Group({e1, stray});
  M(m)->toolDims = Group({e2});
  M(m)->grpSym = Group({es});
  JsObjHandle mh{m, nullptr, 0};
  Seen::calls.clear();
  JsObjMsg probe = Probe();
  ASSERT_EQ(CdPMIMgrTravDims(&mh, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), (std::vector<int>{d1, d2}));
  Seen::calls.clear();
  ASSERT_EQ(CdPMIMgrTravSyms(&mh, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), std::vector<int>{s});
}

TEST_F(PMITest, ViewListsAndTraversal) {
  const int m = Mgr();
  JsObjHandle mh{m, nullptr, 0};
  const JsDview3 blank{};
  int v1 = -1;
  ASSERT_EQ(CdViewCreate("More", &blank, &v1), 0);
  const int v2 = Sym(1);
  const int std = M(m)->stdViews;
  int count = -1;
  int* views = nullptr;
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrMoreGroup, &count, &views), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(views, nullptr);
  M(m)->moreViews = Group({v1, v2});
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrMoreGroup, &count, &views), 0);
  EXPECT_EQ(std::vector<int>(views, views + count), (std::vector<int>{v1, v2}));
  JkMemFree(&views);
  ASSERT_EQ(CdPMIMgrGetViews(&mh, kCdPMIMgrStdGroup | kCdPMIMgrMoreGroup, &count, &views), 0);
  ASSERT_EQ(count, 10);
  EXPECT_EQ(views[8], v1);
  JkMemFree(&views);
  // No group chosen: count 0.
  ASSERT_EQ(CdPMIMgrGetViews(&mh, 0, &count, &views), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(views, nullptr);
  M(m)->stdViews = Group({});
  Seen::calls.clear();
  JsObjMsg probe = Probe();
  ASSERT_EQ(CdPMIMgrTravViews(&mh, kCdPMIMgrStdGroup | kCdPMIMgrMoreGroup, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), (std::vector<int>{v1, v2}));
  EXPECT_GE(std, 1);
}

TEST_F(PMITest, FailedListGivesNoArray) {
  const int m = Mgr();
  JsObjHandle mh{m, nullptr, 0};
  M(m)->grp4 = Group({Dim(0), Dim(0)});
  // Every allocation of the list failing in turn: the status, count 0, no
  // array.
  bool done = false;
  for (long n = 1; n < 20 && !done; ++n) {
    int count = 7;
    int* ents = reinterpret_cast<int*>(&count);
    JkMemTestFailAt(n);
    const int st = CdPMIMgrGetEnts(&mh, 4, &count, &ents);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(count, 2);
      JkMemFree(&ents);
      done = true;
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(count, 0);
      EXPECT_EQ(ents, nullptr);
    }
  }
  EXPECT_TRUE(done);
}

TEST_F(PMITest, ManagerOfAnotherClassOrNone) {
  JsObjHandle p = Point(0, 0, 0);
  JsObjMsg probe = Probe();
  int count = 3;
  int* arr = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdPMIMgrTravEnts(&p, 63, &probe), 1);
  EXPECT_GE(JkErrTestCount(), 1);
  EXPECT_EQ(CdPMIMgrGetEnts(&p, 63, &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  // No manager named: the target's, whose service is missing here.
  JkErrTestClear();
  EXPECT_EQ(CdPMIMgrTravToolsDims(nullptr, &probe), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // With the target's manager.
  const int m = Mgr();
  static int target = 0;
  target = m;
  JgCdPMICalls.targMgr = [](int* idx) {
    *idx = target;
    return 0;
  };
  const int d = Dim(0);
  M(m)->toolDims = Group({d});
  Seen::calls.clear();
  EXPECT_EQ(CdPMIMgrTravToolsDims(nullptr, &probe), 0);
  EXPECT_EQ(Seen::Of(kProbe), std::vector<int>{d});
}

TEST_F(PMITest, ManagerVariables) {
  const int m = Mgr();
  uint8_t b = 1;
  ASSERT_EQ(Var(m, kCdPMIMgrVarB99, &b), 0);
  EXPECT_EQ(M(m)->b99, 1);
  // The present value: nothing changes.
  b = 1;
  ASSERT_EQ(Var(m, kCdPMIMgrVarPickRndr, &b), 0);
  EXPECT_EQ(M(m)->b99, 1);
  b = 0;
  ASSERT_EQ(Var(m, kCdPMIMgrVarPickRndr, &b), 0);
  EXPECT_EQ(M(m)->pickRndr, 0);
  EXPECT_EQ(M(m)->b99, 0);
  char text[32] = {};
  ASSERT_EQ(Var(m, -kCdPMIMgrVarText, text), 0);
  EXPECT_STREQ(text, "A");
  ASSERT_EQ(Var(m, kCdPMIMgrVarText, const_cast<char*>("B2")), 0);
  EXPECT_STREQ(M(m)->text, "B2");
  // A longer text is cut at the 32-byte limit.
  ASSERT_EQ(Var(m, kCdPMIMgrVarText, const_cast<char*>("0123456789abcdefghijklmnopqrstuvwxyz")), 0);
  EXPECT_STREQ(M(m)->text, "0123456789abcdefghijklmnopqrstu");
  WordsRoundTrip(m, {{kCdPMIMgrVarViewKind, 3}, {kCdPMIMgrVarI88, 12}, {kCdPMIMgrVarToolDims, 44}});
  int32_t v = 9;
  EXPECT_EQ(Var(m, kCdPMIMgrVarMoreViews, &v), 1);
  EXPECT_EQ(M(m)->moreViews, -1);
  int code = 1234;
  EXPECT_EQ(Send(m, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // Message 52: the time asked, then a new mark.
  int32_t t = 0;
  const int one = 1;
  ASSERT_EQ(Send(m, kOmMethodLastMod, &one, &t), 0);
  EXPECT_EQ(t, M(m)->tMod);
  JkTimeTestSet(123456);
  ASSERT_EQ(Send(m, kOmMethodLastMod), 0);
  JkTimeTestSet(0);
  EXPECT_EQ(M(m)->tMod, 123456);
}

TEST_F(PMITest, ManagerDrawsToolDimensionsWhileRendering) {
  const int m = Mgr();
  const int tool = Dim(0), ent = Dim(0);
  M(m)->toolDims = Group({tool});
  M(m)->grp1 = Group({ent});
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Outside rendering, on no drawing plan: nothing.
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
  // The display's render override makes the component render apply.
  JgCdRndrOverride = 1;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Of(kOmMethodDisp), (std::vector<int>{tool, ent}));
  pv->pmiHide = 1;
  Seen::calls.clear();
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
  pv->pmiHide = 0;
  // The override cleared again: outside rendering, nothing, and no failure.
  JgCdRndrOverride = 0;
  JkErrTestClear();
  Seen::calls.clear();
  EXPECT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

}  // namespace

namespace {

std::map<int, int> gParentOf;  // object -> the parent message 33 answers
int ParentFromMap(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  auto it = gParentOf.find(h->idx);
  out->idx = it == gParentOf.end() ? -1 : it->second;
  return 0;
}

// An object maps to the entity that wraps it, and only to that one.
TEST_F(PMITest, AnObjectMapsToTheEntityThatWrapsIt) {
  OmMethodSet(kCdClsDim, kOmMethodParent, ParentFromMap);
  const int d = Dim(64), d2 = Dim(64), loose = Dim(64);
  const int e = Ent(d);
  gParentOf = {{d, e}, {d2, e}};
  JsObjHandle h{d, nullptr, 0};
  JsObjHandle ent{};
  ASSERT_EQ(CdObjMapPMIEnt(&h, &ent), 0);
  EXPECT_EQ(ent.idx, e);
  // Parented to an entity that wraps another object, or not parented.
  for (int obj : {d2, loose}) {
    JsObjHandle o{obj, nullptr, 0};
    EXPECT_EQ(CdObjMapPMIEnt(&o, &ent), 1) << obj;
    EXPECT_EQ(ent.idx, -1) << obj;
  }
  EXPECT_EQ(CdObjMapPMIEnt(nullptr, &ent), 1);
  gParentOf.clear();
  OmMethodSet(kCdClsDim, kOmMethodParent, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
