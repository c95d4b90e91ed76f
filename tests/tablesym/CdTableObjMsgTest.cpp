// The table's message handlers: its variables, name, display attributes,
// geometry anchor, transform, the passes to dependents, and the pick's
// rules for hidden kinds and blanked tables.
#include <cstring>
#include <string>
#include <vector>

#include "CopWords.h"
#include "DumpText.h"
#include "TableFixture.h"
#include "annotobj/CdBrkData.h"
#include "curve/CdCop2.h"
#include "access/JsObjGenAt.h"
#include "display/CdDispState.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// Counts the calls of CountMsg, a handler installed with OmMethodSet on class kCdClsNullDisp, the
// class of a fresh table's anchors. A test zeroes it, sends the table a message and reads here how
// many anchors the message reached.
int gAnchorMsgs = 0;
int CountMsg(JsObjHandle*, JsObjMsg*) {
  ++gAnchorMsgs;
  return 0;
}

// Each test starts with one user table without rows, columns or cells, kept in h. Messages go
// through OmDocObjMsg, so the table's registered handlers run rather than functions called
// directly.
class TableMsgTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    h = Make(Bare(kCdTableUser, 0, 0));
  }
  // The two arguments travel as integers holding addresses. Handlers read through them and also
  // write answers back, as the variable reads show, so what they point to must stay alive for the
  // call.
  int Send(uint32_t method, const void* a1, const void* a2, uint8_t flag = 0) {
    JsObjMsg m{};
    m.method = method;
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    m.flag = flag;
    m.end = -1;
    return OmDocObjMsg(doc, Bin(), &h, &m);
  }
  JsObjHandle h{};
};

TEST_F(TableMsgTest, VariablesByIdentifierAndWidth) {
  // The sign of the identifier gives the direction: negative reads the field into the second
  // argument, positive sets it. Here -209 fetches the kind; below, 66 stores 42 in source and -66
  // fetches it again.
  int32_t code = -209;
  uint8_t byte = 9;
  ASSERT_EQ(Send(kOmMethodVar, &code, &byte), 0);
  EXPECT_EQ(byte, kCdTableUser);
  // Setting the orientation detaches the table from its style.
  T(h)->styleId = 7;
  // Identifier 281 takes a single byte, while 66 takes four. The message carries no width, so the
  // caller must pass a variable that fits the identifier.
  code = 281;
  byte = 1;
  ASSERT_EQ(Send(kOmMethodVar, &code, &byte), 0);
  EXPECT_EQ(T(h)->orientation, 1);
  EXPECT_EQ(T(h)->styleId, -1);
  // A four-byte field, read back.
  code = 66;
  int32_t word = 42;
  ASSERT_EQ(Send(kOmMethodVar, &code, &word), 0);
  EXPECT_EQ(T(h)->source, 42);
  code = -66;
  word = 0;
  ASSERT_EQ(Send(kOmMethodVar, &code, &word), 0);
  EXPECT_EQ(word, 42);
  // Format real 2 as its bits.
  code = 313;
  // The handler gets the address of a float and must copy its bits; converting them as an integer
  // would give another number. 2.5 is exact in binary, so plain equality holds.
  const float real = 2.5f;
  ASSERT_EQ(Send(kOmMethodVar, &code, &real), 0);
  EXPECT_EQ(T(h)->real2, 2.5f);
  // Unknown, read-only set, set-only read: the identifier cleared, nothing changed.
  for (int32_t id : {9999, 14, -223, 209}) {
    // The identifier is set anew in every round because the handler clears it. The status stays 0
    // for these requests, so a cleared identifier is the caller's only sign that nothing was done.
    code = id;
    word = 5;
    ASSERT_EQ(Send(kOmMethodVar, &code, &word), 0) << id;
    EXPECT_EQ(code, 0) << id;
  }
  EXPECT_EQ(T(h)->kind, kCdTableUser);
  EXPECT_EQ(T(h)->component, 0);
}

TEST_F(TableMsgTest, TheNameIsCutToItsFieldAndEnded) {
  // 40 characters go into a field of 32 bytes: 31 are kept and byte 31 holds the terminator.
  const std::string longName(40, 'x');
  ASSERT_EQ(Send(kOmMethodName, longName.c_str(), nullptr), 0);
  EXPECT_EQ(std::string(T(h)->name), std::string(31, 'x'));
  EXPECT_EQ(T(h)->name[31], '\0');
  ASSERT_EQ(Send(kOmMethodName, "T9", nullptr), 0);
  EXPECT_EQ(std::string(T(h)->name), "T9");
  // The bytes behind a short name must be zeroed too, or the x's of the longer name would remain
  // in the stored record after "T9".
  for (int i = 2; i < 32; ++i) EXPECT_EQ(T(h)->name[i], '\0');
}

TEST_F(TableMsgTest, DisplayAttributesAndTheAnchor) {
  // One structure serves both directions, chosen by dir. A read fills in the values and marks the
  // layer and attribute 0 as valid.
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.wire.color, T(h)->border.color);
  EXPECT_EQ(g.validLayer, 1);
  EXPECT_EQ(g.validAttr[0], 1);
  EXPECT_EQ(static_cast<int8_t>(g.attr[0]), T(h)->dispState);
  JsObjGenAt s{};
  s.dir = kJsObjGenAtWrite;
  s.validLayer = 1;
  s.layer = 12;
  s.validAttr[0] = 1;
  // The display state is signed but travels in an unsigned byte: -2 goes in as 254 and comes back
  // as -2 through the int8_t field.
  s.attr[0] = static_cast<uint8_t>(-2);
  ASSERT_EQ(Send(kOmMethodGenAt, &s, nullptr), 0);
  EXPECT_EQ(T(h)->layer, 12);
  EXPECT_EQ(T(h)->dispState, -2);
  // The handle starts with a wrong index and a nonzero z, so the checks show that the handler
  // overwrites both and does not leave the caller's values standing.
  JsObjHandle anchor{-5, nullptr, 7};
  ASSERT_EQ(Send(kOmMethodCop, nullptr, &anchor), 0);
  EXPECT_EQ(anchor.idx, T(h)->anchor);
  EXPECT_EQ(anchor.obj, nullptr);
  EXPECT_EQ(anchor.z, 0u);
}

TEST_F(TableMsgTest, TheTransformMovesTheInsertionPointButNotAHiddenKind) {
  // The matrix is the identity with a shift in its fourth column, so the insertion point goes from
  // (10, 20) to (15, 18).
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  m.m[0][3] = 5.0;
  m.m[1][3] = -2.0;
  ASSERT_EQ(Send(kOmMethodXform, &m, nullptr), 0);
  EXPECT_EQ(T(h)->x, 15.0);
  EXPECT_EQ(T(h)->y, 18.0);
  // The message still succeeds for a hidden kind, but x stays at 15 where a second shift would
  // have made it 20.
  T(h)->kind = kCdTableHidden;
  ASSERT_EQ(Send(kOmMethodXform, &m, nullptr), 0);
  EXPECT_EQ(T(h)->x, 15.0);
}

// A broken table and its two pieces: moving the first piece carries the
// table with it, moving a later piece does not, and moving the table moves
// each piece and the table once.
TEST_F(TableMsgTest, TheFirstPieceOfABrokenTableMovesTheTableOnce) {
  JsCdTbl t = Bare(kCdTableUser, 0, 0);
  JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), 2, 5, 0, &t.subTbls);
  // The last two numbers of each descriptor are the piece's position: (1, 2) for the first piece
  // and (3, 4) for the second.
  const JsCdBrkDesc subs[2] = {{0, 0, 0, 1.0, 2.0}, {0, 1, 1, 3.0, 4.0}};
  for (int i = 0; i < 2; ++i) JkListSet(t.subTbls, i, &subs[i]);
  JsObjHandle tbl = Make(t);
  JkListDel(&t.subTbls);
  const std::vector<int> brks = Entries(T(tbl)->brkData);
  ASSERT_EQ(brks.size(), 2u);
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  m.m[0][3] = 5.0;
  m.m[1][3] = -2.0;
  // Send is tied to the fixture's table, so this sends the same shift to an object given by index,
  // be it a piece or the broken table.
  const auto move = [&](int idx) {
    JsObjMsg msg{};
    msg.method = kOmMethodXform;
    msg.arg1 = reinterpret_cast<uintptr_t>(&m);
    msg.end = -1;
    JsObjHandle o{idx, nullptr, 0};
    return OmDocObjMsg(doc, Bin(), &o, &msg);
  };
  // The three moves build on each other, so their order matters. This one takes the second piece
  // from x 3 to 8 and leaves the table at (10, 20).
  ASSERT_EQ(move(brks[1]), 0);  // a later piece moves alone
  EXPECT_EQ(Rec<JsCdBrkData>(brks[1])->x, 8.0);
  EXPECT_EQ(T(tbl)->x, 10.0);
  EXPECT_EQ(T(tbl)->y, 20.0);
  ASSERT_EQ(move(brks[0]), 0);  // the first piece takes the table along
  EXPECT_EQ(Rec<JsCdBrkData>(brks[0])->x, 6.0);
  EXPECT_EQ(Rec<JsCdBrkData>(brks[0])->y, 0.0);
  EXPECT_EQ(T(tbl)->x, 15.0);
  EXPECT_EQ(T(tbl)->y, 18.0);
  // The table carries its pieces and the first piece carries the table, so a handler without a
  // guard would shift something twice. One shift takes the table's x from 15 to 20. The second
  // piece ends at 13 only if the first piece's move left it at 8.
  ASSERT_EQ(move(tbl.idx), 0);  // the table: everything once
  EXPECT_EQ(T(tbl)->x, 20.0);
  EXPECT_EQ(T(tbl)->y, 16.0);
  EXPECT_EQ(Rec<JsCdBrkData>(brks[0])->x, 11.0);
  EXPECT_EQ(Rec<JsCdBrkData>(brks[1])->x, 13.0);
}

TEST_F(TableMsgTest, ThePickPassesOverHiddenKindsAndBlankedTables) {
  // Putting the counter in place of the anchors' pick handler shows whether the table passed the
  // pick on.
  OmMethodSet(kCdClsNullDisp, kOmMethodPick, CountMsg);
  JsPickRec rec{};
  const int savedEref = JgCdErefDisp, savedBlanked = JgPickBlanked;
  struct Case {
    int kind, state, eref, blanked, reached;
  };
  // The columns follow Case. State -2 is passed over once JgCdErefDisp is on. State -1 is reached
  // only with JgPickBlanked on and JgCdErefDisp off: the last row has both on and is not reached.
  const Case cases[] = {
      {kCdTableHidden, 0, 0, 0, 0}, {kCdTableUser, 0, 0, 0, 1},  {kCdTableUser, -2, 0, 0, 1},
      {kCdTableUser, -2, 1, 0, 0},  {kCdTableUser, -1, 0, 0, 0}, {kCdTableUser, -1, 0, 1, 1},
      {kCdTableUser, -1, 1, 1, 0},
  };
  for (const Case& k : cases) {
    T(h)->kind = static_cast<uint8_t>(k.kind);
    T(h)->dispState = static_cast<int8_t>(k.state);
    JgCdErefDisp = k.eref;
    JgPickBlanked = k.blanked;
    gAnchorMsgs = 0;
    EXPECT_EQ(Send(kOmMethodPick, &rec, nullptr), 0);
    EXPECT_EQ(gAnchorMsgs, k.reached) << k.kind << " " << k.state << " " << k.eref << " " << k.blanked;
    EXPECT_EQ(rec.path.count, 0);  // the path entry popped
  }
  // The switches and the class's handler are global and would carry over into other tests. The
  // loop uses EXPECT and not ASSERT, so a failed case still gets to this clean-up.
  JgCdErefDisp = savedEref;
  JgPickBlanked = savedBlanked;
  OmMethodSet(kCdClsNullDisp, kOmMethodPick, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(TableMsgTest, ARefusedTouchFailsAndChangesNothing) {
  Head(h.idx)->flags |= 0x10;  // inactive: the touch is refused
  int32_t code = 66, word = 42;
  EXPECT_EQ(Send(kOmMethodVar, &code, &word), 1);
  // The new table has source -1, so a handler that wrote before asking for the touch would show 42
  // here.
  EXPECT_EQ(T(h)->source, -1);
  EXPECT_EQ(Send(kOmMethodName, "T9", nullptr), 1);
  EXPECT_EQ(std::string(T(h)->name), "T1");
  JsObjGenAt s{};
  s.dir = kJsObjGenAtWrite;
  s.validLayer = 1;
  s.layer = 12;
  EXPECT_EQ(Send(kOmMethodGenAt, &s, nullptr), 1);
  EXPECT_NE(T(h)->layer, 12);
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  m.m[0][3] = 5.0;
  EXPECT_EQ(Send(kOmMethodXform, &m, nullptr), 1);
  EXPECT_EQ(T(h)->x, 10.0);
  EXPECT_EQ(Send(kOmMethodRemap, nullptr, nullptr), 1);
}

TEST_F(TableMsgTest, TheDumpNamesTheTableAndItsFields) {
  const std::string text = DumpOf(doc, h.idx);
  ASSERT_FALSE(text.empty());
  std::vector<std::string> lines;
  // Cuts the text at line ends. A last line without one is kept, and a closing line end adds no
  // empty entry.
  for (size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    if (next == std::string::npos) next = text.size();
    lines.push_back(text.substr(at, next - at));
  }
  // Labels come from the message file, which the tests do not load.
  ASSERT_EQ(lines.size(), 26u);
  // The checks go by line position, so a field added to the dump or moved in it shifts these
  // indexes and the count of 26.
  EXPECT_EQ(lines[1], " = T1");                              // the name
  EXPECT_EQ(lines[9], " :          1.5 ()");                 // horizontal margin
  EXPECT_EQ(lines[10], " :          0.5 ()");                // vertical margin
  EXPECT_EQ(lines[12], " :           10,           20 ()");  // the insertion point
  EXPECT_EQ(lines[17], lines[12]);                           // and again after the references
  EXPECT_EQ(lines[18], " : A");                              // the label prefix
  EXPECT_EQ(lines[14], " = " + std::to_string(T(h)->anchor));
}

TEST_F(TableMsgTest, TheDependentsGetThePassedMessage) {
  OmMethodSet(kCdClsNullDisp, kOmMethodNetMsg, CountMsg);
  gAnchorMsgs = 0;
  ASSERT_EQ(Send(kOmMethodNetMsg, nullptr, nullptr), 0);
  // Both anchors must exist for the count of 2 to mean that each got the message once.
  ASSERT_GT(T(h)->anchor, 0);
  ASSERT_GT(T(h)->hilite, 0);
  EXPECT_EQ(gAnchorMsgs, 2);  // the geometry and highlight anchors
  OmMethodSet(kCdClsNullDisp, kOmMethodNetMsg, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace

namespace {

// Drawing needs a sheet as its target and the class that the anchor turns into, so both are set up
// before any table is drawn.
class TableDrawTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    SheetTarget();
    CdCop2ClassSetup();
  }
  int Draw(JsObjHandle* t) {
    JsObjMsg m{};
    m.method = kOmMethodDisp;
    m.depth = 250;
    m.end = -1;
    return OmDocObjMsg(doc, Bin(), t, &m);
  }
};

TEST_F(TableDrawTest, TheAnchorTakesTheStreamOnceAndAHiddenKindDrawsNothing) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableUser, 2, 2);
  t.cells = MeasuredCells(2, 2, &texts);
  JsObjHandle h = Make(t);
  // Drawing keeps the anchor's index and changes the object's class, so the class at this index
  // tells whether anything was drawn.
  const int anchor = T(h)->anchor;
  ASSERT_EQ(OmBinObjClassIdx(Bin(), anchor), kCdClsNullDisp);
  T(h)->kind = kCdTableHidden;
  ASSERT_EQ(Draw(&h), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), anchor), kCdClsNullDisp);
  T(h)->kind = kCdTableUser;
  T(h)->dispState = -1;  // not placed yet: not drawn
  // Cleared by hand so that the 1 found after the last draw must come from the drawing itself.
  T(h)->inserted = 0;
  ASSERT_EQ(Draw(&h), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), anchor), kCdClsNullDisp);
  T(h)->dispState = 0;
  ASSERT_EQ(Draw(&h), 0);
  EXPECT_EQ(T(h)->inserted, 1);
  ASSERT_EQ(OmBinObjClassIdx(Bin(), anchor), kCdCop2Class);
  const JsOmObj* o = Head(anchor);
  // The stored size is in bytes and the stream consists of four-byte floats, hence the division by
  // 4.
  const CopRecs recs = CopRecords(static_cast<const float*>(o->record), o->size / 4);
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(CopOnly(recs, 14).size(), 1u);  // the layer, once
}

}  // namespace
