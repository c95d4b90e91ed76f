// The face-curve object (class 106): creation, the face and curve
// accessors, the clean-up of the second curve, the upgrade of older records
// and the handlers that read, pass on, draw and pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
#include "access/JsObjGenAt.h"
#include "curve/CdNcurv.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdFacet.h"
#include "part/CdFcurv.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// A class of the tests whose objects stand for the curve of a face curve:
// they count what reaches them and answer as told.
constexpr int kStubClass = 250;
struct StubSeen {
  std::vector<int> methods;  // methods received, in order
  int answer = 0;            // what each answers
  uint8_t pickable[4] = {};  // the pick filter's curve entries the pick saw
};
StubSeen* gStub = nullptr;

int StubMethod(JsObjHandle*, JsObjMsg* m) {
  gStub->methods.push_back(static_cast<int>(m->method));
  if (m->method == kOmMethodPick) {
    auto* rec = reinterpret_cast<JsPickRec*>(m->arg1);
    const int entries[4] = {54, 56, 60, 62};
    for (int k = 0; k < 4; ++k) gStub->pickable[k] = rec->classTables[2][entries[k]];
  }
  return gStub->answer;
}

// The pen CdSetWireAt was given last.
struct Pen {
  int calls = 0;
  JsWireAt at{};
  int layer = -1;
};
Pen* gPen = nullptr;
int RecordPen(const JsWireAt* at, int layer) {
  ++gPen->calls;
  gPen->at = *at;
  gPen->layer = layer;
  return 0;
}

class CdFcurvTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdFcurvClassSetup();
    CdNcurvClassSetup();
    for (int m : {kOmMethodPick, kOmMethodBox, kOmMethodWire, kOmMethodGenAt, kOmMethodDisp, kOmMethodDispEdges,
                  kOmMethodNetMsg, kOmMethodGeom, kOmMethodXform})
      OmMethodSet(kStubClass, m, StubMethod);
    gStub = &stub;
    gPen = &pen;
    savedPen = CdSetWireAt;
    CdSetWireAt = RecordPen;
    savedWire = JgCdWireAt;
    savedColour = JgPartingLineColor;
    savedLayer = JgCdLayer;
  }
  void TearDown() override {
    CdSetWireAt = savedPen;
    JgCdWireAt = savedWire;
    JgPartingLineColor = savedColour;
    JgCdLayer = savedLayer;
    gStub = nullptr;
    gPen = nullptr;
    ClassObjTest::TearDown();
  }
  JsCdFcurv* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdFcurv*>(o->record) : nullptr;
  }
  int Stub() {
    const int32_t w[2] = {};
    return AddRaw(kStubClass, w, sizeof(w));
  }
  // A NURBS curve object of the line from a to b.
  int Curve(JsPoint a, JsPoint b) {
    double p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(c, nullptr, &idx), 0);
    JkCrvFree(&c);
    return idx;
  }
  int Make(int ftr, int face, int face2, int crv, int crv2, uint8_t kind) {
    int idx = -1;
    EXPECT_EQ(CdFcurvCreate(ftr, face, face2, crv, crv2, kind, &idx), 0);
    return idx;
  }
  int Count106() { return CountOfClass(kCdFcurvClass); }

  StubSeen stub;
  Pen pen;
  int (*savedPen)(const JsWireAt*, int) = nullptr;
  JsWireAt savedWire{};
  int savedColour = 0;
  uint8_t savedLayer = 0;
};

// A new face curve: the arguments, the parting-line colour, the current wire
// attribute's second and fourth bytes, 4, the active layer; revision 2 of
// 28 bytes.
TEST_F(CdFcurvTest, CreateFillsTheRecord) {
  JgPartingLineColor = 9;
  JgCdWireAt = JsWireAt{3, 5, 6, 2};
  JgCdLayer = 7;
  const int idx = Make(11, 12, 13, 14, 15, 3);
  const JsCdFcurv* r = Rec(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(idx)->classId, kCdFcurvClass);
  EXPECT_EQ(Head(idx)->revision, 2);
  EXPECT_EQ(Head(idx)->size, 28);
  EXPECT_EQ(r->idx_ftr, 11);
  EXPECT_EQ(r->idx_face, 12);
  EXPECT_EQ(r->idx_face2, 13);
  EXPECT_EQ(r->idx_crv, 14);
  EXPECT_EQ(r->idx_crv2, 15);
  EXPECT_EQ(r->colour, 9);
  EXPECT_EQ(r->wire_21, 5);
  EXPECT_EQ(r->wire_22, 4);
  EXPECT_EQ(r->mode, 2);
  EXPECT_EQ(r->layer, 7);
  EXPECT_EQ(r->attr_25, 0);
  EXPECT_EQ(r->attr_26, 0);
  EXPECT_EQ(r->fcurv_kind, 3);
}

// The second face is kept only when above 0.
TEST_F(CdFcurvTest, CreateKeepsASecondFaceAboveZeroOnly) {
  const struct { int given, stored; } cases[] = {{5, 5}, {1, 1}, {0, -1}, {-1, -1}, {-7, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(Rec(Make(1, 2, c.given, 3, 4, 0))->idx_face2, c.stored);
  }
}

// Each allocation the creation makes failing in turn: 1 and no face curve.
TEST_F(CdFcurvTest, CreateAllocationFailuresLeaveNoObject) {
  int n = 1;
  for (; n < 200; ++n) {
    int idx = 5;
    JkMemTestFailAt(n);
    const int st = CdFcurvCreate(1, 2, 3, 4, 5, 0, &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Count106(), 0) << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 200);
  EXPECT_EQ(Count106(), 1);
}

TEST_F(CdFcurvTest, CreateWithoutAnOutputIsRefused) {
  EXPECT_EQ(CdFcurvCreate(1, 2, 3, 4, 5, 0, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  EXPECT_EQ(Count106(), 0);
}

TEST_F(CdFcurvTest, GetFaceGivesBothFaces) {
  JsObjHandle h{Make(1, 12, 13, 3, 4, 0), nullptr, 0};
  int face = 0, face2 = 0;
  EXPECT_EQ(CdFcurvGetFace(&h, &face, &face2), 0);
  EXPECT_EQ(face, 12);
  EXPECT_EQ(face2, 13);
  face = 0;
  EXPECT_EQ(CdFcurvGetFace(&h, &face, nullptr), 0);
  EXPECT_EQ(face, 12);
}

// Any object that is not a face curve: 1, logged by the class check, the
// outputs -1; and the other accessors refuse it too.
TEST_F(CdFcurvTest, AnotherClassIsRefused) {
  JsObjHandle h{Stub(), nullptr, 0};
  int face = 0, face2 = 0, kind = 5;
  JkErrTestClear();
  EXPECT_EQ(CdFcurvGetFace(&h, &face, &face2), 1);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(face2, -1);
  EXPECT_GT(JkErrTestCount(), 0);
  EXPECT_EQ(CdFcurvUpdtFace(&h, 1, 2), 1);
  JsNurbCurv* crv = reinterpret_cast<JsNurbCurv*>(&kind);
  EXPECT_EQ(CdFcurvGetCrv(&h, &crv, nullptr, &kind, &face, nullptr), 1);
  EXPECT_EQ(crv, nullptr);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(CdFcurvTakeCrv2(&h), -1);
  EXPECT_EQ(Head(h.idx)->classId, kStubClass);
}

// The face changes when it differs; the second face when it is not -1 and
// differs; nothing is marked changed for what is the same.
TEST_F(CdFcurvTest, UpdtFaceChangesWhatDiffers) {
  const struct {
    const char* what;
    int face, face2;
    int wantFace, wantFace2;
    int touches;
  } cases[] = {
      {"the same", 12, 13, 12, 13, 0},   {"-1 keeps the second face", 12, -1, 12, 13, 0},
      {"a new face", 20, -1, 20, 13, 1}, {"a new second face", 12, 30, 12, 30, 1},
      {"both new", 20, 30, 20, 30, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjHandle h{Make(1, 12, 13, 3, 4, 0), nullptr, 0};
    const int mods = Head(h.idx)->modCount;
    EXPECT_EQ(CdFcurvUpdtFace(&h, c.face, c.face2), 0);
    EXPECT_EQ(Rec(h.idx)->idx_face, c.wantFace);
    EXPECT_EQ(Rec(h.idx)->idx_face2, c.wantFace2);
    EXPECT_EQ(Head(h.idx)->modCount - mods, c.touches);
  }
}

// The kind, the faces and copies of both curves.
TEST_F(CdFcurvTest, GetCrvCopiesTheCurves) {
  const int c1 = Curve({0, 0, 0}, {1, 0, 0});
  const int c2 = Curve({0, 0, 0}, {0, 2, 0});
  JsObjHandle h{Make(1, 12, 13, c1, c2, 6), nullptr, 0};
  JsNurbCurv* a = nullptr;
  JsNurbCurv* b = nullptr;
  int kind = 0, face = 0, face2 = 0;
  ASSERT_EQ(CdFcurvGetCrv(&h, &a, &b, &kind, &face, &face2), 0);
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(face, 12);
  EXPECT_EQ(face2, 13);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->box[3], 0.0);  // the first runs along x
  EXPECT_EQ(a->box[1], 1.0);
  EXPECT_EQ(b->box[3], 2.0);  // the second along y
  JkCrvFree(&a);
  JkCrvFree(&b);
  // Neither curve asked for: the kind and faces only.
  kind = 0;
  EXPECT_EQ(CdFcurvGetCrv(&h, nullptr, nullptr, &kind, &face, nullptr), 0);
  EXPECT_EQ(kind, 6);
}

// A curve object that gives no curve: the library's error, 1, no curve out
// (the first, already copied, freed again: the sanitizer sees no leak).
TEST_F(CdFcurvTest, GetCrvOfAnObjectThatIsNoCurve) {
  const int c1 = Curve({0, 0, 0}, {1, 0, 0});
  int notCurve = -1;
  const int w[2] = {1, 2};
  ASSERT_EQ(OmDocIntegerCreate(doc, Bin(), 0, 2, w, &notCurve), 0);
  const struct {
    const char* what;
    int crv, crv2;
    bool second;
  } cases[] = {{"first", notCurve, c1, false}, {"second", c1, notCurve, true}, {"none at all", -1, c1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjHandle h{Make(1, 12, 13, c.crv, c.crv2, 2), nullptr, 0};
    JsNurbCurv* a = nullptr;
    JsNurbCurv* b = nullptr;
    int kind = 0, face = 0;
    JkErrTestClear();
    EXPECT_EQ(CdFcurvGetCrv(&h, &a, c.second ? &b : nullptr, &kind, &face, nullptr), 1);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(DbLoggedCount(kDbErrObjClassReport), 1);
  }
}

// The second curve is handed out and cleared only while the face is
// inactive.
TEST_F(CdFcurvTest, TakeCrv2OnlyForAnInactiveFace) {
  const int face = Stub();
  const struct {
    const char* what;
    bool inactive;
    int crv2;
    int answer, left;
  } cases[] = {{"active face", false, 9, -1, 9},
               {"inactive face", true, 9, 9, -1},
               {"inactive face, no second curve", true, -1, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjHandle h{Make(1, face, -1, 3, c.crv2, 0), nullptr, 0};
    JsOmObj* f = Head(face);
    f->flags = static_cast<uint8_t>(c.inactive ? (f->flags | 0x10) : (f->flags & ~0x10));
    EXPECT_EQ(CdFcurvTakeCrv2(&h), c.answer);
    EXPECT_EQ(Rec(h.idx)->idx_crv2, c.left);
  }
}

TEST_F(CdFcurvTest, StoredSizeByRevision) {
  const struct { int rev, size; } cases[] = {{0, 24}, {1, 24}, {2, 28}, {3, 28}};
  for (const auto& c : cases) EXPECT_EQ(CdFcurvRevSize(c.rev), c.size) << c.rev;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), Make(1, 2, 3, 4, 5, 0), &m), 0);
  EXPECT_EQ(m.method, 28u);
}

// Records of revisions 0 and 1 grow to 28 bytes on load: the words and
// bytes moved, idx_face2 -1, attr_26 0 for revision 0 and the old byte 22
// for revision 1.
TEST_F(CdFcurvTest, OlderRecordsAreUpgradedOnLoad) {
  const struct {
    int rev;
    uint8_t attr26;
  } cases[] = {{0, 0}, {1, 0x33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rev);
    std::vector<uint8_t> old(24);
    const int32_t words[5] = {21, 22, 23, 24, 25};
    std::memcpy(old.data(), words, sizeof(words));
    const uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    std::memcpy(old.data() + 20, bytes, 4);
    JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdFcurvClass, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    void* saved = nullptr;
    size_t size = 0;
    ASSERT_EQ(OmBinSaveMem(Bin(), &saved, &size), 0);
    JsObjBin* loaded = nullptr;
    const std::string name = "fcurv" + std::to_string(c.rev);
    ASSERT_EQ(OmBinLoadMem(saved, size, name.c_str(), &loaded), 0);
    JkMemFree(&saved);
    JsObjBin* was = doc->activeBin;
    doc->activeBin = loaded;
    JsOmObj* o = Head(idx);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->revision, 2);
    EXPECT_EQ(o->size, 28);
    const auto* r = static_cast<const JsCdFcurv*>(o->record);
    EXPECT_EQ(r->idx_ftr, 21);
    EXPECT_EQ(r->idx_face, 22);
    EXPECT_EQ(r->idx_face2, -1);
    EXPECT_EQ(r->idx_crv, 23);
    EXPECT_EQ(r->idx_crv2, 24);
    EXPECT_EQ(r->colour, 25);
    EXPECT_EQ(r->wire_21, 0);
    EXPECT_EQ(r->wire_22, 0);
    EXPECT_EQ(r->mode, 0);
    EXPECT_EQ(r->layer, 0x11);
    EXPECT_EQ(r->attr_25, 0x22);
    EXPECT_EQ(r->attr_26, c.attr26);
    EXPECT_EQ(r->fcurv_kind, 0x44);
    doc->activeBin = was;
    OmBinClose(&loaded);
    OmDocObjDelIdx(doc, Bin(), idx);
  }
}

// The revise handler refuses what it cannot upgrade.
TEST_F(CdFcurvTest, ReviseRefusesAShortRecord) {
  uint8_t rec[16] = {};
  JsOmObj head{};
  head.record = rec;
  head.size = 16;
  head.revision = 1;
  EXPECT_EQ(CdFcurvRevise(0, &head), 1);
  EXPECT_EQ(head.size, 16);
  EXPECT_EQ(CdFcurvRevise(0, nullptr), 1);
}

// Method 32: "PL" and the index; method 9 the class's name.
TEST_F(CdFcurvTest, NameAndClassName) {
  const int idx = Make(1, 2, 3, 4, 5, 0);
  char text[64] = {};
  JsOmName name{};
  OmNameProxy(&name, text, sizeof(text));
  EXPECT_EQ(Send(idx, kOmMethodName, nullptr, &name), 0);
  EXPECT_EQ(std::string(text), "PL" + std::to_string(idx));
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
  EXPECT_EQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 249));
}

// Method 63 answers the feature when it is 1 or more; 68 sets it.
TEST_F(CdFcurvTest, FeatureReadAndSet) {
  const int idx = Make(8, 2, 3, 4, 5, 0);
  int ftr = -1;
  EXPECT_EQ(Send(idx, kOmMethodFeature, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, 8);
  const int now = 17;
  EXPECT_EQ(Send(idx, kOmMethodSetFeature, &now, nullptr), 0);
  EXPECT_EQ(Rec(idx)->idx_ftr, 17);
  // Without a feature and a label the common answer leaves the preset.
  const int none = 0;
  EXPECT_EQ(Send(idx, kOmMethodSetFeature, &none, nullptr), 0);
  ftr = -1;
  EXPECT_EQ(Send(idx, kOmMethodFeature, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, -1);
}

// Asked for its feature without an output, the face curve fails apart from
// "none found" (1), logged.
TEST_F(CdFcurvTest, FeatureWithoutAnOutputFailsApartFromNone) {
  const int idx = Make(8, 2, 3, 4, 5, 0);
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Send(idx, kOmMethodFeature, nullptr, nullptr), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdFcurv method 63"), std::string::npos);
}

// Method 2 maps the indices (the second face through the single-index map)
// and marks the object changed.
TEST_F(CdFcurvTest, RemapWithoutAMapKeepsTheIndices) {
  const int idx = Make(8, 2, 3, 4, 5, 0);
  const int mods = Head(idx)->modCount;
  EXPECT_EQ(Send(idx, kOmMethodRemap, nullptr, nullptr), 0);
  EXPECT_EQ(Head(idx)->modCount, mods + 1);
  EXPECT_EQ(Rec(idx)->idx_face2, 3);
}

// Method 35: a read gives the four wire bytes, the layer and the attribute
// byte; a write takes the layer and attribute byte when flagged, and with
// the wire attribute the colour (and a whole attribute's mode), passing it
// on to the curve.
TEST_F(CdFcurvTest, AttributesReadAndWrite) {
  const int crv = Stub();
  JgPartingLineColor = 9;
  JgCdWireAt = JsWireAt{3, 5, 6, 2};
  JgCdLayer = 7;
  const int idx = Make(1, 2, 3, crv, -1, 0);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.wire.color, 9);
  EXPECT_EQ(g.wire.lineType, 5);
  EXPECT_EQ(g.wire.width, 4);
  EXPECT_EQ(g.wire.last, 2);
  EXPECT_EQ(g.layer, 7);
  EXPECT_EQ(g.layer2, 0);
  EXPECT_EQ(g.validWire + g.validLayer + g.validLayer2, 3);
  EXPECT_TRUE(stub.methods.empty());

  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.layer = 12;
  w.validLayer = 1;
  w.layer2 = 13;
  w.validLayer2 = 1;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, &w, nullptr), 0);
  EXPECT_EQ(Rec(idx)->layer, 12);
  EXPECT_EQ(Rec(idx)->attr_25, 13);
  EXPECT_EQ(Rec(idx)->colour, 9);
  EXPECT_TRUE(stub.methods.empty());

  w = JsObjGenAt{};
  w.dir = kJsObjGenAtWrite;
  w.wire = JsWireAt{21, 22, 23, 255};
  w.validWire = 1;
  w.colorOnly = 1;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, &w, nullptr), 0);
  EXPECT_EQ(Rec(idx)->colour, 21);
  EXPECT_EQ(Rec(idx)->wire_21, 5);
  EXPECT_EQ(Rec(idx)->mode, 2);
  EXPECT_EQ(stub.methods, std::vector<int>{kOmMethodGenAt});
  w.colorOnly = 0;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, &w, nullptr), 0);
  EXPECT_EQ(Rec(idx)->mode, -1);
  EXPECT_EQ(Rec(idx)->wire_21, 5);
}

// Method 91, the common mode setter, blanks and shows a face curve.
TEST_F(CdFcurvTest, SetModeBlanksAndShows) {
  const int idx = Make(1, 2, 3, Stub(), -1, 0);
  const uint8_t blank = 255, shown = 0;
  EXPECT_EQ(Send(idx, kOmMethodSetMode, &blank, nullptr), 0);
  EXPECT_EQ(Rec(idx)->mode, -1);
  EXPECT_EQ(Send(idx, kOmMethodSetMode, &shown, nullptr), 0);
  EXPECT_EQ(Rec(idx)->mode, 0);
}

// Method 64: the curve's descriptor, then the face curve's colour, layer
// and attribute byte.
TEST_F(CdFcurvTest, DescriptorTakesTheFaceCurvesLook) {
  JgPartingLineColor = 9;
  JgCdLayer = 7;
  const int idx = Make(1, 2, 3, Stub(), -1, 0);
  Rec(idx)->attr_25 = 4;
  JsObjWire w{};
  w.at.lineType = 77;
  EXPECT_EQ(Send(idx, kOmMethodWire, nullptr, &w), 0);
  EXPECT_EQ(stub.methods, std::vector<int>{kOmMethodWire});
  EXPECT_EQ(w.at.color, 9);
  EXPECT_EQ(w.at.lineType, 77);
  EXPECT_EQ(w.layer, 7);
  EXPECT_EQ(w.layer2, 4);
}

// Method 73 goes to the curve unless the face curve is hidden and the
// request is not for every object.
TEST_F(CdFcurvTest, BoxOfAHiddenFaceCurveOnlyWhenAllAreAsked) {
  const struct {
    const char* what;
    int8_t mode;
    int32_t option;
    bool forwarded;
  } cases[] = {{"shown", 0, 0, true},
               {"hidden", -1, 0, false},
               {"hidden, every object", -1, 4, true},
               {"hidden, other kind", -1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stub.methods.clear();
    const int idx = Make(1, 2, 3, Stub(), -1, 0);
    Rec(idx)->mode = c.mode;
    double box[6] = {};
    EXPECT_EQ(Send(idx, kOmMethodBox, box, nullptr, &c.option), 0);
    EXPECT_EQ(stub.methods.size(), c.forwarded ? 1u : 0u);
  }
}

// Method 5 reaches both curves; 21 and 77 go to the first.
TEST_F(CdFcurvTest, NetAndForwardedMessages) {
  const int c1 = Stub(), c2 = Stub();
  const int idx = Make(1, 2, 3, c1, c2, 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodNetMsg);
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
  JsGeomEnt g{};
  EXPECT_EQ(Send(idx, kOmMethodGeom, nullptr, &g), 0);
  const JsMat3 mat = JgIdentMat3;
  EXPECT_EQ(Send(idx, kOmMethodXform, &mat, nullptr), 0);
  EXPECT_EQ(std::count(stub.methods.begin(), stub.methods.end(), kOmMethodGeom), 1);
  EXPECT_EQ(std::count(stub.methods.begin(), stub.methods.end(), kOmMethodXform), 1);
}

// Methods 6 and 117: the pen from the four wire bytes and the layer, then
// the curve; a hidden face curve is not drawn.
TEST_F(CdFcurvTest, DrawSetsThePenAndDrawsTheCurve) {
  for (int method : {kOmMethodDisp, kOmMethodDispEdges}) {
    SCOPED_TRACE(method);
    stub.methods.clear();
    pen = Pen{};
    JgPartingLineColor = 9;
    JgCdWireAt = JsWireAt{3, 5, 6, 0};
    JgCdLayer = 7;
    const int idx = Make(1, 2, 3, Stub(), -1, 0);
    EXPECT_EQ(Send(idx, method, nullptr, nullptr), 0);
    EXPECT_EQ(pen.calls, 1);
    EXPECT_EQ(pen.at.color, 9);
    EXPECT_EQ(pen.at.lineType, 5);
    EXPECT_EQ(pen.at.width, 4);
    EXPECT_EQ(pen.at.last, 0);
    EXPECT_EQ(pen.layer, 7);
    EXPECT_EQ(stub.methods, std::vector<int>{method});
    Rec(idx)->mode = -1;
    EXPECT_EQ(Send(idx, method, nullptr, nullptr), 0);
    EXPECT_EQ(pen.calls, 1);
    EXPECT_EQ(stub.methods.size(), 1u);
  }
}

// Method 25: which face curves are tried, the filter's curve entries cleared
// while the curve is picked and restored after, the path entry popped, and
// a curve's hit offered as the face curve through the pick callback.
class CdFcurvPickTest : public CdFcurvTest {
 protected:
  void SetUp() override {
    CdFcurvTest::SetUp();
    std::memset(pickable, 0, sizeof(pickable));
    for (int c : {54, 56, 60, 62, kCdFcurvClass}) pickable[c] = 1;
    tables[2] = pickable;
    rec.classTables = tables;
    rec.test = [](JsObjHandle* h, void*) {
      gOffered = h->idx;
      return 0;
    };
    rec.ftrDepth = -1;
    gOffered = -1;
    savedBlanked = JgPickBlanked;
    savedEref = JgCdErefDisp;
  }
  void TearDown() override {
    JgPickBlanked = savedBlanked;
    JgCdErefDisp = savedEref;
    CdFcurvTest::TearDown();
  }
  static inline int gOffered = -1;
  static inline int gTop = -1;  // the path's last entry when the callback ran
  static inline JsPickRec* gRec = nullptr;
  uint8_t pickable[512];
  uint8_t* tables[4] = {};
  JsPickRec rec{};
  int savedBlanked = 0, savedEref = 0;
};

TEST_F(CdFcurvPickTest, WhichFaceCurvesAreTried) {
  const struct {
    const char* what;
    int8_t mode;
    int blanked, eref, filter;
    bool tried;
  } cases[] = {
      {"shown", 0, 0, 0, 1, true},
      {"hidden", -1, 0, 0, 1, false},
      {"hidden, blanked pickable", -1, 1, 0, 1, true},
      {"mode 254", static_cast<int8_t>(254), 0, 0, 1, true},
      {"mode 254 in an Eref draw", static_cast<int8_t>(254), 1, 1, 1, false},
      {"shown in an Eref draw", 0, 0, 1, 1, true},
      {"filter refuses class 106", 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stub.methods.clear();
    JgPickBlanked = c.blanked;
    JgCdErefDisp = c.eref;
    pickable[kCdFcurvClass] = static_cast<uint8_t>(c.filter);
    const int idx = Make(1, 2, 3, Stub(), -1, 0);
    Rec(idx)->mode = c.mode;
    EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 0);
    EXPECT_EQ(stub.methods.size(), c.tried ? 1u : 0u);
    EXPECT_EQ(rec.path.count, 0);
  }
}

TEST_F(CdFcurvPickTest, AHitOffersTheFaceCurve) {
  const int idx = Make(1, 2, 3, Stub(), -1, 0);
  stub.answer = kCdPickLeftToTraversal;
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(gOffered, idx);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(stub.pickable[k], 0) << k;
  for (int c : {54, 56, 60, 62}) EXPECT_EQ(pickable[c], 1) << c;
  EXPECT_EQ(rec.path.count, 0);
  // No hit: nothing offered.
  gOffered = -1;
  stub.answer = 0;
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(gOffered, -1);
  // A failing curve pick is passed on, the filter restored.
  stub.answer = 3;
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 3);
  EXPECT_EQ(gOffered, -1);
  for (int c : {54, 56, 60, 62}) EXPECT_EQ(pickable[c], 1) << c;
}

// A filter that asks for features gets the face curve's feature in its
// place on the path; one without a feature is offered itself.
TEST_F(CdFcurvPickTest, AFeatureFilterOffersTheFeature) {
  const int ftr = Stub();
  pickable[kCdClsFeature] = 1;
  stub.answer = kCdPickLeftToTraversal;
  rec.test = [](JsObjHandle* h, void*) {
    gOffered = h->idx;
    gTop = gRec->path.ent[gRec->path.count - 1];
    return 0;
  };
  gRec = &rec;
  const struct {
    const char* what;
    int ftr;
    bool withFeature;
  } cases[] = {{"with a feature", ftr, true}, {"without one", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int idx = Make(c.ftr, 2, 3, Stub(), -1, 0);
    gOffered = gTop = -1;
    EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 0);
    EXPECT_EQ(gOffered, c.withFeature ? ftr : idx);
    EXPECT_EQ(gTop, c.withFeature ? ftr : idx);
    EXPECT_EQ(rec.path.count, 0);
  }
  gRec = nullptr;
}

// The facet class is registered with the face curve's.
TEST_F(CdFcurvTest, TheSetUpRegistersTheFacetClassToo) {
  float words[6] = {4.0f, -1.0f, -1.0f, 0, 0, 0};
  JsOmAddHead head = TestAddHead(words, sizeof(words), OmClassWord(kCdFacetClass, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
  JsObjHandle parent{-1, nullptr, 0};
  EXPECT_EQ(Send(idx, kOmMethodParent, nullptr, &parent), 0);
  EXPECT_EQ(parent.idx, 4);
}

// Method 1: the class, the feature, the face, the second face only when
// above 0, both curves, the four wire bytes.
TEST_F(CdFcurvTest, DumpShowsTheRecord) {
  const auto L = [](int n) { return std::string(JkMsg(JkDbMsgID(), n)); };
  JgPartingLineColor = 9;
  JgCdWireAt = JsWireAt{3, 5, 6, 2};
  for (int face2 : {13, -1}) {
    SCOPED_TRACE(face2);
    const int idx = Make(11, 12, face2, 14, 15, 3);
    const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, Bin(), idx, m); });
    const std::string second = face2 > 0 ? L(349) + " = 13\n" : "";
    EXPECT_EQ(text, L(249) + " (" + std::to_string(idx) + ")\n" + L(31) + " = 11\n" + L(37) + " = 12\n" + second +
                        L(34) + " = 14\n" + L(349) + " = 15\n9 5 4 2\n");
  }
}

}  // namespace
