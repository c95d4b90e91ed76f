// The symbol class's handlers: variables, the placement matrix, transforms
// of each kind, the network pass, naming, the matrix object, the display
// data, generic attributes, the dump and the 2D copy of a 3D symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "SymbolFixture.h"
#include "access/CdObjMat.h"
#include "access/JsObjGenAt.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdLine2.h"
#include "disp/DispPubVars.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmLbl.h"
#include "om/OmName.h"

using namespace sheet_test;

namespace {

// Sends class messages to symbols made by the fixture and checks the records they leave. Var,
// Placement and Xform each wrap one message, while other messages go through Send; R and Head then
// give the record and the object header, whose modification count tells a real change from an
// ignored one. Many requests that change nothing still answer 0, so the tests look at fields,
// counts and returned codes besides the status. Handlers that a test installs in the class method
// table are taken out again at its end.
class SymbolMsgTest : public SymbolClassTest {
 protected:
  // A positive code writes a variable and its negative reads it. The code goes by address because
  // the handler may set it to 0, so the value left after the send is kept in lastCode. The type
  // behind value must match the code: two doubles for 19, one byte for -183, an int32_t for -152.
  int Var(int idx, int code, void* value) {
    int32_t c = code;
    const int st = Send(idx, kOmMethodVar, &c, value);
    lastCode = c;
    return st;
  }
  JsMat3 Placement(int idx) {
    JsMat3 m{};
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodGetMat);
    msg.arg2 = reinterpret_cast<uintptr_t>(&m);
    // A non-fatal check, since the fatal ones of gtest can only be used in functions that return
    // void.
    EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &msg), 0);
    return m;
  }
  int Xform(int idx, const JsMat3& t) { return Send(idx, kOmMethodXform, &t, nullptr); }
  // Starts from the identity and clears its flag, since the entries no longer match it. Scale(-1,
  // 1) is the mirror that turns x into -x.
  static JsMat3 Scale(double sx, double sy) {
    JsMat3 t = JgIdentMat3;
    t.ident = 0;
    t.m[0][0] = sx;
    t.m[1][1] = sy;
    return t;
  }
  int32_t lastCode = 0;
};

TEST_F(SymbolMsgTest, VariablesReadAndWriteTheirFields) {
  const int s = Image(4, 2, 30, 1, 1);
  // An unchanged count proves that the two ignored writes below did not touch the object.
  const int mods = Head(s)->modCount;
  double v = 0.0;
  EXPECT_EQ(Var(s, 20, &v), 0);  // 0.0: ignored, not touched
  v = 4.0;
  EXPECT_EQ(Var(s, 20, &v), 0);  // the stored value: ignored
  EXPECT_EQ(Head(s)->modCount, mods);
  EXPECT_EQ(R(s)->size108, 4.0f);
  v = 6.0;
  // Code 20 sets size108 and code 21 size112; on an image the two are independent.
  EXPECT_EQ(Var(s, 21, &v), 0);
  EXPECT_EQ(R(s)->size112, 6.0f);
  EXPECT_EQ(R(s)->size108, 4.0f);
  v = 0.0;
  EXPECT_EQ(Var(s, 22, &v), 0);  // the angle takes 0
  EXPECT_EQ(R(s)->angle, 0.0f);
  double p[2] = {7, 8};
  EXPECT_EQ(Var(s, 19, p), 0);
  EXPECT_EQ(R(s)->p1[1], 8.0);
  double back[2] = {};
  EXPECT_EQ(Var(s, -19, back), 0);
  EXPECT_EQ(back[0], 7.0);
  // v still holds the 0.0 written as the angle, so the 6.0 must come from the record.
  EXPECT_EQ(Var(s, -21, &v), 0);
  EXPECT_EQ(v, 6.0);
  uint8_t kind = 0;
  EXPECT_EQ(Var(s, -183, &kind), 0);
  EXPECT_EQ(kind, kCdSymImage);
  int32_t assoc = 0;
  EXPECT_EQ(Var(s, -152, &assoc), 0);
  EXPECT_EQ(assoc, 0);
  // The first two codes can be read but not written, and 99 is unknown either way. The status is 0
  // all the same; the code set to 0 is what shows that nobody answered.
  for (int code : {152, 183, 99, -99}) {
    EXPECT_EQ(Var(s, code, &assoc), 0) << code;
    EXPECT_EQ(lastCode, 0) << code;
  }
  // A table circle keeps its radius in both fields.
  const int c = Circle(2, 0, 0);
  v = 5.0;
  EXPECT_EQ(Var(c, 21, &v), 0);
  EXPECT_EQ(R(c)->size108, 5.0f);
  EXPECT_EQ(R(c)->size112, 5.0f);
}

TEST_F(SymbolMsgTest, ThePlacementOfABlockIsItsScaleTurnAndPosition) {
  const int s = Block(2, 3, 0, 1, 2);
  const JsMat3 m = Placement(s);
  // The scales 2 and 3 stand on the diagonal and the position (1, 2) in the fourth column.
  const double rows[3][4] = {{2, 0, 0, 1}, {0, 3, 0, 2}, {0, 0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(m.m[i][j], rows[i][j]) << i << j;
  EXPECT_EQ(m.ident, 0);
  struct Case {
    float xs, ys, angle;
    double x;
    uint8_t ident;
  };
  // The flag looks at every entry: a turn of 1e-7 degrees is no identity,
  // nor is scale 2 at 60 degrees.
  for (const Case c : {Case{1, 1, 0, 0, 1}, Case{1, 1, 1e-7f, 0, 0}, Case{2, 2, 60, 0, 0}, Case{1, 1, 0, 1e-6, 0}}) {
    // At scale 2 and 60 degrees the diagonal is 2 * cos 60 = 1, just as in the identity; only the
    // entries of about 1.73 beside it give the turn away. A test of the diagonal alone would set
    // the flag wrongly.
    const int b = Block(c.xs, c.ys, c.angle, c.x, 0);
    EXPECT_EQ(Placement(b).ident, c.ident) << c.xs << " " << c.angle << " " << c.x;
  }
  // A surface-finish symbol without a matrix object: the identity.
  EXPECT_EQ(Placement(SurF(0, 0, 5, 0)).ident, 1);
}

TEST_F(SymbolMsgTest, TransformsOfBlocksImagesAndCircles) {
  int line = -1;
  // line receives the index of an entity in the block's group, used below to see whether the
  // block's contents moved.
  const int b = Block(1, 1, 0, 1, 1, &line);
  ASSERT_EQ(Xform(b, Scale(2, 2)), 0);
  EXPECT_EQ(R(b)->size108, 2.0f);
  EXPECT_EQ(R(b)->size112, 2.0f);
  EXPECT_EQ(R(b)->angle, 0.0f);
  EXPECT_EQ(R(b)->p1[0], 2.0);
  EXPECT_EQ(R(b)->p1[1], 2.0);
  // A mirror of a block is refused before its entities move.
  JsObjHandle lh{line, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&lh), 0);
  // The four values are copied out, because the record itself is what a transform would change.
  const std::vector<double> before(static_cast<double*>(lh.obj->record), static_cast<double*>(lh.obj->record) + 4);
  // The refused mirror still answers 0, so only the unchanged symbol and line show that nothing
  // happened. The sizes stay at the 2 of the doubling above.
  ASSERT_EQ(Xform(b, Scale(-1, 1)), 0);
  EXPECT_EQ(R(b)->size112, 2.0f);
  EXPECT_EQ(R(b)->p1[0], 2.0);
  ASSERT_EQ(OmUpdHandle(&lh), 0);
  EXPECT_EQ(std::vector<double>(static_cast<double*>(lh.obj->record), static_cast<double*>(lh.obj->record) + 4),
            before);
  // An image mirrored keeps a negative height and the mirrored x axis.
  const int im = Image(4, 2, 0, 1, 1);
  // The corner (1, 1) goes to (-1, 1) and the x axis now points left, an angle of 180 degrees.
  // That turn alone would also point the y axis down; the height of -2 brings it up again.
  ASSERT_EQ(Xform(im, Scale(-1, 1)), 0);
  EXPECT_EQ(R(im)->size108, 4.0f);
  EXPECT_EQ(R(im)->size112, -2.0f);
  EXPECT_FLOAT_EQ(R(im)->angle, 180.0f);
  EXPECT_EQ(R(im)->p1[0], -1.0);
  EXPECT_EQ(R(im)->p1[1], 1.0);
  EXPECT_EQ(R(im)->p2[0], 5.0);  // the opposite corner stays
  // A table circle doubled.
  const int c = Circle(1.5f, 2, 3);
  ASSERT_EQ(Xform(c, Scale(2, 2)), 0);
  EXPECT_EQ(R(c)->size108, 3.0f);
  EXPECT_EQ(R(c)->size112, 3.0f);
  EXPECT_EQ(R(c)->p1[0], 4.0);
  EXPECT_EQ(R(c)->p1[1], 6.0);
}

TEST_F(SymbolMsgTest, ALeaderSymbolMovesItsAnchorsAndRefusesCountsBeyondItsRecord) {
  const int s = SurF(1, 1, 3, 1);
  JsMat3 t = JgIdentMat3;
  t.ident = 0;
  // The fourth column holds the shift, so the anchors at x = 1 and x = 3 go to 11 and 13.
  t.m[0][3] = 10.0;
  ASSERT_EQ(Xform(s, t), 0);
  EXPECT_EQ(R(s)->p1[0], 11.0);
  EXPECT_EQ(R(s)->p2[0], 13.0);
  // The record has room for two anchors, p1 and p2. A count of 3 must be refused before anything
  // moves: p1 stays at 11 and does not reach 21.
  R(s)->anchorCount = 3;
  EXPECT_EQ(Xform(s, t), 1);
  EXPECT_EQ(R(s)->p1[0], 11.0);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

// A class method is a plain function without a context of its own, so the calls are counted in a
// global that the test resets before the send.
int gReached = 0;
int CountMsg(JsObjHandle*, JsObjMsg*) {
  ++gReached;
  return 0;
}
constexpr int kProbe = 127;  // a method no class answers

TEST_F(SymbolMsgTest, TheNetworkPassSkipsATableCirclesTable) {
  const int table = AddRaw(kCdClsDrawTable, "\0\0\0\0", 4);
  // The table's class gets the probe too; if the pass went on into the table, the count would be 3
  // instead of 2.
  OmMethodSet(kCdClsDrawTable, kProbe, CountMsg);
  OmMethodSet(kCdClsNullDisp, kProbe, CountMsg);
  const int c = Circle(1, 0, 0, table);
  gReached = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kProbe);
  ASSERT_EQ(OmNetMsgIdx(c, &m), 0);
  EXPECT_EQ(gReached, 2);  // the two placeholders, not the table
  OmMethodSet(kCdClsDrawTable, kProbe, static_cast<JfOmMethodFn>(nullptr));
  OmMethodSet(kCdClsNullDisp, kProbe, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(SymbolMsgTest, NamesOfBlockAndManufacturingSymbols) {
  char block[] = "Bolt";
  JsCdSym d{};
  d.kind = kCdSymBlock;
  d.u.block = JsCdSymBlock{Group(-1), block, 1, 1, 0, {0, 0}};
  EXPECT_EQ(NameOf(Make(d)), "Bolt");
  const int s = SurF(0, 0, 1, 0);
  // Without a parent this symbol has no name. Under a manufacturing entity the name is made of a
  // message text, "_#" and the symbol's index, so symbol 12 ends in "_#12".
  EXPECT_EQ(NameOf(s), "");
  R(s)->parent = AddRaw(kCdClsPMIEnt, "\0\0\0\0", 4);
  EXPECT_EQ(NameOf(s), std::string(JkMsg(JkDbMsgID(), 2435)) + "_#" + std::to_string(s));
}

TEST_F(SymbolMsgTest, TheMatrixObjectIsReplacedOnlyByAnotherIndex) {
  const int s = SurF(0, 0, 1, 0);
  JsMat3 m = Scale(2, 2);
  JsObjHandle made{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&m, 0, &made), 0);
  int32_t idx = made.idx;
  ASSERT_EQ(Send(s, kOmMethodSetMatIdx, &idx, nullptr), 0);
  EXPECT_EQ(R(s)->matObj, made.idx);
  const int mods = Head(s)->modCount;
  // Setting the index already held has to be a no-op: replacing deletes the old matrix object,
  // which here would be the very one being set.
  ASSERT_EQ(Send(s, kOmMethodSetMatIdx, &idx, nullptr), 0);  // the same: nothing
  EXPECT_EQ(Head(s)->modCount, mods);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), made.idx), kCdMatClass);
  EXPECT_EQ(Placement(s).m[0][0], 2.0);
  int32_t none = -1;
  ASSERT_EQ(Send(s, kOmMethodSetMatIdx, &none, nullptr), 0);
  EXPECT_EQ(R(s)->matObj, -1);
  // The symbol deletes the matrix object it lets go, so an index to it kept elsewhere is dead
  // afterwards.
  EXPECT_EQ(Head(made.idx), nullptr);  // the old one deleted
}

TEST_F(SymbolMsgTest, GenericAttributesAndTheDisplayData) {
  const int s = Circle(1, 0, 0);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(s, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.wire.color, 5);
  EXPECT_EQ(g.validWire + g.validLayer + g.validLayer2, 3);
  g.dir = kJsObjGenAtWrite;
  g.wire.color = 9;
  g.layer2 = 4;
  // The flags from the read still stand for the wire data and the second layer, so colour 9 and
  // layer 4 are taken over; the first layer is left out of the write.
  g.validLayer = 0;
  ASSERT_EQ(Send(s, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(R(s)->wire.color, 9);
  EXPECT_EQ(R(s)->attr3, 4);
  // The index starts at -5, a value distinct from the -1 that stands for no object, so an answer
  // of -1 must have been written by the handler.
  JsObjHandle cop{-5, nullptr, 0};
  ASSERT_EQ(Send(s, kOmMethodCop, nullptr, &cop), 0);
  EXPECT_EQ(cop.idx, R(s)->dispObj);
  JsObjHandle par{-5, nullptr, 0};
  ASSERT_EQ(Send(s, kOmMethodParent, nullptr, &par), 0);
  EXPECT_EQ(par.idx, -1);
  JsObjHandle newPar{12, nullptr, 0};
  ASSERT_EQ(Send(s, kOmMethodSetParent, &newPar, nullptr), 0);
  EXPECT_EQ(R(s)->parent, 12);
}

TEST_F(SymbolMsgTest, TheDumpNamesTheSymbolsFields) {
  const int s = Image(4, 2, 30, 1, 1, "dump.png");
  const std::string text = DumpOf(doc, s);
  // The expected words are fetched by message number, so the test does not depend on their
  // wording.
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 380)), std::string::npos);
  EXPECT_NE(text.find("dump.png"), std::string::npos);
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 2140)), std::string::npos);
  R(s)->state = 1;
  EXPECT_NE(DumpOf(doc, s).find(JkMsg(JkDbMsgID(), 2238)), std::string::npos);
}

}  // namespace

namespace {

std::vector<int> gAdded;
// arg1 carries the address of the added object's handle. Its index is noted because the test has
// no other way to learn which object the copy became.
int AddToBox(JsObjHandle*, JsObjMsg* msg) {
  gAdded.push_back(reinterpret_cast<JsObjHandle*>(msg->arg1)->idx);
  return 0;
}
constexpr int kBoxClass = 230;  // a container of the test

TEST_F(SymbolMsgTest, ASurfaceFinishUnderAManufacturingEntityIsCopiedFlatIntoAnotherBin) {
  const int ent = AddRaw(kCdClsPMIEnt, "\0\0\0\0", 4);
  const int s = SurF(1, 1, 3, 1);
  // The blanking, scale and flag set here differ from what the flat copy must hold, so a field
  // copied over blindly would be noticed.
  R(s)->parent = ent;
  R(s)->wire.last = 200;
  R(s)->scale = 3.0f;
  R(s)->flags = kCdSymbolFlagKind;
  JsObjHandle sh{s, nullptr, 0};
  // The list of label words ends with a 0.
  const int words[] = {41, 42, 0};
  ASSERT_EQ(OmLblSet(&sh, words), 0);
  JsObjBin* src = Bin();
  const int srcSlot = doc->activeSlot;
  ASSERT_EQ(OmBinSetTarget("Flat", 2, 0), 0);
  JsObjBin* dest = doc->activeBin;
  ASSERT_NE(dest, src);
  OmMethodSet(kBoxClass, kOmMethodAddTo, AddToBox);
  // The box is made while "Flat" is active; the source bin is made active again before the
  // request, since the symbol is looked up there.
  const int box = AddRaw(kBoxClass, "\0\0\0\0", 4);
  ASSERT_EQ(OmBinSetActive(srcSlot), 0);
  gAdded.clear();
  JsCdSymPmiCopyReq req{};
  std::strcpy(req.bin, "Flat");
  req.keepRefs = 1;
  req.list = box;
  const int st82 = Send(s, kCdSymbolMethodPmiCopy, &req, nullptr);
  ASSERT_EQ(st82, 0);
  // The copy goes into another bin, but the handler must leave the active bin as it found it.
  EXPECT_EQ(doc->activeBin, src);
  ASSERT_EQ(gAdded.size(), 1u);
  JsObjHandle copy{gAdded[0], nullptr, 0};
  // The copy's index counts in the destination bin. With the source bin active, the lookup has to
  // name the bin.
  ASSERT_EQ(OmUpdHandle_Bin(dest, &copy), 0);
  const auto* c = static_cast<const JsCdSymbolRec*>(copy.obj->record);
  EXPECT_EQ(c->assoc, ent);
  EXPECT_EQ(c->wire.last, 0);
  EXPECT_EQ(c->scale, 1.0f);
  EXPECT_EQ(c->flags & (kCdSymbolFlagKind | kCdSymbolFlagCommon), kCdSymbolFlagCommon);
  EXPECT_EQ(c->matObj, -1);
  EXPECT_EQ(c->p1[0], 1.0);      // the identity view leaves the anchors
  EXPECT_EQ(R(s)->scale, 3.0f);  // the source is untouched
  // Objects are counted in the active bin, hence the switch to slot 2 and back.
  ASSERT_EQ(OmBinSetActive(2), 0);
  EXPECT_EQ(CountOfClass(kCdClsIdSub), 1);  // the label words kept in an id object
  ASSERT_EQ(OmBinSetActive(srcSlot), 0);
  // Another kind or parent: nothing copied.
  R(s)->parent = -1;
  // A symbol without such a parent is passed over with status 0, and the box still has its one
  // entry.
  ASSERT_EQ(Send(s, kCdSymbolMethodPmiCopy, &req, nullptr), 0);
  EXPECT_EQ(gAdded.size(), 1u);
  OmMethodSet(kBoxClass, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace

namespace {

// A member of a block symbol the target refuses goes back into the
// symbol's group: without a target nothing is handed over and nothing
// is lost.
TEST_F(SymbolMsgTest, AMemberTheTargetRefusesStaysInTheBlock) {
  int line = -1;
  const int b = Block(1, 1, 0, 0, 0, &line);
  JgTargObj = nullptr;
  JsOmList list{};
  EXPECT_EQ(Send(b, kOmMethodReleaseGrp, nullptr, &list), 1);
  EXPECT_EQ(list.count, 0);
  int n = 0;
  int* members = nullptr;
  // The list is allocated for the caller, so it is copied into a vector and freed before the
  // checks.
  ASSERT_EQ(OmDocGrpList(doc, Bin(), R(b)->members, &n, &members), 0);
  const std::vector<int> got(members, members + n);
  JkMemFree(&members);
  EXPECT_NE(std::find(got.begin(), got.end(), line), got.end());
}

}  // namespace
