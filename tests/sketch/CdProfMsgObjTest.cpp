// The 2D sketch's object messages: the link string's name update, the
// suppression state, collection, remap, key point, dump, box, pick, the
// temporary net, unlink, parent limits and attributes, the matrix, the
// text and state variables, derived sketches and the grid spacing.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "ProfMsgFixture.h"
#include "OmTestAdd.h"
#include "access/CdObjVar.h"
#include "entity/PointFixture.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf.h"
#include "curve/CdLine2.h"
#include "sketch/CdProfMsg.h"
#include "entity/CdTmat.h"
#include "feature/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "core/JkList.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkTime.h"
#include "dimeval/DimenInit.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "gl/GlRec.h"
#include "display/CdDispState.h"
#include "feature/CdDmat.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomTol.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "pick/CdPickRec.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

namespace {

// Name update of the link string: the string object's handler of method 16
// says it changed the context by raising its first word.
int gLinkChanges = 0;
// Raises the word behind arg1 only while the test's switch is on, so one handler serves both the
// changed and the unchanged cases. A message without a context word is let through untouched.
int LinkNameUpd(JsObjHandle*, JsObjMsg* msg) {
  if (gLinkChanges && msg->arg1) ++*reinterpret_cast<int32_t*>(msg->arg1);
  return 0;
}

TEST_F(ProfMsg, TheNameUpdateResetsTheLinksSixthFieldWholly) {
  const std::string tail(3000, 'x');
  struct Case {
    std::string text;  // the link string's text
    int changes;       // the string's handler changes the context
    std::string want;  // afterwards
  };
  // The sixth field becomes 0 only if the string's handler raised the context and a comma follows
  // the field. So "a,b,c,d,e,7" stays, as does a text of five fields. "77" shrinks to "0", which
  // moves the 3000 characters behind it one place forward without losing any.
  const Case cases[] = {
      {"a,b,c,d,e,7,g", 1, "a,b,c,d,e,0,g"}, {"a,b,c,d,e,77," + tail, 1, "a,b,c,d,e,0," + tail},
      {"a,b,c,d,e", 1, "a,b,c,d,e"},         {"a,b,c,d,e,7", 1, "a,b,c,d,e,7"},
      {"a,b,c,d,e,7,g", 0, "a,b,c,d,e,7,g"},
  };
  for (const Case& c : cases) {
    const int idx = Make();
    int link = -1;
    ASSERT_EQ(OmDocStringCreate(doc, bin, c.text.c_str(), 0, &link), 0);
    JsObjHandle lh{link, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&lh), 0);
    // The handler is set for the string's whole class, not for this one object. It is therefore
    // taken out again at the end of each round, or other strings would answer with it too.
    ASSERT_EQ(OmMethodSet(lh.obj->classId, kOmMethodUpdName, LinkNameUpd), 0);
    S(idx)->linkStr = link;
    gLinkChanges = c.changes;
    int32_t ctx = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodUpdName);
    m.flag = 1;
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    OmDocObjMsgIdx(doc, bin, idx, &m);
    char* text = nullptr;
    ASSERT_EQ(OmBinStringInqStringPtr(bin, link, &text), 0);
    EXPECT_EQ(std::string(text), c.want) << c.text.substr(0, 20);
    OmMethodSet(lh.obj->classId, kOmMethodUpdName, static_cast<JfOmMethodFn>(nullptr));
  }
}

TEST_F(ProfMsg, TheSuppressionStateFollowsThePerConfigurationFlag) {
  const int idx = Make();
  // The leading 1 writes and a leading 0 reads. The third value is the per-configuration flag,
  // kept in bit 0x02 of the state: 0 leaves the bit clear here, 1 sets it below.
  JsCfgSuppState b{1, -1, 0, 1, 0};
  EXPECT_EQ(Msg(idx, kOmMethodSuppState, &b), 0);
  EXPECT_EQ(S(idx)->state & 0x02, 0);
  b = JsCfgSuppState{1, -1, 1, 1, 0};
  EXPECT_EQ(Msg(idx, kOmMethodSuppState, &b), 0);
  EXPECT_EQ(S(idx)->state & 0x02, 0x02);
  EXPECT_EQ(S(idx)->suppressed, 1);
  // The nines are presets that no correct answer contains, so the ones read back must have been
  // written by the handler.
  JsCfgSuppState r{0, -1, 9, 9, 9};
  EXPECT_EQ(Msg(idx, kOmMethodSuppState, &r), 0);
  EXPECT_EQ(r.s1, 1);
  EXPECT_EQ(r.s2, 1);
  int32_t counter = 0;
  // The counter goes up only when the sketch really was suppressed: the first message clears the
  // state and counts 1, the second finds nothing to do and leaves the counter at 1.
  EXPECT_EQ(Msg(idx, kOmMethodUnblank, &counter), 0);
  EXPECT_EQ(S(idx)->suppressed, 0);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(Msg(idx, kOmMethodUnblank, &counter), 0);
  EXPECT_EQ(counter, 1);
  JsCfgRequest q{5, 0, nullptr, nullptr, nullptr};
  EXPECT_EQ(Msg(idx, kOmMethodCfgRequest, &q), 0);
  EXPECT_EQ(S(idx)->state & 0x02, 0);
}

TEST_F(ProfMsg, ACollectedSketchJoinsTheRequestsList) {
  const int idx = Make();
  S(idx)->suppressed = 2;
  JsListObj* list = nullptr;
  // The elements have the size of an int32_t because the sketch adds its own index to the list.
  // The list belongs to the sender, who deletes it at the end.
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(int32_t)), 4, 4, 0, &list), 0);
  JsCfgRequest q{2, 3, nullptr, list, nullptr};
  EXPECT_EQ(Msg(idx, kOmMethodCfgRequest, &q), 0);
  ASSERT_EQ(list->count, 1);
  int32_t got = 0;
  EXPECT_EQ(JkListGet(list, 0, &got), 0);
  EXPECT_EQ(got, idx);
  JkListDel(&list);
}

TEST_F(ProfMsg, RemapRewritesTheStoredIndices) {
  const int idx = Make();
  const int child = Obj();
  S(idx)->parent = child;
  S(idx)->geomGrp = child;
  // Nothing has been renumbered, so a live child must come out with the index it went in with, in
  // the parent field as well as in the group field.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodRemap);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(S(idx)->parent, child);
  EXPECT_EQ(S(idx)->geomGrp, child);
}

TEST_F(ProfMsg, TheKeyPointIsTheNthGeometryMembers) {
  const int idx = Make();
  int32_t g = -1;
  const int line = Line(1, 2, 3, 4);
  Add(idx, line, &g, false);
  S(idx)->geomGrp = g;
  struct Case {
    int n, after;  // the point number before and after
  };
  // The sketch has one member, so number 0 finds the line's start at (1, 2). Number 1 lies past
  // the end and -3 before the beginning; both come back as -1 with the point set to zero.
  for (const Case& c : {Case{0, 0}, Case{1, -1}, Case{-3, -1}}) {
    int n = c.n;
    double p[3] = {9, 9, 9};
    // The message returns 0 whether or not a point was found, so a sender has to look at the
    // number it gets back.
    EXPECT_EQ(Msg(idx, kOmMethodCritPnt, &n, p), 0);
    EXPECT_EQ(n, c.after) << c.n;
    if (c.after == 0) {
      EXPECT_EQ(p[0], 1.0);
      EXPECT_EQ(p[1], 2.0);
    } else {
      EXPECT_EQ(p[0], 0.0);
    }
  }
}

TEST_F(ProfMsg, TheDumpShowsTheFields) {
  const int idx = Make();
  S(idx)->parent = 7;
  S(idx)->geomGrp = 9;
  S(idx)->tMod = 0;
  // 86400 seconds are one day, so this time prints as the day after the zero time of tMod. Two
  // different values show that the two lines are not swapped.
  S(idx)->tRegen = 86400;
  S(idx)->modCnt = 3;
  const std::string out = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, m), 0); });
  const std::vector<std::string> lines = DumpLines(out);
  // The labels come from the message file (empty while it is not loaded).
  const auto label = [](int n) { return std::string(JkMsg(JkDbMsgID(), n)); };
  // The checks below pick lines by position, so a field added to the dump or taken out changes
  // this count and may shift the indices used after it.
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[0], label(157) + " (" + std::to_string(idx) + ")");
  EXPECT_EQ(lines[1], label(68) + " = SK1");
  EXPECT_EQ(lines[5], label(192) + " : 1970-01-01 00:00:00");
  EXPECT_EQ(lines[6], label(202) + " : 1970-01-02 00:00:00");
  EXPECT_EQ(lines[7], label(1711) + " : 3");
  EXPECT_EQ(lines[8], label(193) + " = 7");   // parent
  EXPECT_EQ(lines[13], label(162) + " = 9");  // geometry
}

TEST_F(ProfMsg, ADumpShowsATextThatFillsItsFieldWithoutReadingPastIt) {
  // A record loaded from a damaged file may fill its text field to the last
  // byte with no NUL after it: the dump shows the 96 bytes and stops there,
  // before the dimension group that follows the field.
  const int idx = Make();
  std::memset(S(idx)->text, 't', sizeof S(idx)->text);
  // These four bytes are the letter A in ASCII. Reading past the text field would append them to
  // the line of t's, and the comparison below would fail.
  S(idx)->dimGrp2 = 0x41414141;
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, idx, bin));
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[2], std::string(JkMsg(JkDbMsgID(), 1236)) + " : " + std::string(sizeof S(idx)->text, 't'));
}

TEST_F(ProfMsg, TheBoxOfModeOneIsPlacedByTheSketch) {
  const int idx = Make();
  int32_t g = -1;
  const int line = Line(1, 2, 3, 5);
  Add(idx, line, &g, true);
  S(idx)->geomGrp = g;
  // The placement moves the sketch by 10 along x. Mode 0 gives the box in the sketch's own
  // coordinates, x from 1 to 3; mode 1 gives it placed, 11 to 13, while y stays at 2 to 5.
  Place(idx, 0, 10.0);
  struct Case {
    int mode;        // argument 2
    double want[4];  // x min, x max, y min, y max afterwards
  };
  for (const Case& c : {Case{0, {1, 3, 2, 5}}, Case{1, {11, 13, 2, 5}}}) {
    double box[6];
    JkBndBoxInit(3, box);
    int mode = c.mode;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodBox);
    msg.arg1 = reinterpret_cast<uintptr_t>(box);
    msg.arg2 = reinterpret_cast<uintptr_t>(&mode);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &msg), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(box[k], c.want[k]) << c.mode << " " << k;
  }
  // A hidden sketch adds nothing unless the filter asks for every object.
  S(idx)->at.last = 255;
  double box[6];
  JkBndBoxInit(3, box);
  // The starting value of an empty box is remembered rather than written as a number, so the check
  // for "nothing added" does not depend on how JkBndBoxInit marks an empty box.
  const double empty0 = box[0];
  int filter = 1;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodBox);
  msg.arg1 = reinterpret_cast<uintptr_t>(box);
  msg.arg5 = reinterpret_cast<uintptr_t>(&filter);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &msg), 0);
  EXPECT_EQ(box[0], empty0);
}

// The pick pass: a member class that answers a hit, and the callback.
int gPickCalls = 0;
int gPickedIdx = -1;
int HitAll(JsObjHandle*, JsObjMsg*) { return 99999; }
int PickCb(JsObjHandle* h, void*) {
  ++gPickCalls;
  gPickedIdx = h->idx;
  return 0;
}

TEST_F(ProfMsg, APickedMemberIsHandedOnWithTheSketch) {
  constexpr int kMemberCls = 58;
  // This replaces the pick handler of the line's class for the whole process, so that any member
  // counts as hit whatever its position. CdLine2ClassSetup at the end of the test sets the class
  // up again.
  ASSERT_EQ(OmMethodSet(kMemberCls, kOmMethodPick, HitAll), 0);
  const int idx = Make();
  int32_t g = -1;
  const int line = Line(0, 0, 1, 1);
  Add(idx, line, &g, false);
  S(idx)->geomGrp = g;
  // The tables are indexed by class id and start with zeros, so a class is left out of the pass
  // until its entry is set.
  std::vector<uint8_t> trav(400, 0), pickable(400, 0);
  uint8_t* tables[3] = {nullptr, trav.data(), pickable.data()};
  struct Case {
    bool admitSketch;  // the pass goes into sketches
    uint8_t suppressed;
    int calls;  // callbacks made
  };
  // The callback is reached only if sketches are admitted and this one is not suppressed; either
  // condition alone stops the pass before the member.
  for (const Case& c : {Case{true, 0, 1}, Case{false, 0, 0}, Case{true, 1, 0}}) {
    trav[kCdProfClass] = c.admitSketch ? 1 : 0;
    trav[69] = 1;
    S(idx)->suppressed = c.suppressed;
    JsPickRec rec{};
    rec.classTables = tables;
    rec.test = PickCb;
    rec.ftrDepth = -1;
    gPickCalls = 0;
    gPickedIdx = -1;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodPick);
    msg.arg1 = reinterpret_cast<uintptr_t>(&rec);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &msg), 0);
    EXPECT_EQ(gPickCalls, c.calls) << c.admitSketch << int(c.suppressed);
    // The callback receives the sketch's handle and not the line's. The preset -1 shows that it
    // was not called at all in the other two cases.
    EXPECT_EQ(gPickedIdx, c.calls ? idx : -1);
    EXPECT_EQ(rec.path.count, 0);  // the sketch's level is taken off again
  }
  CdLine2ClassSetup();
}

TEST_F(ProfMsg, TheTemporaryNetIsZeroedAndDeleted) {
  const int idx = Make();
  const int net = Obj();
  S(idx)->tmpNet = net;
  EXPECT_EQ(Msg(idx, kOmMethodDelTemp), 0);
  EXPECT_EQ(S(idx)->tmpNet, -1);
  EXPECT_EQ(Head(net), nullptr);
  // While undo replays, the net stays.
  const int kept = Obj();
  S(idx)->tmpNet = kept;
  // The switch is global, so it is on for this one message only and off again before the checks.
  JgCdUndoIsActive = 1;
  EXPECT_EQ(Msg(idx, kOmMethodDelTemp), 0);
  JgCdUndoIsActive = 0;
  EXPECT_EQ(S(idx)->tmpNet, kept);
  EXPECT_NE(Head(kept), nullptr);
}

TEST_F(ProfMsg, UnlinkClearsTheLockAndDropsTheLinkString) {
  const int idx = Make();
  int link = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "a,b", 0, &link), 0);
  S(idx)->linkStr = link;
  S(idx)->editLock = 1;
  EXPECT_EQ(Msg(idx, kOmMethodUnlink), 0);
  // Unlinking has three effects that belong together: the lock is cleared, the field goes to -1
  // and the string object is deleted, so no index to a deleted string stays behind.
  EXPECT_EQ(S(idx)->editLock, 0);
  EXPECT_EQ(S(idx)->linkStr, -1);
  EXPECT_EQ(Head(link), nullptr);
}

TEST_F(ProfMsg, ParentLimitsAndAttributes) {
  const int idx = Make();
  int32_t par = 12;
  EXPECT_EQ(Msg(idx, kOmMethodSetParent, &par), 0);
  int32_t out[3] = {9, 9, 9};
  // Reading uses the second argument and leaves the first null; setting above used the first. The
  // answer fills three words, the parent and two zeros, so the receiver must provide room for all
  // three.
  EXPECT_EQ(Msg(idx, kOmMethodParent, nullptr, out), 0);
  EXPECT_EQ(out[0], 12);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0);
  const double lim[4] = {-1, 2, -3, 4};
  EXPECT_EQ(Msg(idx, kOmMethodLimits, lim), 0);
  double got[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Msg(idx, kOmMethodLimits, nullptr, got), 0);
  // Four limits are stored but six are handed out: the sketch is flat, so the third pair is filled
  // with zeros instead of keeping the nines.
  const double want[6] = {-1, 2, -3, 4, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], want[k]) << k;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{4, 1, 2, 0};
  // Each value in the block has its own valid flag. A writer sets the flag for what it wants
  // stored; on reading, the sketch raises the flags itself, as the block starts with zeros.
  g.validWire = 1;
  g.layer = 7;
  g.validLayer = 1;
  EXPECT_EQ(Msg(idx, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(S(idx)->layer, 7);
  EXPECT_EQ(S(idx)->at.color, 4);
  JsObjGenAt r{};
  r.dir = kJsObjGenAtRead;
  S(idx)->dispState = 1;
  S(idx)->attrByte = 3;
  EXPECT_EQ(Msg(idx, kOmMethodGenAt, &r), 0);
  EXPECT_EQ(r.wire.color, 4);
  EXPECT_EQ(r.layer, 7);
  EXPECT_EQ(r.layer2, 3);
  EXPECT_EQ(r.attr[0], 1);
  for (uint8_t valid : {r.validWire, r.validLayer, r.validLayer2, r.validAttr[0]}) EXPECT_EQ(valid, 1);
}

TEST_F(ProfMsg, TheMatrixByMode) {
  const int idx = Make();
  const int placement = Place(idx, 1, 5.0);
  struct Case {
    int mode;
    double y;  // the matrix's y offset
  };
  // Only mode 0 gives the placement's offset of 5. Mode 1 and the unknown mode 7 both give 0, and
  // the preset 99 shows that the matrix is written in these cases too.
  for (const Case& c : {Case{0, 5.0}, Case{1, 0.0}, Case{7, 0.0}}) {
    int mode = c.mode;
    JsMat3 out{};
    out.m[1][3] = 99;
    EXPECT_EQ(Msg(idx, kOmMethodPartMatrix, &mode, &out), 0);
    EXPECT_EQ(out.m[1][3], c.y) << c.mode;
  }
  JsMat3 out{};
  EXPECT_EQ(Msg(idx, kOmMethodGetMat, nullptr, &out), 0);
  EXPECT_EQ(out.m[1][3], 5.0);
  int32_t pidx = 0;
  EXPECT_EQ(Msg(idx, kOmMethodGetMatIdx, nullptr, &pidx), 0);
  EXPECT_EQ(pidx, placement);
}

TEST_F(ProfMsg, TheTextAndStateVariables) {
  const int idx = Make();
  int32_t code = 55;
  // The buffer is as long as the record's text field, so a handler that copies the whole field
  // stays inside it.
  char text[96] = "a note";
  EXPECT_EQ(Var(idx, &code, text), 0);
  EXPECT_STREQ(S(idx)->text, "a note");
  code = 228;
  // The flag is stored inverted: writing 0 sets bit 0x04. The negative code reads the same
  // variable and turns it back, so the preset 9 becomes 0.
  uint8_t b = 0;
  EXPECT_EQ(Var(idx, &code, &b), 0);
  EXPECT_EQ(S(idx)->state & 0x04, 0x04);
  code = -228;
  b = 9;
  EXPECT_EQ(Var(idx, &code, &b), 0);
  EXPECT_EQ(b, 0);
  code = 6;
  b = 3;
  EXPECT_EQ(Var(idx, &code, &b), 0);
  EXPECT_EQ(S(idx)->unit, 3);
  code = 11;
  double p[3] = {1, 2, 3};
  EXPECT_EQ(Var(idx, &code, p), 0);
  EXPECT_EQ(S(idx)->refPnt[2], 3.0);
}

TEST_F(ProfMsg, DerivedSketchesAreThoseOfTheSketchFeatures) {
  const int idx = Make();
  FtrClassScope classes;
  const int ftr = TestFtr("F", "");
  JsObjHandle fh{ftr, nullptr, 0};
  const int32_t version = 0;  // made before the derived sketches
  ASSERT_EQ(CdObjVarSet(&fh, kCdFtrVarVersion, &version), 0);
  struct Case {
    uint8_t byte334;  // variable 104
    int feature;      // the owning feature
    const char* tpl;  // its template
    int32_t want;
  };
  // The byte alone is enough, even without a feature. When it is 0 the owner's template decides:
  // FtBoss and FtRib give 1, FtChamfer gives 0. The second row sets FtBoss on a feature the sketch
  // does not name, so it has no effect.
  const Case cases[] = {
      {1, -1, "", 1}, {0, -1, "FtBoss", 0}, {0, ftr, "FtBoss", 1}, {0, ftr, "FtRib", 1}, {0, ftr, "FtChamfer", 0},
  };
  for (const Case& c : cases) {
    S(idx)->var104 = c.byte334;
    S(idx)->ftr = c.feature;
    ASSERT_EQ(CdFtrTplSet(&fh, c.tpl), 0);
    int32_t code = -75;
    int32_t out = 7;
    EXPECT_EQ(Var(idx, &code, &out), 0);
    EXPECT_EQ(code, -75);
    EXPECT_EQ(out, c.want) << c.tpl << " " << c.feature;
  }
}

TEST_F(ProfMsg, TheGridSpacingFollowsForAnActiveSketch) {
  const int idx = Make();
  S(idx)->gridSpc = 5.0;
  S(idx)->active = 1;
  S(idx)->gridStyle = 0;
  JgTolPoint = 0.001;
  int32_t code = 1;
  // The change of 0.0005 is below the tolerance of 0.001 and counts as none, so the old 5.0 stays;
  // 8.0 differs by 3 and is stored.
  double v = 5.0005;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(S(idx)->gridSpc, 5.0);
  v = 8.0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(S(idx)->gridSpc, 8.0);
  // A shown grid of the target is erased at the old spacing and drawn at
  // the new one, the display's redraw word put back.
  Target(idx);
  S(idx)->gridStyle = 1;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  const int32_t phase = dv->drawPhase;
  const int32_t redraw = dv->redraw;
  dv->drawPhase = 2;
  // The record is emptied just before the write, so the two grid entries counted below both come
  // from it: the first at the old 8.0, the last at the new 9.0.
  GlRecClear();
  v = 9.0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(S(idx)->gridSpc, 9.0);
  EXPECT_EQ(dv->redraw, redraw);
  ASSERT_EQ(GlRecCountOf("entry.grid"), 2);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.grid", 0), &e), 0);
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(e.reals[0], 8.0);
  ASSERT_EQ(GlRecGet(GlRecFindLast("entry.grid"), &e), 0);
  EXPECT_EQ(e.reals[0], 9.0);
  // The display variables are shared beyond this test, so the phase changed above is put back by
  // hand; the redraw word is the handler's own task and was checked.
  dv->drawPhase = phase;
}

}  // namespace
