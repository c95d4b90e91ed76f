// The part's message handlers through the object manager: the label search,
// renaming, the matrix message and the reference point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "NetSeen.h"
#include "PartMsgFixture.h"
#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "core/JkGlobals.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmCopy.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdShell.h"
#include "om/OmGrp.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "TopoRecs.h"

namespace part_msg_test {
namespace {

// ---- label search --------------------------------------------------------------

struct LblSeen {
  int part = -1;       // the part the receiver asks again, -1 none
  int reentered = 99;  // the answer of that second search
  uint8_t method = 0;  // the label method while the receiver ran
};
// Shared between the test and the receiver. The test resets it before each send, because the
// receiver both reads the part to ask from it and writes its findings into it.
LblSeen gLbl;
// Stands in for an object in one of the part's groups. It notes the label method in force, may
// search the part again from inside the running search, and then lets RecvAny count the call and
// give the answer.
int LblRecv(JsObjHandle* h, JsObjMsg* msg) {
  gLbl.method = JgLblMethod;
  if (gLbl.part >= 1) {
    // The nested search gets a copy, so whatever it does to the message cannot disturb the outer
    // search still in progress.
    JsObjMsg again = *msg;
    gLbl.reentered = OmDocObjMsgIdx(JgOm, JgOm->activeBin, gLbl.part, &again);
  }
  return RecvAny(h, msg);
}

TEST_F(PartMsgTest, TheLabelSearchGoesWhereTheLabelsClassLives) {
  OmMethodSet(kRecvClass, kOmMethodLblMatch, LblRecv);
  struct Case {
    int cls;
    int brepCalls, objsCalls, geomCalls;
  };
  // The class of the labelled object picks the groups: 43 and 46 lead to the brep and the
  // geometry, 77 to the history objects alone, and 500 to the history objects and the geometry.
  const Case cases[] = {{43, 1, 0, 1}, {46, 1, 0, 1}, {77, 0, 1, 0}, {500, 0, 1, 1}};
  for (const Case& c : cases) {
    // Serves first as the contents of the new record and then receives the index of the added
    // object, which the label below names.
    int labelled = -1;
    JsOmAddHead head = TestAddHead(&labelled, sizeof labelled, OmClassWord(static_cast<uint16_t>(c.cls), 0));
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &labelled), 0);
    const int brep = AddRecv(0, 1), objs = AddRecv(0, 1), geom = AddRecv(0, 1);
    JsCdPart p = Blank();
    p.idxBrep = brep;
    p.idxHistObjs = objs;
    p.idxGeom = geom;
    p.lblMethod = 7;
    const int part = AddPart(p);
    const int label[] = {labelled, 0};
    JsLblSearch search{label, 0, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodLblMatch);
    m.arg1 = reinterpret_cast<uintptr_t>(&search);
    // The method is a global. The part must put its own lblMethod, 7, there while the receivers
    // run and bring the earlier value back when the search ends.
    const uint8_t before = JgLblMethod;
    gLbl = LblSeen{};
    ASSERT_EQ(Send(part, &m), 0) << c.cls;
    EXPECT_EQ(RecvAt(brep)->calls, c.brepCalls) << c.cls;
    EXPECT_EQ(RecvAt(objs)->calls, c.objsCalls) << c.cls;
    EXPECT_EQ(RecvAt(geom)->calls, c.geomCalls) << c.cls;
    EXPECT_EQ(gLbl.method, 7) << c.cls;
    EXPECT_EQ(JgLblMethod, before);
  }
}

TEST_F(PartMsgTest, ASearchComingBackIntoThePartTakesTheCommonMatch) {
  OmMethodSet(kRecvClass, kOmMethodLblMatch, LblRecv);
  const int other = AddRecv(0, 1);
  const int objs = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxHistObjs = objs;
  const int part = AddPart(p);
  // The first entry names an object that is not the receiver in the group, so the outer search has
  // to ask that receiver instead of ending early.
  const int label[] = {other, 0};  // names another object
  JsLblSearch search{label, 0, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLblMatch);
  m.arg1 = reinterpret_cast<uintptr_t>(&search);
  gLbl = LblSeen{};
  // From here the receiver sends the search back to the same part while the part is still handling
  // the first one.
  gLbl.part = part;
  ASSERT_EQ(Send(part, &m), 0);
  // The common match logs its result through the label manager, which is
  // not installed here: its answer is 0, and the groups are not searched a
  // second time.
  EXPECT_EQ(gLbl.reentered, 0);
  // The receiver asks again on each call, so a nested search that went down into the groups would
  // count a second call and go on nesting.
  EXPECT_EQ(RecvAt(objs)->calls, 1);
  // Clears the part index, so that a later run of the receiver does not search a part left over
  // from this test.
  gLbl = LblSeen{};
}

// ---- rename ---------------------------------------------------------------------

int RenameMsg(PartMsgTest* t, int part, JsCdPartRename* r) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUpdName);
  // The handler writes the hit count back into this same record, so the caller reads r->hits after
  // the send.
  m.arg1 = reinterpret_cast<uintptr_t>(r);
  return t->Send(part, &m);
}

TEST_F(PartMsgTest, ARenameReplacesEveryNameEqualToTheOldOne) {
  struct Case {
    const char* name;
    const char* alt;
    const char* third;
    const char* oldName;
    const char* newName;
    uint8_t countOnly;
    const char* wantName;
    const char* wantAlt;
    const char* wantThird;
    int hits;
  };
  // A count-only request reports its 2 hits and leaves both names as they were. In the third row
  // the new name "#B" goes into the name whole but into the alternate name as "B", without the
  // leading mark. A request that matches nothing still succeeds, with 0 hits.
  const Case cases[] = {
      {"Old", "x", "Old", "Old", "New", 0, "New", "x", "New", 2},
      {"Old", "Old", "y", "Old", "New", 1, "Old", "Old", "y", 2},
      {"#A", "#A", "z", "#A", "#B", 0, "#B", "B", "z", 2},
      {"P", "Q", "R", "S", "T", 0, "P", "Q", "R", 0},
  };
  for (const Case& c : cases) {
    const int part = AddPart(Blank());
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->name, c.name), 0);
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->nameAlt, c.alt), 0);
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->nameThird, c.third), 0);
    JsCdPartRename r{};
    r.countOnly = c.countOnly;
    std::strcpy(r.oldName, c.oldName);
    std::strcpy(r.newName, c.newName);
    ASSERT_EQ(RenameMsg(this, part, &r), 0) << c.name;
    EXPECT_STREQ(OmNameGet(&Rec(part)->name), c.wantName);
    EXPECT_STREQ(OmNameGet(&Rec(part)->nameAlt), c.wantAlt);
    EXPECT_STREQ(OmNameGet(&Rec(part)->nameThird), c.wantThird);
    EXPECT_EQ(r.hits, c.hits) << c.name;
  }
}

TEST_F(PartMsgTest, ARestrictedRenameKeepsThePartsName) {
  struct Case {
    uint8_t onlyInDoc, onlyEmptyPath;
    bool pathIsBin;
    const char* want;
  };
  // Either restriction compares docPath with the name of the active bin: "elsewhere" keeps "Old"
  // and the bin's own name lets the rename through. With both flags off the path plays no part, so
  // the last row renames despite "elsewhere".
  const Case cases[] = {
      {1, 0, false, "Old"}, {1, 0, true, "New"}, {0, 1, false, "Old"}, {0, 1, true, "New"}, {0, 0, false, "New"}};
  for (const Case& c : cases) {
    const int part = AddPart(Blank());
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->name, "Old"), 0);
    JsCdPartRename r{};
    r.onlyInDoc = c.onlyInDoc;
    r.onlyEmptyPath = c.onlyEmptyPath;
    std::strcpy(r.docPath, c.pathIsBin ? doc->activeBin->name : "elsewhere");
    std::strcpy(r.oldName, "Old");
    std::strcpy(r.newName, "New");
    ASSERT_EQ(RenameMsg(this, part, &r), 0);
    EXPECT_STREQ(OmNameGet(&Rec(part)->name), c.want) << int(c.onlyInDoc) << int(c.onlyEmptyPath) << c.pathIsBin;
    // A name held back by a restriction is not counted either, so hits is 1 exactly when the name
    // changed.
    EXPECT_EQ(r.hits, std::strcmp(c.want, "New") == 0 ? 1 : 0);
  }
}

TEST_F(PartMsgTest, ARenameOfAStateGoesOnlyToItsHistoryObjects) {
  // Gives the receiver class a rename handler that only counts and answers, so the calls show
  // which group the state passed the message to.
  OmMethodSet(kRecvClass, kOmMethodUpdName, RecvAny);
  const int part = AddPart(Blank());
  const int state = AddState(part, 1);
  const int objs = AddRecv(0, 1);
  const int hist = AddRecv(0, 1);
  Rec(state)->idxHistObjs = objs;
  Rec(state)->idxHist = hist;
  JsCdPartRename r{};
  r.owned = 1;
  std::strcpy(r.oldName, "Old");
  ASSERT_EQ(RenameMsg(this, state, &r), 0);
  EXPECT_EQ(RecvAt(objs)->calls, 1);
  EXPECT_EQ(RecvAt(hist)->calls, 0);
  // A failure in the history objects comes back as plain 1, not as the receiver's own 4.
  RecvAt(objs)->answer = 4;
  EXPECT_EQ(RenameMsg(this, state, &r), 1);
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

TEST_F(PartMsgTest, TheMatrixMessageAnswersByKind) {
  const int part = AddPart(Blank());
  // The last column is the translation (3, -2, 1), so a result taken from this matrix shows 3 in
  // m[0][3].
  const JsMat3 shift = {0, {{1, 0, 0, 3}, {0, 1, 0, -2}, {0, 0, 1, 1}}};
  // The display matrix is global state: it is cleared before the push so that only this shift
  // counts, and again at the end so that nothing carries over.
  ASSERT_EQ(diMatZero(), 0);
  ASSERT_EQ(diMatPush(&shift), 0);
  struct Case {
    uintptr_t kind;
    int status;
    double tx;
  };
  // Kind 0 gives no translation even with the shift pushed, kind 1 gives the pushed matrix, and
  // the unknown kind 7 fails and leaves the output alone, so the -9 put there beforehand survives.
  for (const Case c : {Case{0, 0, 0.0}, Case{1, 0, 3.0}, Case{7, 1, -9.0}}) {
    JsMat3 out{};
    out.m[0][3] = -9.0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodPartMatrix);
    m.arg1 = c.kind;
    m.arg2 = reinterpret_cast<uintptr_t>(&out);
    EXPECT_EQ(Send(part, &m), c.status) << c.kind;
    EXPECT_EQ(out.m[0][3], c.tx) << c.kind;
  }
  ASSERT_EQ(diMatZero(), 0);
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

// ---- reference point -----------------------------------------------------------

int EdgePoint(JsObjHandle*, JsObjMsg* msg) {
  // Writes x only. The y and z the test sees are therefore what the part itself put there before
  // it asked the edge.
  reinterpret_cast<double*>(msg->arg2)[0] = 7.0;
  return 0;
}

// Builds real brep, shell, face, loop and coedge records, because the part walks down through them
// to the first edge. Only the edge is a receiver, and its answer of 7 marks a point that came from
// the end of that walk.
class PartRefPointTest : public PartMsgTest {
 protected:
  void SetUp() override {
    PartMsgTest::SetUp();
    CdBrepClassSetup();
    CdShellClassSetup();
    OmMethodSet(kRecvClass, kOmMethodCritPnt, EdgePoint);
  }
  template <class R>
  int AddRec(int cls, const R& r) {
    return TopoRecAdd(doc, bin, cls, r);
  }
  // A face whose first loop's first coedge has the edge given.
  int Face(int edge) {
    // The chain is built from the bottom up, since each record stores the index of the one below
    // it.
    JsCdPedge c{};
    c.edge = edge;
    const int coedge = AddRec(kCdClsCoedge, c);
    JsCdLoop l{};
    l.pedgeGrp = coedge;
    const int loop = AddRec(kCdClsLoop, l);
    JsCdFace f{};
    f.idx_first_loop = loop;
    return AddRec(kCdClsFace, f);
  }
  // A part whose brep's first shell is a shell object (or, when plain, an
  // object of another class); *shellOut the shell.
  int PartWithShell(bool plain = false, int* shellOut = nullptr) {
    const int part = AddPart(Blank());
    int brep = -1;
    // A failed check here does not end the function: the fatal ASSERT macros work only in
    // functions returning void, and this one returns the part.
    EXPECT_EQ(CdBrepCreate2(part, &brep), 0);
    int shell = -1;
    if (plain) {
      shell = AddRecv(0, 1);
    } else {
      EXPECT_EQ(CdShellCreate(brep, &shell), 0);
    }
    if (shellOut) *shellOut = shell;
    JsObjHandle b{brep, nullptr, 0}, s{shell, nullptr, 0};
    // The handle starts with an index alone. The object pointer it is given here is needed for
    // b.obj->record on the next step.
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &s, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    Rec(part)->idxBrep = brep;
    return part;
  }
  int RefPoint(int part, int32_t* counter, double* point) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodCritPnt);
    m.arg1 = reinterpret_cast<uintptr_t>(counter);
    m.arg2 = reinterpret_cast<uintptr_t>(point);
    return Send(part, &m);
  }
};

TEST_F(PartRefPointTest, ASingleFacesFirstEdgeGivesThePoint) {
  struct Case {
    int faces;
    int32_t counter;
    int32_t wantCounter;
    double want;
  };
  // Only a shell with exactly one face yields a point; none or two give zeros with status 0. In
  // the last row a counter of 2 comes back as -1 and the single face's edge is not used.
  for (const Case c : {Case{1, 0, 0, 7.0}, Case{2, 0, 0, 0.0}, Case{0, 0, 0, 0.0}, Case{1, 2, -1, 0.0}}) {
    int shell = -1;
    const int part = PartWithShell(false, &shell);
    for (int k = 0; k < c.faces; ++k) {
      const int f = Face(AddRecv(0, 1));
      // Looked up again for each face, because new objects were added since the last pass and the
      // record pointer should be a current one.
      JsObjHandle s{shell, nullptr, 0};
      ASSERT_EQ(OmUpdHandle(&s), 0);
      ASSERT_EQ(OmGrpAdd2(&static_cast<JsCdShell*>(s.obj->record)->faceGrp, f), 0);
    }
    int32_t counter = c.counter;
    // The fives are there to be overwritten: zeros afterwards prove that the part clears the point
    // before it looks for an edge.
    double point[3] = {5, 5, 5};
    ASSERT_EQ(RefPoint(part, &counter, point), 0) << c.faces << " " << c.counter;
    EXPECT_EQ(point[0], c.want) << c.faces << " " << c.counter;
    EXPECT_EQ(point[1], 0.0);
    EXPECT_EQ(counter, c.wantCounter);
  }
}

TEST_F(PartRefPointTest, AFirstShellThatIsNoShellFailsThePoint) {
  const int part = PartWithShell(true);
  int32_t counter = 0;
  double point[3] = {5, 5, 5};
  EXPECT_EQ(RefPoint(part, &counter, point), 1);
  // The point is cleared even when the message fails, so a caller never sees its old coordinates
  // there.
  EXPECT_EQ(point[0], 0.0);
}

}  // namespace
}  // namespace part_msg_test
