// The part extra object (class 454): a new extra, members sorted into their
// groups, the setting codes, the walks of its groups and display shapes,
// the display, drawing, box and unit messages, and the vertex buffers of
// its display shapes.
#include <map>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "PartFixture.h"
#include "sketch/CdProfMsg.h"
#include "common/DbClasses.h"
#include "core/JkEsc.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "part/CdPartExtra.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/CdDispShape.h"
#include "settings/DbPartDispSettings.h"
#include "pick/CdPickRec.h"

namespace {

// What the members and doubles saw: the object and the message number.
struct Seen {
  int idx;
  int method;
  // Lets a test compare the whole list at once, including the order of the visits and whether each
  // came as a message or as a walk's callback.
  bool operator==(const Seen& o) const { return idx == o.idx && method == o.method; }
};
std::vector<Seen> gSeen;
std::map<int, int> gAnswer;  // a member's answer, 0 when not set

// Every call is noted before the answer is looked up, so a member that stops a walk still appears
// as the last one seen. The lookup uses find, which adds no entry for members without a set
// answer.
int Member(JsObjHandle* h, JsObjMsg* msg) {
  gSeen.push_back({h->idx, static_cast<int>(msg->method)});
  const auto it = gAnswer.find(h->idx);
  return it == gAnswer.end() ? 0 : it->second;
}
// The function that a traversal message calls for each object. It notes kOmMethodTrav in place of
// a method handled by Member, so its visits can be told apart from messages that members received
// themselves.
int Visit(JsObjHandle* h, JsObjMsg*) {
  gSeen.push_back({h->idx, kOmMethodTrav});
  return 0;
}

// The member classes (markups answer their variables 502 and 503 from
// their first record word).
constexpr int kMemberClasses[] = {kCdClsMeasure,   kCdClsMarkup,  kCdClsMarkupCmt,
                                  kCdClsDispShape, kCdClsDispDim, kCdClsDispTex};
int MarkupVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  // A comment answers for its group of markups, and a markup for its own group. A code other than
  // the one for the object's class is zeroed, meaning that there is no such variable.
  const int want = OmBinObjClass(JgOm->activeBin, h) == kCdClsMarkupCmt ? -kCdMarkupCmtVarMarkups : -kCdMarkupVarGroup;
  if (*code != want) {
    *code = 0;
    return 0;
  }
  std::memcpy(reinterpret_cast<void*>(msg->arg2), h->obj->record, 4);
  return 0;
}

// Builds extras in a test document whose member classes only note what reaches them. The tests
// then see how the extra passes messages on without needing the real members.
class PartExtraTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    CdPartExtraClassSetup();
    for (int c : kMemberClasses) {
      OmReviseSet(c, nullptr, 0, 16);
      for (int m : {kOmMethodPick, kOmMethodFindName, kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges,
                    kOmMethodBox, kOmMethodClearDisp, kOmMethodNetMsg})
        OmMethodSet(c, m, Member);
    }
    OmMethodSet(kCdClsMarkupCmt, kOmMethodVar, MarkupVar);
    OmMethodSet(kCdClsMarkup, kOmMethodVar, MarkupVar);
    // This copy has to be taken before Rendering(false), which sets the count of the live path to
    // 0.
    savedPath_ = JgCdCompRenderPpath;
    Rendering(false);
    gSeen.clear();
    gAnswer.clear();
    DiTestReset();
  }
  void TearDown() override {
    JgCdRndrOverride = 0;
    JgCdCompRenderPpath = savedPath_;
    // A test leaves the escape flag set, and without this the walks of later tests would stop at
    // once.
    JgEscapeFlag = 0;
    DiTestReset();
    PartTest::TearDown();
  }
  JsObjHandle Extra() {
    JsObjHandle h{-1, nullptr, 0};
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_EQ(CdPartExtraCreate(&h), 0);
    return h;
  }
  // The record is looked up anew on each call, so tests read the current state and hold no pointer
  // while objects are being added.
  JsCdPartExtra* X(int idx) { return static_cast<JsCdPartExtra*>(Head(idx)->record); }
  // An object of the class; its first word w.
  // A display shape holds w as its face and its edge group.
  int Obj(int cls, int32_t w = 0) {
    int32_t words[4] = {w, 0, 0, 0};
    JsCdDispShape shape{};
    shape.faceGrp = shape.edgeGrp = w;
    // A display shape needs its real record, since the face and edge walks read their groups from
    // it. The other classes get four plain words, of which MarkupVar hands out the first.
    const bool isShape = cls == kCdClsDispShape;
    JsOmAddHead head = isShape ? TestAddHead(&shape, sizeof(shape), OmClassWord(static_cast<uint16_t>(cls), 0))
                               : TestAddHead(words, sizeof(words), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  int Send(int idx, int method, uintptr_t arg1 = 0, uintptr_t arg2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = arg1;
    m.arg2 = arg2;
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // A member of the class added to the extra through message 31.
  int Add(int extra, int cls, int32_t w = 0) {
    // Going through the message makes the extra choose the group by class. Since an answer of 0 is
    // expected, a test of a refused member has to use Send itself.
    const int m = Obj(cls, w);
    JsObjHandle h{m, nullptr, 0};
    EXPECT_EQ(Send(extra, kOmMethodAddTo, reinterpret_cast<uintptr_t>(&h)), 0) << cls;
    return m;
  }
  // A group of plain measures (any member class would do) of n members.
  int Group(int n, std::vector<int>* members) {
    // Starts at -1, no group yet. The first addition writes the new group into it and later ones
    // join that group, so the value returned can be stored as a shape's faceGrp. With n at 0 it
    // stays -1.
    int field = -1;
    for (int k = 0; k < n; ++k) {
      JsObjHandle h{Obj(kCdClsMeasure), nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
      // The indices are appended, so one vector passed to several calls collects the members of
      // them all.
      members->push_back(h.idx);
    }
    return field;
  }
  static JsObjMsg Msg(int method) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    return m;
  }
  static JsObjMsg TravMsg() {
    JsObjMsg m = Msg(kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&Visit);
    return m;
  }
  // Gives the name under which the display keeps the extra's vertex buffers: the bin's name, a #
  // and the object's index.
  std::string Key(int extra) { return std::string(bin->name) + "#" + std::to_string(extra); }
  JsPickPath savedPath_{};  // the component render path before the case
  // Rendering active (the display's render override) or not (no component
  // render path either).
  static void Rendering(bool on) {
    JgCdRndrOverride = on ? 1 : 0;
    // Rendering counts as active through either the override or a component render path, so
    // turning it off has to clear both. Turning it on needs only the override.
    if (!on) JgCdCompRenderPpath.count = 0;
  }
};

// ---- creation, members, settings -------------------------------------------------

TEST_F(PartExtraTest, ANewExtraHasItsTextureGroupAtZeroAndTheOthersEmpty) {
  JsObjHandle x = Extra();
  JsOmObj* o = Head(x.idx);
  EXPECT_EQ(o->classId, kCdClsPartExtra);
  EXPECT_EQ(o->revision, 0);
  EXPECT_EQ(o->size, 80);
  EXPECT_EQ(StoredSize(x.idx), 80);
  const JsCdPartExtra r = *X(x.idx);
  for (int32_t v : {r.measures, r.markups, r.dispShapes, r.dispDims, r.spare20, r.spare24}) EXPECT_EQ(v, -1);
  // The texture group starts at 0 where the others start at -1. The group message below shows that
  // 0 is taken as empty as well, since it visits nothing.
  EXPECT_EQ(r.dispTex, 0);
  for (uint8_t b : r.zero) EXPECT_EQ(b, 0);
  JsObjMsg m = TravMsg();
  EXPECT_EQ(CdPartExtraGrpMsg(&x, &m), 0);
  EXPECT_EQ(gSeen.size(), 0u);
  EXPECT_EQ(CdPartExtraCreate(nullptr), 1);
}

TEST_F(PartExtraTest, MembersJoinTheGroupOfTheirClass) {
  JsObjHandle x = Extra();
  struct Case {
    int cls;
    // A pointer to the record's field, so one loop can check that each class landed in its own
    // group and nowhere else is assumed.
    int32_t JsCdPartExtra::*field;
  };
  const Case cases[] = {{kCdClsMeasure, &JsCdPartExtra::measures},
                        {kCdClsMarkupCmt, &JsCdPartExtra::markups},
                        {kCdClsDispShape, &JsCdPartExtra::dispShapes},
                        {kCdClsDispDim, &JsCdPartExtra::dispDims},
                        {kCdClsDispTex, &JsCdPartExtra::dispTex}};
  std::vector<int> order;
  for (const Case& c : cases) {
    const int m = Add(x.idx, c.cls);
    // While a group has one member, its field holds that member's index.
    EXPECT_EQ(X(x.idx)->*c.field, m) << c.cls;
    order.push_back(m);
  }
  // A second measure joins the first one's group.
  const int second = Add(x.idx, kCdClsMeasure);
  // The second measure stands right after the first, because the walk finishes one group before it
  // starts the next. The order expected is therefore both measures, then comment, shape, dimension
  // and texture, which is why the table must keep the order of the record's fields.
  order.insert(order.begin() + 1, second);
  // The group message visits the five groups in record order.
  JsObjMsg m = TravMsg();
  ASSERT_EQ(CdPartExtraGrpMsg(&x, &m), 0);
  std::vector<int> visited;
  for (const Seen& s : gSeen) visited.push_back(s.idx);
  EXPECT_EQ(visited, order);
  // So does the box message.
  gSeen.clear();
  ASSERT_EQ(Send(x.idx, kOmMethodBox), 0);
  EXPECT_EQ(gSeen.size(), order.size());
}

// A markup is not a direct member of the extra; markups hang below a comment, as the markup walk
// shows. The refusal answers 1, logs exactly one error and changes neither the extra's record nor
// the markup's own group link.
TEST_F(PartExtraTest, AMemberOfAnotherClassIsRefusedWithAnErrorItem) {
  JsObjHandle x = Extra();
  const JsCdPartExtra before = *X(x.idx);
  const int markup = Obj(kCdClsMarkup);
  const int ring = Head(markup)->grpHead;
  JsObjHandle h{markup, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(Send(x.idx, kOmMethodAddTo, reinterpret_cast<uintptr_t>(&h)), 1);
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.number, kOmErrAddItem);
  EXPECT_NE(std::string(e.text).find("object " + std::to_string(markup) + " of class 452 to object " +
                                     std::to_string(x.idx) + " of class 454"),
            std::string::npos)
      << e.text;
  EXPECT_EQ(std::memcmp(X(x.idx), &before, sizeof before), 0);
  EXPECT_EQ(Head(markup)->grpHead, ring);
}

TEST_F(PartExtraTest, SettingCodesReadTheirGroupsAndWriteTheMarkups) {
  JsObjHandle x = Extra();
  // Plain numbers are enough here, because reading a variable hands back the field and does not
  // look for the object.
  X(x.idx)->markups = 11;
  X(x.idx)->dispShapes = 22;
  X(x.idx)->dispDims = 33;
  struct Case {
    int32_t code;
    int32_t codeAfter;
    int32_t value;
  };
  // A negative code reads and a positive one writes. Code -57 gives the shapes' 22 and leaves the
  // code alone. Code 57 has no writer and -1 no reader, so both are set to 0 and the value keeps
  // its -7.
  const Case cases[] = {{-57, -57, 22}, {-94, -94, 33}, {-510, -510, 11}, {57, 0, -7}, {-1, 0, -7}};
  for (const Case& c : cases) {
    int32_t code = c.code;
    int32_t value = -7;
    ASSERT_EQ(Send(x.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&value)), 0);
    EXPECT_EQ(code, c.codeAfter) << c.code;
    EXPECT_EQ(value, c.value) << c.code;
  }
  // 510 writes the markups, marking the extra changed only when it differs.
  const int before = Head(x.idx)->modCount;
  int32_t code = 510;
  int32_t value = 11;
  ASSERT_EQ(Send(x.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&value)), 0);
  EXPECT_EQ(Head(x.idx)->modCount, before);
  value = 44;
  ASSERT_EQ(Send(x.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&value)), 0);
  EXPECT_EQ(X(x.idx)->markups, 44);
  EXPECT_EQ(Head(x.idx)->modCount, before + 1);
}

TEST_F(PartExtraTest, TheClassNameDumpAndIndexCheck) {
  JsObjHandle x = Extra();
  JsObjMsg m = Msg(kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, x.idx, &m), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.arg2)), "CdPartExtra");
  const std::string text = Printed([&](JsObjMsg* d) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, x.idx, d), 0); });
  EXPECT_NE(text.find("CdPartExtra"), std::string::npos);
  // A group field naming no object is cleared; the others are left.
  const int measure = Add(x.idx, kCdClsMeasure);
  // No object has this index here, so the check turns it into -1. The measure names a real object
  // and stays, and so does the 0 of the empty texture group.
  X(x.idx)->dispDims = 9999;
  ASSERT_EQ(Send(x.idx, kOmMethodIdxCheck), 0);
  EXPECT_EQ(X(x.idx)->dispDims, -1);
  EXPECT_EQ(X(x.idx)->measures, measure);
  EXPECT_EQ(X(x.idx)->dispTex, 0);
}

TEST_F(PartExtraTest, TheNetworkMessageGoesToTheFiveGroups) {
  JsObjHandle x = Extra();
  const int measure = Add(x.idx, kCdClsMeasure);
  const int tex = Add(x.idx, kCdClsDispTex);
  JsObjMsg m = TravMsg();
  // The message is wrapped: word 1 of the network message is the address of the traversal message,
  // and that one is what reaches the groups. With only a measure and a texture present, the three
  // empty groups between them are passed over.
  ASSERT_EQ(Send(x.idx, kOmMethodNetMsg, reinterpret_cast<uintptr_t>(&m)), 0);
  std::vector<int> visited;
  for (const Seen& s : gSeen) visited.push_back(s.idx);
  EXPECT_EQ(visited, (std::vector<int>{measure, tex}));
}

// ---- group walks ----------------------------------------------------------------

TEST_F(PartExtraTest, TheDimensionAndShapeWalksTakeTheirGroups) {
  JsObjHandle x = Extra();
  const int dim = Add(x.idx, kCdClsDispDim);
  const int shape = Add(x.idx, kCdClsDispShape);
  struct Case {
    int (*walk)(int, JsObjMsg*);
    int idx;
    int answer;
    std::vector<int> visited;
  };
  const int measure = Obj(kCdClsMeasure);
  // An index below 1 means no extra and answers 0, while an existing object of another class is an
  // error and answers 1. Neither visits anything.
  const Case cases[] = {
      {CdPartExtraTravDispDims, x.idx, 0, {dim}}, {CdPartExtraTravDispShapes, x.idx, 0, {shape}},
      {CdPartExtraTravDispDims, 0, 0, {}},        {CdPartExtraTravDispShapes, -3, 0, {}},
      {CdPartExtraTravDispDims, measure, 1, {}},  {CdPartExtraTravDispShapes, measure, 1, {}},
  };
  for (const Case& c : cases) {
    gSeen.clear();
    JsObjMsg m = TravMsg();
    EXPECT_EQ(c.walk(c.idx, &m), c.answer) << c.idx;
    std::vector<int> visited;
    for (const Seen& s : gSeen) visited.push_back(s.idx);
    EXPECT_EQ(visited, c.visited) << c.idx;
  }
}

TEST_F(PartExtraTest, TheFaceAndEdgeWalksVisitEveryDisplayShapeInRingOrder) {
  JsObjHandle x = Extra();
  std::vector<int> faces1, faces2;
  // Obj stores the group as both faceGrp and edgeGrp, which is why the face walk and the edge walk
  // can share one expected list.
  const int s1 = Add(x.idx, kCdClsDispShape, Group(2, &faces1));
  X(x.idx)->dispShapes = s1;
  JsObjHandle other{Obj(kCdClsMeasure), nullptr, 0};  // not a display shape: passed over
  // Added to the ring directly, since message 31 would sort a measure into its own group. It
  // stands between the two shapes, so the walk has to go on after passing over it.
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &x, &other, &X(x.idx)->dispShapes), 0);
  Add(x.idx, kCdClsDispShape, Group(1, &faces2));
  JsObjMsg m = TravMsg();
  for (auto walk : {CdPartExtraTravDispFaces, CdPartExtraTravDispEdges}) {
    gSeen.clear();
    ASSERT_EQ(walk(x.idx, &m), 0);
    // The shapes come in ring order and, within each, the faces in theirs: both faces of the first
    // shape, then the one of the second.
    const std::vector<Seen> want = {{faces1[0], kOmMethodTrav}, {faces1[1], kOmMethodTrav}, {faces2[0], kOmMethodTrav}};
    EXPECT_EQ(gSeen, want);
  }
  // An index below 1: 0; another class: 1.
  EXPECT_EQ(CdPartExtraTravDispFaces(0, &m), 0);
  EXPECT_EQ(CdPartExtraTravDispEdges(s1, &m), 1);
}

TEST_F(PartExtraTest, TheShapeWalkStopsAtAnAnswerAndAtTheEscape) {
  JsObjHandle x = Extra();
  std::vector<int> f1, f2;
  Add(x.idx, kCdClsDispShape, Group(1, &f1));
  Add(x.idx, kCdClsDispShape, Group(1, &f2));
  // Unlike a traversal message, this one is sent to the faces themselves, so the answer set in
  // gAnswer comes back to the walk.
  JsObjMsg m = Msg(kOmMethodDisp);
  gAnswer[f1[0]] = 7;
  // The first face's 7 is passed on unchanged, and the second shape's face is no longer reached.
  EXPECT_EQ(CdPartExtraTravDispFaces(x.idx, &m), 7);
  EXPECT_EQ(gSeen, (std::vector<Seen>{{f1[0], kOmMethodDisp}}));
  gAnswer.clear();
  gSeen.clear();
  // The flag stops the walk before the first face and gives an answer of its own, distinct from a
  // face's.
  JgEscapeFlag = 1;
  EXPECT_EQ(CdPartExtraTravDispFaces(x.idx, &m), kCdPartExtraEscaped);
  EXPECT_EQ(gSeen.size(), 0u);
  // With escape polling off the walk goes through.
  JgEscapeDisable = 1;
  EXPECT_EQ(CdPartExtraTravDispFaces(x.idx, &m), 0);
  JgEscapeDisable = 0;
  EXPECT_EQ(gSeen.size(), 2u);
}

// A ring whose last member links back into its middle never comes back to
// its start: the walk ends with 1 instead of going round for ever.
TEST_F(PartExtraTest, AShapeRingThatNeverComesBackEnds) {
  JsObjHandle x = Extra();
  std::vector<int> f;
  Add(x.idx, kCdClsDispShape, Group(1, &f));
  const int s2 = Add(x.idx, kCdClsDispShape, Group(1, &f));
  const int s3 = Add(x.idx, kCdClsDispShape, Group(1, &f));
  // The ring now runs from the first shape to s2, to s3 and back to s2. A walk that only looks for
  // its starting shape would never end.
  Head(s3)->grpNext = s2;
  JsObjMsg m = TravMsg();
  EXPECT_EQ(CdPartExtraTravDispFaces(x.idx, &m), 1);
  EXPECT_EQ(CdPartExtraVboBuildFaces(x.idx), 1);
  // No face was visited although the first shapes are sound, so the ring is judged before any of
  // it is walked.
  EXPECT_EQ(gSeen.size(), 0u);
}

TEST_F(PartExtraTest, TheMarkupWalkReachesTheGroupOfEveryMarkup) {
  JsObjHandle x = Extra();
  std::vector<int> t1, t2, t3;
  // Two markups under the first comment, one under the second.
  int markups1 = -1, markups2 = -1;
  // A markup's first word is the group its walk should reach, here one or two measures. A
  // comment's first word, further down, is its group of markups. The walk thus goes from the extra
  // to its comments, to their markups and to the members of those.
  JsObjHandle m1{Obj(kCdClsMarkup, Group(1, &t1)), nullptr, 0};
  JsObjHandle m2{Obj(kCdClsMarkup, Group(2, &t2)), nullptr, 0};
  JsObjHandle m3{Obj(kCdClsMarkup, Group(1, &t3)), nullptr, 0};
  // The field is updated by the call, so m1 and m2 share the group that ends up in the first
  // comment.
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m1, &markups1), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m2, &markups1), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m3, &markups2), 0);
  Add(x.idx, kCdClsMarkupCmt, markups1);
  Add(x.idx, kCdClsMarkupCmt, markups2);
  JsObjMsg m = TravMsg();
  ASSERT_EQ(CdPartExtraTravMarkup(x.idx, &m), 0);
  std::vector<int> visited;
  for (const Seen& s : gSeen) visited.push_back(s.idx);
  EXPECT_EQ(visited, (std::vector<int>{t1[0], t2[0], t2[1], t3[0]}));
  EXPECT_EQ(CdPartExtraTravMarkup(0, &m), 0);
  // A non-zero answer, or a comment that does not answer its variable: 1.
  JsObjMsg d = Msg(kOmMethodDisp);
  gAnswer[t2[1]] = 5;
  // The member answers 5 but the walk answers 1: unlike the face walk, this one does not pass a
  // member's answer on.
  EXPECT_EQ(CdPartExtraTravMarkup(x.idx, &d), 1);
  gAnswer.clear();
  // Replaces the handler for the whole class, so neither comment can name its markups any more.
  // SetUp installs MarkupVar again for the next test.
  OmMethodSet(kCdClsMarkupCmt, kOmMethodVar, [](JsObjHandle*, JsObjMsg* msg) {
    *reinterpret_cast<int32_t*>(msg->arg1) = 0;  // no such variable
    return 0;
  });
  EXPECT_EQ(CdPartExtraTravMarkup(x.idx, &d), 1);
}

// ---- display, drawing, units -----------------------------------------------------

class PartExtraDisplayTest : public PartExtraTest {
 protected:
  // Gives the extra one member of each accepted class, so any list of visited objects tells
  // directly which groups were reached and in what order.
  void SetUp() override {
    PartExtraTest::SetUp();
    x_ = Extra();
    measure_ = Add(x_.idx, kCdClsMeasure);
    comment_ = Add(x_.idx, kCdClsMarkupCmt);
    shape_ = Add(x_.idx, kCdClsDispShape);
    dim_ = Add(x_.idx, kCdClsDispDim);
    tex_ = Add(x_.idx, kCdClsDispTex);
    table_.assign(512, 0);
    // The pick record finds this table in the third slot, and its entries are indexed by class
    // number. Since the slot keeps a bare pointer, tests may refill the vector but must not resize
    // it.
    tables_[2] = table_.data();
    rec_.classTables = tables_;
    // Static, so entries from an earlier test would otherwise still be there.
    gFallbacks.clear();
    pv_ = YeDispPubVars::get(nullptr);
    savedPhase_ = pv_->drawPhase;
  }
  void TearDown() override {
    // The draw phase belongs to shared display variables and outlives the fixture, so it goes back
    // before the base class tidies up.
    pv_->drawPhase = savedPhase_;
    PartExtraTest::TearDown();
  }
  std::vector<int> Shown(int method) {
    gSeen.clear();
    // Expects the answer 0, so cases in which a member answers something else use Send directly.
    EXPECT_EQ(Send(x_.idx, method, reinterpret_cast<uintptr_t>(&rec_)), 0);
    std::vector<int> out;
    for (const Seen& s : gSeen) out.push_back(s.idx);
    return out;
  }
  static int Fallback(JsObjHandle* h, void*) {
    // Notes which object the fallback was called for. Its answer of 3 is set by no member, so a 3
    // coming back can only be the fallback's.
    gFallbacks.push_back(h->idx);
    return 3;
  }
  static inline std::vector<int> gFallbacks;
  JsObjHandle x_{};
  int measure_ = 0, comment_ = 0, shape_ = 0, dim_ = 0, tex_ = 0;
  std::vector<uint8_t> table_;
  uint8_t* tables_[3] = {nullptr, nullptr, nullptr};
  JsPickRec rec_{};
  YeDispPubVars* pv_ = nullptr;
  int savedPhase_ = 0;
};

TEST_F(PartExtraDisplayTest, WithoutRenderingOnlyTheDisplayShapesAreShown) {
  // These groups are switched on in the table and still must not appear: outside rendering the
  // table alone is not enough for them. The shapes need only their own entry, which is turned on
  // and off again for each message.
  for (int c : {kCdClsMeasure, 1, kCdClsDispDim}) table_[c] = 1;
  for (int method : {kOmMethodPick, kOmMethodFindName}) {
    EXPECT_EQ(Shown(method), std::vector<int>{}) << method;
    table_[kCdClsDispShape] = 1;
    EXPECT_EQ(Shown(method), std::vector<int>{shape_}) << method;
    table_[kCdClsDispShape] = 0;
  }
}

TEST_F(PartExtraDisplayTest, WhileRenderingTheShownGroupsInOrder) {
  Rendering(true);
  struct Case {
    std::vector<int> shown;  // the table entries set
    std::vector<int> want;
  };
  const Case cases[] = {
      {{kCdClsMeasure, 1, kCdClsDispShape, kCdClsDispDim}, {measure_, comment_, shape_, dim_}},
      {{1, kCdClsDispDim}, {comment_, dim_}},
      {{kCdClsMarkupCmt, kCdClsDispTex}, {}},  // the comments are shown by entry 1, textures never
  };
  for (const Case& c : cases) {
    std::fill(table_.begin(), table_.end(), 0);
    for (int e : c.shown) table_[e] = 1;
    EXPECT_EQ(Shown(kOmMethodPick), c.want);
  }
  // The first non-zero answer ends the display.
  std::fill(table_.begin(), table_.end(), 1);
  gAnswer[comment_] = 4;
  gSeen.clear();
  EXPECT_EQ(Send(x_.idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec_)), 4);
  // The measure answered 0 and the comment 4, so two were seen, and the shape and the dimension
  // were not.
  EXPECT_EQ(gSeen.size(), 2u);
}

TEST_F(PartExtraDisplayTest, AnAnswerAskingForTheFallbackCallsIt) {
  table_[kCdClsDispShape] = 1;
  // An answer of 99999 from a member is the request for the fallback; with no function in the
  // record it is simply passed on.
  gAnswer[shape_] = 99999;
  // Without a fallback the answer stands.
  EXPECT_EQ(Send(x_.idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec_)), 99999);
  rec_.test = Fallback;
  struct Case {
    uint8_t flag;
    int phase;
    int answer;
    std::vector<int> fallbacks;
  };
  // With anyGoes at 0 the fallback is called even in phase 1. With it at 1, phases 1 and 2 keep
  // the 99999, while phases 0 and 3 call the fallback. The function is given the extra and not the
  // shape that asked.
  const Case cases[] = {
      {0, 1, 3, {x_.idx}}, {1, 0, 3, {x_.idx}}, {1, 3, 3, {x_.idx}}, {1, 1, 99999, {}}, {1, 2, 99999, {}}};
  for (const Case& c : cases) {
    gFallbacks.clear();
    rec_.anyGoes = c.flag;
    pv_->drawPhase = c.phase;
    EXPECT_EQ(Send(x_.idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec_)), c.answer) << int(c.flag) << c.phase;
    EXPECT_EQ(gFallbacks, c.fallbacks) << int(c.flag) << c.phase;
  }
}

TEST_F(PartExtraDisplayTest, DrawingMessagesReachTheAnnotationsWhileRendering) {
  struct Case {
    int method;
    std::vector<int> rendering;
  };
  // The class table is all zeros here, so these messages do not depend on it; rendering alone
  // decides. For edges the dimension comes first, ahead of the measure and the comment. The shape
  // and the texture get none of the three messages.
  const Case cases[] = {{kOmMethodDisp, {measure_, comment_}},
                        {kOmMethodDispFaces, {measure_, comment_}},
                        {kOmMethodDispEdges, {dim_, measure_, comment_}}};
  for (const Case& c : cases) {
    Rendering(false);
    EXPECT_EQ(Shown(c.method), std::vector<int>{}) << c.method;
    Rendering(true);
    EXPECT_EQ(Shown(c.method), c.rendering) << c.method;
  }
}

TEST_F(PartExtraDisplayTest, UnitsByKind) {
  struct Case {
    uintptr_t kind;
    std::vector<int> want;
  };
  // Word 1 chooses the groups: 1 reaches comments and dimensions, 2 reaches measures, and other
  // values such as 0 and 3 reach nobody but still answer 0.
  const Case cases[] = {{1, {comment_, dim_}}, {2, {measure_}}, {0, {}}, {3, {}}};
  for (const Case& c : cases) {
    gSeen.clear();
    EXPECT_EQ(Send(x_.idx, kOmMethodClearDisp, c.kind), 0);
    std::vector<int> out;
    for (const Seen& s : gSeen) out.push_back(s.idx);
    EXPECT_EQ(out, c.want) << c.kind;
  }
}

// ---- vertex buffers ------------------------------------------------------------

class PartExtraVboTest : public PartExtraTest {
 protected:
  void SetUp() override {
    PartExtraTest::SetUp();
    x_ = Extra();
    // The faces here are real display faces and not noting members, because building a buffer
    // reads their vertices.
    CdDispFaceClassSetup();
    shape_ = Add(x_.idx, kCdClsDispShape, FaceGroup(2, &faces_));
    gSeen.clear();
  }
  // A group of n display faces (a triangle each).
  int FaceGroup(int n, std::vector<int>* members) {
    // As in Group, -1 means that no group exists yet, and the first face added creates it.
    int field = -1;
    for (int k = 0; k < n; ++k) {
      const float vtx[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
      const int strip[5] = {1, 1, 3, 0, 1};
      int f = -1;
      EXPECT_EQ(CdDispFaceCreate(3, vtx, 0, nullptr, 0, nullptr, 5, strip, 0, 1, nullptr, nullptr, nullptr, &f), 0);
      JsObjHandle h{f, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
      members->push_back(f);
    }
    return field;
  }
  DiVboInfo Info(const char* kind) {
    DiVboInfo i{};
    // Fails the test when no buffer of that kind exists under the extra's key, so the tests that
    // expect none ask DiTestVboInfo directly.
    EXPECT_EQ(DiTestVboInfo(kind, Key(x_.idx).c_str(), 0, &i), 0) << kind;
    return i;
  }
  JsObjHandle x_{};
  int shape_ = 0;
  std::vector<int> faces_;
};

TEST_F(PartExtraVboTest, OtherMessagesTouchNoBuffer) {
  for (int method : {kOmMethodDispPass3, kOmMethodDisp, kOmMethodDispMode})
    EXPECT_EQ(CdPartExtraVboDraw(x_.idx, method), 0);
  // An index below 1 answers 0 even for a message that would otherwise build the face buffer.
  EXPECT_EQ(CdPartExtraVboDraw(0, kOmMethodDispFaces), 0);
  EXPECT_EQ(gSeen.size(), 0u);
  EXPECT_EQ(DiTestVboCount("BrepFace"), 0);
  EXPECT_EQ(DiTestVboCount("BrepEdge"), 0);
  DiVboInfo i{};
  EXPECT_NE(DiTestVboInfo("BrepFace", Key(x_.idx).c_str(), 0, &i), 0);
}

TEST_F(PartExtraVboTest, TheComponentRenderCanHoldTheFacesBack) {
  // The case sets both the display's compRender and the global JgCdCompRender. The call then
  // answers 0 without building, so holding the faces back is not reported as a failure.
  YeDispPubVars::get(nullptr)->compRender = 1;
  JgCdCompRender = 1;
  EXPECT_EQ(CdPartExtraVboDraw(x_.idx, kOmMethodDispFaces), 0);
  // Put back by hand right after the call, because PartExtraTest's TearDown does not restore this
  // global.
  JgCdCompRender = 0;
  EXPECT_EQ(gSeen.size(), 0u);
  EXPECT_EQ(DiTestVboCount("BrepFace"), 0);
}

// A buffer that does not draw is built from every face or edge of the
// display shapes with escape polling off, then made (faces) or made,
// loaded and drawn (edges); from then on it is drawn without a build.
TEST_F(PartExtraVboTest, ABufferIsBuiltOnceThenDrawn) {
  struct Case {
    int method;
    const char* kind;
    int adds;    // members handed to the display (the faces only)
    int loaded;  // loads of the build
    int drawn;   // draws of the build
  };
  // The two adds are the two faces made in SetUp. The face build ends with the buffer made but
  // neither loaded nor drawn, while the edge build has done both once by the time the call
  // returns.
  const Case cases[] = {{kOmMethodDispFaces, "BrepFace", 2, 0, 0}, {kOmMethodDispEdges, "BrepEdge", 0, 1, 1}};
  for (const Case& c : cases) {
    // Cleared once per case and not between the two calls, so an unchanged add count after the
    // second call proves that nothing was built again.
    GlRecClear();
    ASSERT_EQ(CdPartExtraVboDraw(x_.idx, c.method), 0) << c.kind;
    EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), c.adds) << c.kind;
    // The build turns escape polling off while it walks the shapes; a value left above 0 would
    // make later walks deaf to the escape.
    EXPECT_EQ(JgEscapeDisable, 0) << c.kind;
    DiVboInfo i = Info(c.kind);
    EXPECT_EQ(i.exists, 1) << c.kind;
    EXPECT_EQ(i.created, 1) << c.kind;
    EXPECT_EQ(i.loaded, c.loaded) << c.kind;
    EXPECT_EQ(i.drawn, c.drawn) << c.kind;
    ASSERT_EQ(CdPartExtraVboDraw(x_.idx, c.method), 0) << c.kind;
    EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), c.adds) << c.kind;
    // The second call adds exactly one draw: the faces go from 0 to 1 and the edges from 1 to 2,
    // while created stays at 1.
    EXPECT_EQ(Info(c.kind).drawn, c.drawn + 1) << c.kind;
    EXPECT_EQ(Info(c.kind).created, 1) << c.kind;
  }
}

// A face that cannot be handed over fails the build: no face buffer is left
// and escape polling is back on.
TEST_F(PartExtraVboTest, AFailedFaceBuildLeavesNoBuffer) {
  // Only the second face loses its vertex list. The first is still whole, so the failure comes
  // from one bad member of an otherwise usable group.
  const int list = static_cast<const JsCdDispFace*>(Head(faces_[1])->record)->vtxList;
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, list), 0);
  EXPECT_EQ(CdPartExtraVboDraw(x_.idx, kOmMethodDispFaces), 1);
  // The build answers 1 and leaves no half-filled buffer behind that a later call could draw.
  EXPECT_EQ(DiTestVboCount("BrepFace"), 0);
  EXPECT_EQ(JgEscapeDisable, 0);
}

}  // namespace
