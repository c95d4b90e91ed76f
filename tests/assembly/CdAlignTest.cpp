// Alignment objects (class 114) through the exported operations and their
// messages, in a started library with a document whose slot-0 bin is active.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "access/CdCfgDataMsg.h"
#include "access/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "annot/CdNum.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAlignClass.h"
#include "assembly/CdAlignDisp.h"
#include "assembly/CdAlignGeom.h"
#include "assembly/CdAlignInp.h"
#include "assembly/CdAlignSlots.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "input/InData.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/DbObjNames.h"
#include "startup/DbInit.h"

namespace {

constexpr int kRecCls = 483;     // records the display messages it receives
std::vector<int> gShown;         // the objects that received a display message

int Shown(JsObjHandle* h, JsObjMsg*) {
  gShown.push_back(h->idx);
  return 0;
}
// The objects that received a network or name-update message.
std::vector<std::pair<int, uint32_t>> gPassed;
int Passed(JsObjHandle* h, JsObjMsg* msg) {
  gPassed.emplace_back(h->idx, msg->method);
  return 0;
}

// The name the recording objects answer with method 32.
std::string gNameText;
int NameOf(JsObjHandle*, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, gNameText.c_str()) : 0;
}

// The host's input fetch: entity class 1 lies in component gComp[0], any
// other class in gComp[1].
int gComp[2] = {-1, -1};
int gCls1 = 2;
int HostGetMat(int, int cls, int, int* comp, JsMat3* mat, JsAlnGeom* geom) {
  if (comp) *comp = cls == gCls1 ? gComp[0] : gComp[1];
  if (mat) *mat = JgIdentMat3;
  if (geom) *geom = JsAlnGeom{};
  return 0;
}
int HostEval(int, int) { return 0; }
// The host's fetch without components: every input placed by gPlace.
JsMat3 gPlace = JgIdentMat3;
int HostPlaced(int, int, int, int* comp, JsMat3* mat, JsAlnGeom* geom) {
  if (comp) *comp = -1;
  if (mat) *mat = gPlace;
  if (geom) *geom = JsAlnGeom{};
  return 0;
}

template <class T>
void Put(std::vector<uint8_t>& b, int at, T v) {
  std::memcpy(b.data() + at, &v, sizeof(v));
}

class Align : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }

  void SetUp() override {
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    OmMethodSet(kRecCls, kOmMethodDisp, Shown);
    OmMethodSet(kRecCls, kOmMethodName, NameOf);
    OmMethodSet(kRecCls, kOmMethodNetMsg, Passed);
    OmMethodSet(kRecCls, kOmMethodUpdName, Passed);
    gPassed.clear();
    gShown.clear();
    std::snprintf(JgCdObjName[156], 32, "%s", "Mate");
    savedCalls = JgCdAlignCalls;
  }
  void TearDown() override {
    JgCdAlignCalls = savedCalls;
    JkDbAlignGetMat = nullptr;
    JkDbDataEvalIgnoreFail = nullptr;
    JgAsAlnDisp = 0;
    JgAsAlnDispForPick = 0;
    JgOm = nullptr;
    OmDocFree(&doc);
  }

  static JsCdAlignDef Def(int type = 2) {
    JsCdAlignDef d{};
    d.type = type;
    d.ent[0].geom.type = kCdAlnGeomPlane;
    d.ent[1].geom.type = kCdAlnGeomLine;
    d.ent[0].pick = JsPoint{1, 2, 3};
    d.ent[1].pick = JsPoint{4, 5, 6};
    d.ent[0].pickUv = JsPoint2{0.25, 0.5};
    d.ent[1].pickUv = JsPoint2{0.75, 1.0};
    d.gear = 1.0;
    d.value = 12.5;
    d.rangeMin = -1.0;
    d.rangeMax = 30.0;
    d.rangeOn = 1;
    d.flip = 1;
    d.extraKept = 1;
    d.extra[3][5] = 7.0;
    d.cls1 = 2;
    d.cls2 = 1;
    d.pathType = 4;
    return d;
  }
  int Make(int type = 2, int inputData = 0) {
    const JsCdAlignDef d = Def(type);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdAlignCreate(&d, inputData, &h), 0);
    return h.idx;
  }
  JsCdAlign* A(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdAlign*>(h.obj->record) : nullptr;
  }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  int Stored(int revision, const std::vector<uint8_t>& bytes) {
    JsOmAddHead h = TestAddHead(const_cast<uint8_t*>(bytes.data()), bytes.size(),
                                OmClassWord(kCdAlignClass, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  int Plain(int cls = kRecCls) {
    int32_t rec[4] = {};
    JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  int Send(int idx, uint32_t method, uintptr_t a1 = 0, uintptr_t a2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = a1;
    m.arg2 = a2;
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // An input list of fields 0 to 39.
  int Data() {
    int data = -1;
    EXPECT_EQ(OmIdxListCreate(0, 40, &data), 0);
    return data;
  }
  void SetNum(int data, int field, double v) {
    JsObjHandle n{};
    ASSERT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &n), 0);
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, n.idx, field, 2), 0);
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsCdAlignCalls savedCalls{};
};

// ---- the record -----------------------------------------------------------

TEST_F(Align, CreateFillsTheRecordFromTheDefinition) {
  const int idx = Make(2, 17);
  const JsCdAlign* r = A(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(idx)->classId, kCdAlignClass);
  EXPECT_EQ(Head(idx)->revision, 10);
  EXPECT_EQ(Head(idx)->size, 640);
  EXPECT_EQ(r->matA.ident, 1);
  EXPECT_EQ(r->matB.m[2][2], 1.0);
  EXPECT_EQ(r->type, 2);
  EXPECT_EQ(r->geom1, kCdAlnGeomPlane);
  EXPECT_EQ(r->geom2, kCdAlnGeomLine);
  EXPECT_EQ(r->help2.z, 6.0);
  EXPECT_EQ(r->helpUv1.v, 0.5);
  EXPECT_EQ(r->value, 12.5);
  EXPECT_EQ(r->rangeMin, -1.0);
  EXPECT_EQ(r->rangeMax, 30.0);
  EXPECT_EQ(r->rangeOn, 1);
  EXPECT_EQ(r->flip, 1);
  EXPECT_EQ(r->extraKept, 1);
  EXPECT_EQ(r->extra[3][5], 7.0);
  EXPECT_EQ(r->pathType, 4);
  EXPECT_EQ(r->inpData, 17);
  EXPECT_EQ(r->suppState, -1);
  EXPECT_EQ(r->dispObj, -1);
  EXPECT_EQ(std::memcmp(&r->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
}

TEST_F(Align, AFailedCreateLeavesNothing) {
  const long live = JkMemTestLiveBlocks();
  const JsCdAlignDef d = Def();
  int failures = 0;
  for (long n = 1; n < 64; ++n) {
    JkMemTestFailAt(n);
    JsObjHandle h{5, nullptr, 0};
    const int st = CdAlignCreate(&d, 0, &h);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GE(h.idx, 1);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(h.idx, -1);
    EXPECT_EQ(OmBinObjClassIdx(bin, 1), kOmNoClass);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
  }
  EXPECT_GE(failures, 1);
}

TEST_F(Align, MethodZeroAnswersTheSizeOfTheRevision) {
  const int cases[][2] = {{0, 280}, {1, 336}, {3, 336}, {4, 344}, {5, 424},
                          {6, 424}, {7, 616}, {8, 624}, {9, 624}, {10, 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CdAlignSizeOfRevision(c[0]), c[1]);
    const int idx = Stored(c[0], std::vector<uint8_t>(static_cast<size_t>(c[1])));
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c[1]);
  }
}

TEST_F(Align, RevisionZeroTakesItsValueBySubType) {
  struct Case {
    uint8_t sub;
    double want;
  } cases[] = {{6, 2.5}, {5, 1.5}, {0, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    std::vector<uint8_t> b(280);
    Put(b, 208, 1.5);
    Put(b, 216, 2.5);
    Put<int32_t>(b, 256, 33);
    b[272] = c.sub;
    b[273] = 1;
    const int idx = Stored(0, b);
    ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
    const JsCdAlign* r = A(idx);
    EXPECT_EQ(r->value, c.want);
    EXPECT_EQ(r->inpData, 33);
    EXPECT_EQ(r->oldSub, c.sub);
    EXPECT_EQ(r->flip, 1);
    EXPECT_EQ(Head(idx)->revision, 10);
    EXPECT_EQ(Head(idx)->size, 640);
    // The defaults of everything revision 0 lacked.
    EXPECT_EQ(std::memcmp(&r->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
    EXPECT_EQ(r->cls1, 2);
    EXPECT_EQ(r->cls2, 1);
    EXPECT_EQ(r->type, 2);
    EXPECT_EQ(r->geom1, -1);
    EXPECT_EQ(r->geom2, -1);
    EXPECT_EQ(r->gear, 1.0);
    EXPECT_EQ(r->extra[2][5], 1.0);
    EXPECT_EQ(r->extra[2][4], 0.0);
    EXPECT_EQ(r->dispObj, -1);
    EXPECT_EQ(r->suppState, -1);
  }
}

TEST_F(Align, RevisionOneLiesFortyEightBytesOn) {
  std::vector<uint8_t> b(336);
  Put(b, 256, 1.5);
  Put(b, 264, 2.5);
  Put<int32_t>(b, 304, 44);
  b[320] = 6;
  Put(b, 328, JsWireAt{9, 8, 7, 6});
  const int idx = Stored(1, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->value, 2.5);
  EXPECT_EQ(r->inpData, 44);
  EXPECT_EQ(r->wire.color, 9);
  EXPECT_EQ(r->wire.last, 6);
}

TEST_F(Align, HelpPointsAreUnsetBelowRevisionFive) {
  const int cases[][2] = {{0, 280}, {1, 336}, {2, 336}, {3, 336}, {4, 344}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    std::vector<uint8_t> b(static_cast<size_t>(c[1]), 0);
    const int idx = Stored(c[0], b);
    ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
    const JsCdAlign* r = A(idx);
    for (double v : {r->help1.x, r->help1.y, r->help1.z, r->help2.x, r->help2.y, r->help2.z, r->helpUv1.u,
                     r->helpUv1.v, r->helpUv2.u, r->helpUv2.v})
      EXPECT_EQ(v, 1e20);
  }
  // Revision 5 keeps its own.
  std::vector<uint8_t> b(424);
  Put(b, 344, 3.0);
  Put(b, 416, 4.0);
  const int idx = Stored(5, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  EXPECT_EQ(A(idx)->help1.x, 3.0);
  EXPECT_EQ(A(idx)->helpUv2.v, 4.0);
  EXPECT_EQ(A(idx)->rangeOn, 0);
}

TEST_F(Align, RevisionsTwoToFourTakeTheSignedTypeByte) {
  std::vector<uint8_t> b(344);
  Put<int32_t>(b, 296, 46);
  Put<int32_t>(b, 300, 43);
  b[323] = 0xF0;  // sign-extended
  b[324] = 2;
  b[325] = 3;
  Put(b, 332, JsUid{5, 6, 7});
  const int idx = Stored(4, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->type, -16);
  EXPECT_EQ(r->cls1, 46);
  EXPECT_EQ(r->cls2, 43);
  EXPECT_EQ(r->geom1, 2);
  EXPECT_EQ(r->geom2, 3);
  EXPECT_EQ(r->uid.id0, 5);
  EXPECT_EQ(r->uid.seq, 7);
}

TEST_F(Align, RevisionSevenMovesItsBytesAndType) {
  std::vector<uint8_t> b(616);
  Put<int32_t>(b, 588, 256);
  b[592] = 3;
  b[597] = 1;
  Put(b, 280, 2.5);
  Put(b, 440, 9.0);
  Put(b, 604, JsUid{1, 2, 3});
  const int idx = Stored(7, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->type, 256);
  EXPECT_EQ(r->oldSub, 3);
  EXPECT_EQ(r->enabled, 1);
  EXPECT_EQ(r->gear, 2.5);
  EXPECT_EQ(r->extra[3][0], 9.0);
  EXPECT_EQ(r->uid.seq, 3);
  EXPECT_EQ(r->dispObj, -1);
  EXPECT_EQ(r->suppState, -1);
}

TEST_F(Align, RevisionNineMovesTheCommonPart) {
  std::vector<uint8_t> b(624);
  Put<int32_t>(b, 288, 5);
  b[295] = 4;
  Put<int32_t>(b, 596, 1024);
  b[600] = 8;   // old sub-type
  b[607] = 1;   // show
  Put(b, 608, JsWireAt{1, 2, 3, 4});
  Put(b, 612, JsUid{7, 8, 9});
  const int idx = Stored(9, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->pathType, 5);
  EXPECT_EQ(r->b295, 0);  // cleared below revision 10 with the configuration bytes
  EXPECT_EQ(r->type, 1024);
  EXPECT_EQ(r->oldSub, 8);
  EXPECT_EQ(r->show, 1);
  EXPECT_EQ(r->wire.width, 3);
  EXPECT_EQ(r->uid.id1, 8);
  EXPECT_EQ(r->suppState, -1);
}

TEST_F(Align, ARecordOfTheWrongSizeIsRefused) {
  const int idx = Stored(4, std::vector<uint8_t>(336, 1));
  EXPECT_EQ(CdAlignRevise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 4);
  EXPECT_EQ(Head(idx)->size, 336);
  JsOmObj head{};
  head.revision = 11;
  EXPECT_EQ(CdAlignRevise(0, &head), 1);
}

TEST_F(Align, ZeroMatricesAreWrittenAsIdentity) {
  const int idx = Make();
  JsCdAlign* r = A(idx);
  std::memset(&r->matA, 0, sizeof(r->matA));
  r->matB.ident = 0;
  r->matB.m[0][3] = 5.0;
  r->value = 0.75;
  r->cfgFlags = 3;
  r->suppState = 21;
  r->i608 = 99;
  r->show = 1;
  r->uid = JsUid{3, 4, 5};
  void* saved = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &saved, &size), 0);
  // The live record keeps its zero matrix.
  EXPECT_EQ(A(idx)->matA.ident, 0);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(saved, size, "aligns", &loaded), 0);
  JkMemFree(&saved);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(loaded, &h), 0);
  const auto* back = static_cast<const JsCdAlign*>(h.obj->record);
  EXPECT_EQ(back->matA.ident, 1);
  EXPECT_EQ(back->matA.m[1][1], 1.0);
  EXPECT_EQ(back->matB.m[0][3], 5.0);
  EXPECT_EQ(back->value, 0.75);
  EXPECT_EQ(back->cfgFlags, 3);
  EXPECT_EQ(back->suppState, 21);
  EXPECT_EQ(back->i608, 99);
  EXPECT_EQ(back->show, 1);
  EXPECT_EQ(back->help1.y, 2.0);
  EXPECT_EQ(back->extra[3][5], 7.0);
  EXPECT_EQ(back->uid.id1, 4);
  EXPECT_EQ(back->geom2, kCdAlnGeomLine);
  OmBinClose(&loaded);
}

// ---- accessors ------------------------------------------------------------

TEST_F(Align, AccessorsReadTheRecord) {
  JsObjHandle h{Make(256, 9), nullptr, 0};
  int type = 0, g1 = 0, g2 = 0, on = 0, flip = 0, path = 0;
  double mn = 0, mx = 0, gear = 0;
  EXPECT_EQ(CdAlignGetType(&h, &type), 0);
  EXPECT_EQ(type, 256);
  EXPECT_EQ(CdAlignGetGeomTyp(&h, &g1, &g2), 0);
  EXPECT_EQ(g1, 3);
  EXPECT_EQ(g2, 2);
  EXPECT_EQ(CdAlignGetRange(&h, &on, &mn, &mx), 0);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(mn, -1.0);
  EXPECT_EQ(mx, 30.0);
  EXPECT_EQ(CdAlignGetGearRatio(&h, &gear), 0);
  EXPECT_EQ(gear, 1.0);
  EXPECT_EQ(CdAlignGetFlip(&h, &flip), 0);
  EXPECT_EQ(flip, 1);
  EXPECT_EQ(CdAlignGetPathType(&h, &path), 0);
  EXPECT_EQ(path, 4);
  JsCdAlignHelp h1{}, h2{};
  EXPECT_EQ(CdAlignGetHelp(&h, &h1, &h2), 0);
  EXPECT_EQ(h1.pnt.z, 3.0);
  EXPECT_EQ(h2.uv.u, 0.75);
  int sub = -1, data = 0, c1 = 0, c2 = 0;
  double value = 0;
  EXPECT_EQ(CdAlignGetLcl(&h, &sub, &data, &c1, &c2, nullptr, nullptr, &value), 0);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(data, 9);
  EXPECT_EQ(c1, 2);
  EXPECT_EQ(c2, 1);
  EXPECT_EQ(value, 12.5);
  EXPECT_EQ(CdGetSubAsmData(&h, &c1, &c2, &data), 0);
  EXPECT_EQ(data, 9);
  const int newOn = 0;
  const double newValue = 3.0;
  EXPECT_EQ(CdAlignSetRange(&h, &newOn, nullptr, nullptr, &newValue), 0);
  EXPECT_EQ(A(h.idx)->rangeOn, 0);
  EXPECT_EQ(A(h.idx)->rangeMax, 30.0);
  EXPECT_EQ(A(h.idx)->value, 3.0);
}

TEST_F(Align, AnotherClassIsRefused) {
  JsObjHandle other{Plain(), nullptr, 0};
  int type = 77;
  EXPECT_EQ(CdAlignGetType(&other, &type), 1);
  EXPECT_EQ(type, 77);
  double ratio = 2.0;
  EXPECT_EQ(CdAlignGetGearRatio(&other, &ratio), 1);
  EXPECT_EQ(CdAlignCheckConfig(&other), 0);
  EXPECT_EQ(CdAlignCheckValConfig(&other), 0);
  EXPECT_EQ(CdAlignMarkValConfigured(&other, 1), 1);
  JsObjHandle start{5, nullptr, 0};
  EXPECT_EQ(CdAlignIsFromStartData(&other, &start), 0);
  EXPECT_EQ(start.idx, -1);
  char name[64] = "x";
  EXPECT_EQ(CdAlignGetNameExt(&other, nullptr, name, sizeof(name)), 1);
  EXPECT_STREQ(name, "");
}

TEST_F(Align, ConfigurationBits) {
  JsObjHandle h{Make(), nullptr, 0};
  EXPECT_EQ(CdAlignCheckConfig(&h), 0);
  EXPECT_EQ(CdAlignMarkValConfigured(&h, 1), 0);
  EXPECT_EQ(A(h.idx)->cfgFlags, 2);
  EXPECT_EQ(CdAlignCheckValConfig(&h), 1);
  EXPECT_EQ(CdAlignCheckConfig(&h), 0);
  A(h.idx)->cfgFlags = 3;
  EXPECT_EQ(CdAlignCheckConfig(&h), 1);
  EXPECT_EQ(CdAlignMarkValConfigured(&h, 0), 0);
  EXPECT_EQ(A(h.idx)->cfgFlags, 1);
}

// ---- updates --------------------------------------------------------------

TEST_F(Align, UpdAlign3TurnsTheOldSubTypeIntoTheType) {
  struct Case {
    uint8_t sub;
    int oldType;
    uint8_t flip;
    int g1, g2, type;
    double value;
  } cases[] = {
      {0, 0, 0, 3, 3, 2, -90.0},   {0, 0, 1, 3, 3, 2, 90.0},
      {1, 0, 0, 3, 3, 32, 1.5707963267948966},
      {2, 1, 0, 3, 2, 2, 90.0},    {2, 5, 0, 3, 2, 64, 90.0},   {2, 0, 0, 3, 2, 16, 90.0},
      {4, 0, 0, 2, 2, 1, 90.0},    {6, 0, 0, 3, 1, 64, 90.0},   {7, 0, 0, 2, 1, 64, 90.0},
      {8, 0, 0, 1, 1, 2, 90.0},    {3, 7, 0, 3, 2, 7, 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.sub) << " " << c.oldType);
    JsObjHandle h{Make(), nullptr, 0};
    JsCdAlign* r = A(h.idx);
    r->oldSub = c.sub;
    r->type = c.oldType;
    r->flip = c.flip;
    r->value = 90.0;
    EXPECT_EQ(CdAlignUpdAlign3(&h, nullptr), 0);
    r = A(h.idx);
    EXPECT_EQ(r->geom1, c.g1);
    EXPECT_EQ(r->geom2, c.g2);
    EXPECT_EQ(r->type, c.type);
    EXPECT_EQ(r->value, c.value);
  }
  JsObjHandle other{Plain(), nullptr, 0};
  EXPECT_EQ(CdAlignUpdAlign3(&other, nullptr), 0);
}

TEST_F(Align, UpdAlign2ReadsTheCommandName) {
  struct Case {
    const char* name;
    uint8_t sub0;
    int sub, g1, g2;
  } cases[] = {
      {"AsAlnPlnPln", 9, 0, 3, 3},   {"AsAlnPlnPlnS", 9, 0, 3, 3}, {"AsAlnPlnAngPln", 9, 1, 3, 3},
      {"AsAlnLinLin", 9, 4, 2, 2},   {"AsAlnPntPnt", 9, 8, 1, 1},  {"AsAlnCirCir", 5, 8, 1, 1},
      {"AsAlnCirCir", 4, 0, 3, 3},   {"AsOther", 9, 9, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << int(c.sub0));
    int data = -1;
    ASSERT_EQ(InDataCreate(c.name, 1, 4, &data), 0);
    JsObjHandle h{Make(2, data), nullptr, 0};
    A(h.idx)->oldSub = c.sub0;
    EXPECT_EQ(CdAlignUpdAlign2(&h, nullptr), 0);
    const JsCdAlign* r = A(h.idx);
    EXPECT_EQ(r->oldSub, c.sub);
    EXPECT_EQ(r->geom1, c.g1);
    EXPECT_EQ(r->geom2, c.g2);
  }
}

TEST_F(Align, GearRatioFromTheInputs) {
  struct Case {
    int mode;
    double num, den, given;
    int status;
    double want;
  } cases[] = {
      {1, 2.0, -2.0, 0.0, 0, 1.0},  {1, 3.0, 2.0, 0.0, 0, 1.5}, {1, -1.0005, 1.0, 0.0, 0, 1.0},
      {0, 2.0, 4.0, 2.25, 0, 2.25}, {1, 2.0, 0.0, 0.0, 1, 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.num << "/" << c.den);
    const int data = Data();
    SetNum(data, 31, c.mode);
    SetNum(data, 32, c.num);
    SetNum(data, 33, c.den);
    SetNum(data, 34, c.given);
    double ratio = 9.0;
    EXPECT_EQ(CdAlignUpdateGearRatio(Make(256), data, &ratio), c.status);
    EXPECT_EQ(ratio, c.want);
  }
  // A missing input leaves the ratio; another type is refused.
  double ratio = 9.0;
  EXPECT_EQ(CdAlignUpdateGearRatio(Make(16384), Data(), &ratio), 0);
  EXPECT_EQ(ratio, 9.0);
  EXPECT_EQ(CdAlignUpdateGearRatio(Make(2), Data(), &ratio), 1);
  EXPECT_EQ(ratio, 9.0);
}

// ---- names ----------------------------------------------------------------

TEST_F(Align, NamesFromTheNumberOrTheNameSource) {
  JsObjHandle h{Make(), nullptr, 0};
  char name[64] = {};
  A(h.idx)->nameNum = 3;
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "Mate 3");
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, 5), 0);
  EXPECT_STREQ(name, "Mate");
  // Without a number: the name source's trailing digits, stored back.
  struct Case {
    const char* source;
    const char* want;
    int stored;
  } cases[] = {{"Bolt12", "Mate 12", 12}, {"Bolt", "Mate", 0}, {"N99999999999", "Mate 2147483647", INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const int str = Plain();
    gNameText = c.source;
    A(h.idx)->nameNum = 0;
    A(h.idx)->nameSrc = str;
    EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 0);
    EXPECT_STREQ(name, c.want);
    EXPECT_EQ(A(h.idx)->nameNum, c.stored);
  }
  A(h.idx)->type = 3;  // no base name
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 1);
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, nullptr, 8), 1);
}

TEST_F(Align, AnOldLargeNumberAsksThePart) {
  JsObjHandle h{Make(), nullptr, 0};
  JsObjHandle notPart{Plain(), nullptr, 0};
  char name[64] = {};
  A(h.idx)->nameNum = 5000;
  // Revision 8 and later: the number stands; the part is not asked.
  EXPECT_EQ(CdAlignGetNameExt(&h, &notPart, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "Mate 5000");
  // Revision 7: it counts as none and the part is asked (here one that
  // refuses: the status is the part's).
  Head(h.idx)->revision = 7;
  EXPECT_EQ(CdAlignGetNameExt(&h, &notPart, name, sizeof(name)), 1);
  EXPECT_EQ(A(h.idx)->nameNum, 5000);
  // Without a part the base name alone.
  EXPECT_EQ(CdAlignGetNameExt(&h, nullptr, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "Mate");
}

TEST_F(Align, PickEntityNameNeedsABuffer) {
  EXPECT_EQ(CdAlnPickEntNameGet(Data(), 2, 1, nullptr), 1);
  char buf[kCdAlnEntNameMax] = "x";
  EXPECT_EQ(CdAlnPickEntNameGet(Data(), 2, 1, buf), 1);  // no input
  EXPECT_STREQ(buf, "");
}

// ---- messages -------------------------------------------------------------

TEST_F(Align, ObjectVariablesByCode) {
  const int idx = Make();
  struct Case {
    int code;
    int value;
  } cases[] = {{kCdAlnVarNameNum, 7}, {kCdAlnVarDispObj, 12}, {kCdAlnVarI584, -3},
               {kCdAlnVarEnabled, 1}, {kCdAlnVarShow, 1},     {kCdAlnVarB295, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int32_t code = c.code;
    int32_t v = c.value;
    EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
    code = -c.code;
    int32_t back = 0;
    EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&back)), 0);
    EXPECT_EQ(back, c.value);
  }
  EXPECT_EQ(A(idx)->nameNum, 7);
  EXPECT_EQ(A(idx)->dispObj, 12);
  EXPECT_EQ(A(idx)->b295, 4);
  int32_t code = kCdAlnVarValue;
  double d = 4.5;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&d)), 0);
  EXPECT_EQ(A(idx)->value, 4.5);
  code = 999;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&d)), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(Align, UidIsTakenOnceFromTheSource) {
  const int idx = Make();
  JsUid source{4, 5, 1};
  EXPECT_EQ(Send(idx, kOmMethodUid, reinterpret_cast<uintptr_t>(&source)), 0);
  EXPECT_EQ(A(idx)->uid.id0, 4);
  EXPECT_EQ(A(idx)->uid.seq, 1);
  EXPECT_EQ(source.seq, 2);
  EXPECT_EQ(Send(idx, kOmMethodUid, reinterpret_cast<uintptr_t>(&source)), 0);
  EXPECT_EQ(A(idx)->uid.seq, 1);
  EXPECT_EQ(source.seq, 2);
  JsUid out{};
  EXPECT_EQ(Send(idx, kOmMethodUid, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out.id1, 5);
  EXPECT_EQ(Send(idx, kOmMethodUid), 0);
  EXPECT_EQ(A(idx)->uid.seq, 0);
}

TEST_F(Align, NameSourceMethods) {
  const int idx = Make();
  int32_t v = 23;
  EXPECT_EQ(Send(idx, kOmMethodSetFeature, reinterpret_cast<uintptr_t>(&v)), 0);
  int32_t out = 0;
  EXPECT_EQ(Send(idx, kOmMethodFeature, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out, 23);
  int32_t data = 0;
  A(idx)->inpData = 31;
  EXPECT_EQ(Send(idx, kOmMethodData, 0, reinterpret_cast<uintptr_t>(&data)), 0);
  EXPECT_EQ(data, 31);
}

// ---- the configured state -------------------------------------------------

TEST_F(Align, ConfiguredStateFromAnExpression) {
  const int idx = Make();
  struct Case {
    const char* expr;
    uint8_t before;
    uint8_t want;
  } cases[] = {{"0.4", 1, 0}, {"-0.6", 0, 1}, {" 2 ", 0, 1}, {"0.5", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    A(idx)->enabled = c.before;
    JsCfgSuppState s{kCdAlnCfgSet, -1, 1, 0, 0};
    EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&s), reinterpret_cast<uintptr_t>(c.expr)), 0);
    EXPECT_EQ(A(idx)->enabled, c.want);
    EXPECT_EQ(A(idx)->cfgFlags & 1, 1);
    JsCfgSuppState g{kCdAlnCfgGet, -1, 0, 9, 0};
    const char* expr = nullptr;
    EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&g), reinterpret_cast<uintptr_t>(&expr)), 0);
    EXPECT_EQ(g.s1, 1);
    EXPECT_EQ(g.s2, c.want);
    ASSERT_NE(expr, nullptr);
    EXPECT_STREQ(expr, c.expr);
  }
  // A text that does not evaluate: 1, the byte as it was.
  JsCfgSuppState bad{kCdAlnCfgSet, -1, 1, 0, 0};
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&bad), reinterpret_cast<uintptr_t>("1+")), 1);
  EXPECT_EQ(A(idx)->enabled, 0);
  // Not configured: the bit goes.
  JsCfgSuppState off{kCdAlnCfgSet, -1, 0, 0, 0};
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&off)), 0);
  EXPECT_EQ(A(idx)->cfgFlags & 1, 0);
}

TEST_F(Align, ValueExpressionSetsTheEnabledByte) {
  JsObjHandle h{Make(), nullptr, 0};
  A(h.idx)->enabled = 1;
  EXPECT_EQ(CdAlignEvalValue(&h), 0);  // no expression: nothing
  EXPECT_EQ(A(h.idx)->enabled, 1);
  JsCfgSuppState s{kCdAlnCfgSet, -1, 1, 0, 0};
  ASSERT_EQ(Send(h.idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&s), reinterpret_cast<uintptr_t>("0.1")), 0);
  A(h.idx)->enabled = 1;
  EXPECT_EQ(CdAlignEvalValue(&h), 0);
  EXPECT_EQ(A(h.idx)->enabled, 0);
}

TEST_F(Align, ConfigurationCodeFiveClearsBothBits) {
  const int idx = Make();
  struct Case {
    uint8_t before;
    uint8_t after;
  } cases[] = {{3, 0}, {1, 0}, {2, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.before));
    A(idx)->cfgFlags = c.before;
    JsCfgDataMsg m{kCfgDataOpDropAll, 0, 0, 0, 0, {0, 0}};
    EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&m)), 0);
    EXPECT_EQ(A(idx)->cfgFlags, c.after);
    EXPECT_EQ(A(idx)->suppState, -1);
  }
}

// ---- display --------------------------------------------------------------

TEST_F(Align, ComponentsAreShownByTheSwitches) {
  const int a = Plain(), b = Plain();
  gComp[0] = a;
  gComp[1] = b;
  JkDbAlignGetMat = HostGetMat;
  JkDbDataEvalIgnoreFail = HostEval;
  std::snprintf(bin->name, sizeof(bin->name), "%s", "asm");
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", "asm");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  auto* settings = reinterpret_cast<uint8_t*>(pv);
  const uint8_t savedByte = settings[kCdAlnDispShowByte];
  struct Case {
    uint8_t show;
    uint8_t byte22;
    int disp;
    int forPick;
    std::vector<int> shown;
  } cases[] = {
      {0, 0, 1, a, {a, b}}, {0, 0, 1, b, {a, b}}, {0, 0, 1, 999, {}}, {0, 0, 0, a, {}},
      {1, 1, 0, 0, {a, b}}, {1, 0, 0, 0, {}},     {1, 0, 1, 999, {a, b}},
  };
  // Not shown by its own flag, an alignment is drawn only in its target.
  const int idx = Make(kCdAlnTypeCompShow, Data());
  JgAsAlnDisp = 1;
  JgAsAlnDispForPick = a;
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", "other");
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_TRUE(gShown.empty());
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", "asm");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.show) << int(c.byte22) << c.disp << " " << c.forPick);
    const int idx = Make(kCdAlnTypeCompShow, Data());
    A(idx)->show = c.show;
    settings[kCdAlnDispShowByte] = c.byte22;
    JgAsAlnDisp = c.disp;
    JgAsAlnDispForPick = c.forPick;
    gShown.clear();
    EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
    EXPECT_EQ(gShown, c.shown);
  }
  settings[kCdAlnDispShowByte] = savedByte;
}

TEST_F(Align, NothingIsDrawnWithoutTheHost) {
  const int idx = Make(kCdAlnTypeCompShow, Data());
  JgAsAlnDisp = 1;
  JgAsAlnDispForPick = 5;
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", bin->name);
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_TRUE(gShown.empty());
}

// ---- geometry -------------------------------------------------------------

TEST_F(Align, GeometryToFrameAndBack) {
  JsAlnGeom p{};
  p.type = kCdAlnGeomPoint;
  p.pnt = JsPoint{1, 2, 3};
  JsMat3 m = JgIdentMat3;
  ASSERT_EQ(CdAlignGeomToMat(&p, &m), 0);
  EXPECT_EQ(m.ident, 0);
  EXPECT_EQ(m.m[0][3], 1.0);
  EXPECT_EQ(m.m[2][3], 3.0);
  JsAlnGeom l{};
  l.type = kCdAlnGeomLine;
  l.pnt = JsPoint{0, 0, 1};
  l.pnt2 = JsPoint{0, 2, 1};
  ASSERT_EQ(CdAlignGeomToMat(&l, &m), 0);
  const double frame[3][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], frame[i][j]) << i << " " << j;
  double dir[3] = {};
  ASSERT_EQ(CdAlignGeomToDir(&l, dir), 0);
  EXPECT_EQ(dir[1], 2.0);
  JsAlnGeom back{};
  back.type = kCdAlnGeomLine;
  ASSERT_EQ(CdAlignMatToGeom(&m, &back), 0);
  EXPECT_EQ(back.pnt.z, 1.0);
  EXPECT_EQ(back.pnt2.y, 1.0);
  JsAlnGeom c{};
  c.type = kCdAlnGeomCircle;
  c.pnt = JsPoint{5, 0, 0};
  c.axis = JsPoint{0, 0, -3};
  ASSERT_EQ(CdAlignGeomToMat(&c, &m), 0);
  EXPECT_EQ(m.m[2][2], -1.0);
  EXPECT_EQ(m.m[0][3], 5.0);
  ASSERT_EQ(CdAlignGeomToDir(&c, dir), 0);
  EXPECT_EQ(dir[2], -3.0);
  JsAlnGeom s{};
  s.type = kCdAlnGeomPoint6;
  ASSERT_EQ(CdAlignGeomToDir(&s, dir), 0);
  EXPECT_EQ(dir[0], 0.0);
  EXPECT_EQ(dir[2], 1.0);
  // A type without a frame leaves the matrix.
  JsAlnGeom other{};
  other.type = 12;
  m = JgIdentMat3;
  ASSERT_EQ(CdAlignGeomToMat(&other, &m), 0);
  EXPECT_EQ(m.m[0][0], 1.0);
  EXPECT_EQ(CdAlignGeomToMat(nullptr, &m), 1);
}

TEST_F(Align, ExtraGeometryIsPlacedOrKept) {
  JkDbAlignGetMat = HostPlaced;
  JkDbDataEvalIgnoreFail = HostEval;
  gPlace = JgIdentMat3;
  gPlace.ident = 0;
  gPlace.m[0][3] = 10.0;
  struct Case {
    int type;
    uint8_t kept;
    double x0;   // block 1's first coordinate
    double x3;   // block 4's first coordinate
    int status;
  } cases[] = {
      {256, 0, 11.0, 13.0, 0}, {256, 1, 1.0, 3.0, 0}, {65536, 0, 11.0, 13.0, 0},
      {2, 0, 1.0, 3.0, 0},     {4096, 0, 1.0, 3.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    JsObjHandle h{Make(c.type, Data()), nullptr, 0};
    JsCdAlign* r = A(h.idx);
    r->extraKept = c.kept;
    for (int k = 0; k < 4; ++k) r->extra[k][0] = k;
    r->extra[0][0] = 1.0;
    r->extra[0][5] = 1.0;
    double blocks[24] = {};
    EXPECT_EQ(CdAlignInpExtraGeom(&h, nullptr, blocks), c.status);
    if (c.status != 0) continue;
    EXPECT_EQ(blocks[0], c.x0);
    EXPECT_EQ(blocks[18], c.x3);
    EXPECT_EQ(blocks[5], 1.0);  // the directions stay
  }
  gPlace = JgIdentMat3;
}

TEST_F(Align, PerConfigurationStatesNeedTheConfigurationItems) {
  const int idx = Make();
  A(idx)->cfgFlags = 1;
  A(idx)->enabled = 1;
  const JsCdAlign before = *A(idx);
  JsCfgSuppState s{kCdAlnCfgSet, 4, 1, 1, 0};
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&s), reinterpret_cast<uintptr_t>("1")), 1);
  JsCfgDataMsg save{kCfgDataOpSave, 4, 0, 0, 0, {0, 0}};
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&save)), 1);
  EXPECT_GE(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(std::memcmp(A(idx), &before, sizeof(before)), 0);
  // Without a stored state there is nothing to load or remove.
  JsCfgDataMsg load{kCfgDataOpLoad, 4, 0, 0, 0, {0, 0}};
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&load)), 0);
  EXPECT_EQ(A(idx)->enabled, 0);
  JsCfgDataMsg del{kCfgDataOpDelete, 4, 0, 0, 0, {0, 0}};
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&del)), 0);
  // Not configured: the operations leave the alignment alone.
  A(idx)->cfgFlags = 0;
  A(idx)->enabled = 1;
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&load)), 0);
  EXPECT_EQ(A(idx)->enabled, 1);
}

TEST_F(Align, PickingWaitsForTheComponentSwitch) {
  const int idx = Make();
  uint8_t pickable[512] = {};
  pickable[kCdAlignClass] = 1;
  uint8_t* tables[3] = {nullptr, nullptr, pickable};
  static int hits;
  hits = 0;
  JsPickRec rec{};
  rec.classTables = tables;
  rec.ftrDepth = -1;
  rec.test = [](JsObjHandle*, void*) {
    ++hits;
    return 0;
  };
  JgAsAlnDispForPick = 0;
  EXPECT_EQ(Send(idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(rec.path.count, 0);
  // With the switch but no inputs to reach: no hit, the path as it was.
  JgAsAlnDispForPick = 3;
  EXPECT_EQ(Send(idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(rec.path.count, 0);
  EXPECT_EQ(rec.ftrDepth, -1);
}

TEST_F(Align, DumpShowsTheRecord) {
  const int idx = Make();
  A(idx)->cfgFlags = 1;
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, idx, m); });
  for (int n : {223, 139, 177, 1391, 530, 1275, 1274, 277, 2454, 2097})
    EXPECT_NE(text.find(JkMsg(JkDbMsgID(), n)), std::string::npos) << n << "\n" << text;
  EXPECT_NE(text.find("Component of input 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Component of input 3"), std::string::npos) << text;
}

TEST_F(Align, AddingWithoutATargetChangesNothing) {
  const JsCdAlignDef d = Def();
  JsObjHandle h{-1, nullptr, 0};
  EXPECT_EQ(CdAlignAdd(&d, Data(), &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(CdAlignAdd(nullptr, 0, &h), 1);
}

TEST_F(Align, TheObjectLayersStateBlockReachesTheAlignment) {
  const int idx = Make();
  A(idx)->enabled = 1;
  EXPECT_EQ(CdObjCfgSuppStateSet(idx, -1, 1, 1, 0), 0);
  EXPECT_EQ(A(idx)->cfgFlags, 1);
  EXPECT_EQ(A(idx)->enabled, 1);
  int configured = 0, enabled = 0;
  EXPECT_EQ(CdObjCfgSuppStateGet(idx, -1, &configured, &enabled, nullptr), 0);
  EXPECT_EQ(configured, 1);
  EXPECT_EQ(enabled, 1);
}

TEST_F(Align, TheHostsEvaluationRunsWithThePickFlagsOverridden) {
  static int seen;
  seen = -1;
  JkDbDataEvalIgnoreFail = [](int, int flag) {
    seen = JgPickFlagOverride * 10 + flag;
    return 0;
  };
  JgPickFlagOverride = 0;
  JsObjHandle h{Make(2, Data()), nullptr, 0};
  int list = -1;
  ASSERT_EQ(CdAlignInpData(&h, &list), 0);
  EXPECT_GE(list, 1);
  EXPECT_EQ(seen, 11);
  EXPECT_EQ(JgPickFlagOverride, 0);
  EXPECT_EQ(CdAlignInpDataFree(list), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, list), kOmNoClass);
}

TEST_F(Align, NetworkMessagesGoToTheInputDataAndTheStates) {
  const int idx = Make();
  const int data = Plain(), states = Plain();
  A(idx)->inpData = data;
  A(idx)->suppState = states;
  EXPECT_EQ(Send(idx, kOmMethodNetMsg), 0);
  const std::vector<std::pair<int, uint32_t>> want = {{data, kOmMethodNetMsg}, {states, kOmMethodNetMsg}};
  EXPECT_EQ(gPassed, want);
  // Method 16 goes on only when its byte 30 is set: to the input data's
  // net, then to the attached objects.
  JsObjHandle aln{idx, nullptr, 0};
  JsObjHandle attached{Plain(), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&aln), 0);
  ASSERT_EQ(OmDocObjInherit(doc, bin, &aln, &attached), 0);
  gPassed.clear();
  uint8_t block[32] = {};
  EXPECT_EQ(Send(idx, kOmMethodUpdName, reinterpret_cast<uintptr_t>(block)), 0);
  EXPECT_TRUE(gPassed.empty());
  block[30] = 1;
  EXPECT_EQ(Send(idx, kOmMethodUpdName, reinterpret_cast<uintptr_t>(block)), 0);
  // The input data's class forwards the message once more from its net handler.
  const std::vector<std::pair<int, uint32_t>> got = {
      {data, kOmMethodUpdName}, {data, kOmMethodUpdName}, {attached.idx, kOmMethodUpdName}};
  EXPECT_EQ(gPassed, got);
}

TEST_F(Align, WireAttributeAndDefaultName) {
  const int idx = Make();
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&g)), 0);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(std::memcmp(&g.wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = JsWireAt{5, 1, 2, 0};
  EXPECT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&w)), 0);
  // Not valid: the stored attribute stays.
  EXPECT_EQ(std::memcmp(&A(idx)->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
  w.validWire = 1;
  EXPECT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&w)), 0);
  EXPECT_EQ(A(idx)->wire.color, 5);
  EXPECT_EQ(A(idx)->wire.width, 2);
  JsOmName name{};
  EXPECT_EQ(Send(idx, kOmMethodName, 0, reinterpret_cast<uintptr_t>(&name)), 0);
  EXPECT_STREQ(OmNameGet(&name), JkMsg(JkDbMsgID(), 223));
  OmNameSet(&name, "Mine");
  EXPECT_EQ(Send(idx, kOmMethodName, 0, reinterpret_cast<uintptr_t>(&name)), 0);
  EXPECT_STREQ(OmNameGet(&name), "Mine");
}

TEST_F(Align, MethodThirtyEightDeletesTheInputData) {
  const int idx = Make();
  const int data = Data();
  A(idx)->inpData = data;
  EXPECT_EQ(Send(idx, kOmMethodData), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, data), kOmNoClass);
  EXPECT_EQ(A(idx)->inpData, -1);
  EXPECT_EQ(Send(idx, kOmMethodData), 0);  // nothing left to delete
}

TEST_F(Align, CopyNeedsTheDataBin) {
  const int idx = Make(2, Data());
  const int slot = doc->activeSlot;
  EXPECT_EQ(CdAlignCopy(idx, 0), 1);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(CdAlignCopy(Plain(), 0), 1);
}

}  // namespace
