// The datum class: stored sizes by revision, the upgrade of older records,
// variables, the identifier, the transform, the blank state with undo and
// the suppression expression.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DtmFixture.h"
#include "DumpText.h"
#include "access/JsObjGenAt.h"
#include "core/JsGeom.h"
#include "feature/CdCfgKeyItem.h"
#include "om/OmInh.h"
#include "om/OmUndo.h"

namespace {

// Drives the datum class through its messages and variables and checks the fields it leaves
// behind. Old layouts are written byte by byte, stored with AddRaw under their revision number and
// put through CdDtmRevise; the other cases start from a new datum. Send passes a method with two
// arguments, whose meaning depends on the method, and Var passes a numbered variable, negative to
// read and positive to write. The undo case needs recording switched on before its first message.
TEST_F(DtmTest, StoredSizeFollowsTheRevision) {
  const int d = Make();
  const int sizes[] = {152, 256, 264, 288, 304, 320, 320, 336, 336};
  for (int rev = 0; rev <= 8; ++rev) {
    Head(d)->revision = static_cast<uint8_t>(rev);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    int size = -1;
    m.arg1 = reinterpret_cast<uintptr_t>(&size);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), d, &m), 0) << rev;
    EXPECT_EQ(static_cast<int>(m.method), sizes[rev]) << rev;
  }
}

// A placement with a marker in its origin.
JsMat3 Frame(double x) {
  // The identity flag stays 0, and x serves as a tag: it shows which old matrix ended up in which
  // field.
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  m.m[0][3] = x;
  return m;
}

// The old layout in bytes: the matrix from 0, a 32-byte name from 104, the owner at 136, the data
// at 140, the attributes at 144 and four single bytes from 148, which makes 152.
TEST_F(DtmTest, RevisionZeroTakesItsOneFrameTwiceAndTheDefaults) {
  std::vector<uint8_t> old(152, 0);
  const JsMat3 f = Frame(7.5);
  std::memcpy(old.data(), &f, sizeof f);
  std::memcpy(old.data() + 104, "PLANE", 6);
  const int32_t owner = 5, data = 9;
  std::memcpy(old.data() + 136, &owner, 4);
  std::memcpy(old.data() + 140, &data, 4);
  const JsWireAt at{3, 1, 2, 0};
  std::memcpy(old.data() + 144, &at, 4);
  const uint8_t bytes[4] = {6, 7, kCdDtmModePlaneXY, 9};
  std::memcpy(old.data() + 148, bytes, 4);
  const int d = AddRaw(kCdClsDatum, old.data(), old.size(), 0);
  // The record is replaced by the current layout, so head and record are fetched only after this
  // call.
  ASSERT_EQ(CdDtmRevise(0, Head(d)), 0);
  const JsOmObj* h = Head(d);
  EXPECT_EQ(h->revision, kCdDtmRevision);
  EXPECT_EQ(h->size, kCdDtmSize);
  const JsCdDtm& r = *Dtm(d);
  EXPECT_EQ(r.built.m[0][3], 7.5);
  EXPECT_EQ(r.mat.m[0][3], 7.5);
  EXPECT_STREQ(r.name, "PLANE");
  EXPECT_EQ(r.owner, 5);
  EXPECT_EQ(r.data, 9);
  EXPECT_EQ(r.at.color, 3);
  EXPECT_EQ(r.layer, 6);
  EXPECT_EQ(r.layer2, 7);
  EXPECT_EQ(r.mode, kCdDtmModePlaneXY);
  EXPECT_EQ(r.option279, 9);
  // The old layout had no tolerance; -1 marks it as absent, just as -1 marks the missing indices
  // below.
  EXPECT_EQ(r.tol, -1.0);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.keyItem, -1);
  // An identifier has to be made up here, since the old record has none; its value is not fixed,
  // so only an all-zero one fails.
  EXPECT_TRUE(r.uid.id0 != 0 || r.uid.id1 != 0 || r.uid.seq != 0);
}

TEST_F(DtmTest, OlderRevisionsMoveTheirFields) {
  struct Case {
    int rev;
    int owner, tol, bytes;  // old places of the owner, the tolerance (-1 none) and bytes 276 to 279
  };
  // Places differ by revision: in revision 1 the owner is at 240, but in revision 2 that place
  // holds the tolerance and the owner moves to 248. Reading with the wrong table would give wrong
  // fields without any error.
  for (const Case c : {Case{1, 240, -1, 252}, Case{2, 248, 240, 260}, Case{3, 256, 240, 276}}) {
    std::vector<uint8_t> old(CdDtmStoredSize(c.rev), 0);
    // The two tags differ, so an upgrade that swapped the built and the current placement would be
    // noticed.
    const JsMat3 b = Frame(1.0), m = Frame(2.0);
    std::memcpy(old.data(), &b, sizeof b);
    std::memcpy(old.data() + 104, &m, sizeof m);
    std::memcpy(old.data() + 208, "XY", 3);
    const int32_t owner = 11;
    std::memcpy(old.data() + c.owner, &owner, 4);
    const double tol = 0.01;
    if (c.tol >= 0) std::memcpy(old.data() + c.tol, &tol, 8);
    old[c.bytes + 2] = kCdDtmModePlaneXY;  // the display mode among bytes 276 to 279
    const int d = AddRaw(kCdClsDatum, old.data(), old.size(), static_cast<uint8_t>(c.rev));
    ASSERT_EQ(CdDtmRevise(0, Head(d)), 0) << c.rev;
    const JsCdDtm& r = *Dtm(d);
    EXPECT_EQ(r.built.m[0][3], 1.0) << c.rev;
    EXPECT_EQ(r.mat.m[0][3], 2.0) << c.rev;
    EXPECT_EQ(r.owner, 11) << c.rev;
    EXPECT_EQ(r.tol, c.tol >= 0 ? 0.01 : -1.0) << c.rev;
    EXPECT_EQ(r.mode, kCdDtmModePlane) << c.rev;  // a default plane in mode 1 comes up in mode 3
    EXPECT_EQ(r.ftr, -1) << c.rev;
  }
}

TEST_F(DtmTest, RevisionSixKeepsItsBytesAndSwitchesOnlyDefaultPlanes) {
  for (const char* name : {"XY", "XA"}) {
    JsCdDtm r{};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.mode = kCdDtmModePlaneXY;
    r.ftr = 4;
    r.keyItem = 8;
    r.image = 3;
    uint8_t* raw = reinterpret_cast<uint8_t*>(&r);
    raw[315] = 0x5A;
    // The record is filled through the current structure, but only its first 320 bytes are stored,
    // as revision 6 has them.
    const int d = AddRaw(kCdClsDatum, &r, 320, 6);
    ASSERT_EQ(CdDtmRevise(0, Head(d)), 0);
    const JsCdDtm& u = *Dtm(d);
    // Only the name differs between the two runs: XY is a default plane and goes to the plain
    // plane mode, XA keeps the mode it had.
    EXPECT_EQ(u.mode, std::strcmp(name, "XY") == 0 ? kCdDtmModePlane : kCdDtmModePlaneXY) << name;
    EXPECT_EQ(u.ftr, 4);
    EXPECT_EQ(u.image, 3);
    // The stored 8 is dropped, unlike the feature and image indices, which are carried over.
    EXPECT_EQ(u.keyItem, -1);
    EXPECT_EQ(u.options, 0x5A);  // byte 248 takes the old byte 315
    EXPECT_EQ(u.aux[0], 0);
  }
}

TEST_F(DtmTest, AShortOldRecordIsRefusedAndKept) {
  std::vector<uint8_t> old(100, 1);
  // Revision 0 needs 152 bytes, so 100 are too few. The refusal must come before anything is
  // changed, which the old size and revision confirm.
  const int d = AddRaw(kCdClsDatum, old.data(), old.size(), 0);
  EXPECT_EQ(CdDtmRevise(0, Head(d)), 1);
  EXPECT_EQ(Head(d)->size, 100);
  EXPECT_EQ(Head(d)->revision, 0);
}

TEST_F(DtmTest, VariableTenChangesBeyondATenThousandthOnly) {
  const int d = Make();
  const double start = Dtm(d)->tol;
  // Half of the 0.0001 limit, so the write succeeds but stores nothing; the 0.001 step further
  // down is beyond it and is stored.
  double v = start + 0.00005;
  ASSERT_EQ(Var(d, 10, &v), 0);
  EXPECT_EQ(Dtm(d)->tol, start);
  v = start + 0.001;
  ASSERT_EQ(Var(d, 10, &v), 0);
  EXPECT_EQ(Dtm(d)->tol, v);
  double out = 0.0;
  // The minus sign turns the same variable number into a read.
  ASSERT_EQ(Var(d, -10, &out), 0);
  EXPECT_EQ(out, v);
}

TEST_F(DtmTest, VariablesReadAndWriteTheirFields) {
  const int d = Make();
  uint8_t b = 1;
  ASSERT_EQ(Var(d, 135, &b), 0);
  EXPECT_EQ(Dtm(d)->frame, 1);
  int32_t w = 77;
  ASSERT_EQ(Var(d, 231, &w), 0);
  EXPECT_EQ(Dtm(d)->rebuilds, 77);
  b = 1;
  ASSERT_EQ(Var(d, 316, &b), 0);
  EXPECT_EQ(Dtm(d)->options & 1, 1);
  ASSERT_EQ(Var(d, 316, &b), 0);  // the same value toggles nothing
  EXPECT_EQ(Dtm(d)->options & 1, 1);
  // The stored 9 reads back as 1: variable 75 answers yes or no, not the raw value.
  Dtm(d)->option283 = 9;
  int32_t one = 0;
  ASSERT_EQ(Var(d, -75, &one), 0);
  EXPECT_EQ(one, 1);
  int32_t key = 0;
  int32_t unused = 0;
  // A number that cannot be written, or is not known, still answers 0, so the status alone does
  // not show that nothing happened.
  ASSERT_EQ(Var(d, 75, &unused, &key), 0);  // not writable
  EXPECT_EQ(key, 0);
  ASSERT_EQ(Var(d, -999, &unused, &key), 0);
  EXPECT_EQ(key, 0);
  const int32_t aux[3] = {1, 2, 3};
  // The three words are copied in one go; the cast is needed because Var takes a pointer to data
  // it may also write.
  ASSERT_EQ(Var(d, 388, const_cast<int32_t*>(aux)), 0);
  EXPECT_EQ(Dtm(d)->aux[2], 3);
}

TEST_F(DtmTest, TheWorkWordAndVariable319StoreWithoutAChangeMark) {
  const int d = Make();
  // Cleared first, because a new datum already carries flags and a mark set by these writes would
  // not show.
  Head(d)->flags = 0;
  int32_t w = 5;
  ASSERT_EQ(Var(d, 48, &w), 0);
  uint8_t b = 4;
  ASSERT_EQ(Var(d, 319, &b), 0);
  EXPECT_EQ(Dtm(d)->work, 5);
  EXPECT_EQ(Dtm(d)->option249, 4);
  EXPECT_EQ(Head(d)->flags, 0);
}

TEST_F(DtmTest, AMirrorNegatesOnlyTheZColumn) {
  const int d = Make();
  // Mirroring x alone would turn the axes left-handed. Negating the z column as well makes the
  // determinant (-1)(1)(-1) = 1, so the placement stays right-handed while the shift of 2 in y is
  // kept.
  JsMat3 mirror{};
  mirror.m[0][0] = -1.0;
  mirror.m[1][1] = mirror.m[2][2] = 1.0;
  mirror.m[1][3] = 2.0;
  ASSERT_EQ(Send(d, kOmMethodXform, &mirror, nullptr), 0);
  const JsMat3& m = Dtm(d)->mat;
  EXPECT_EQ(m.m[0][0], -1.0);
  EXPECT_EQ(m.m[1][1], 1.0);
  EXPECT_EQ(m.m[2][2], -1.0);
  // The negated zero compares equal to zero, so its sign does not matter here.
  EXPECT_EQ(m.m[0][2], 0.0);
  EXPECT_EQ(m.m[1][3], 2.0);
  EXPECT_EQ(Dtm(d)->built.m[2][2], -1.0);  // without the keep word the datum is plain
}

TEST_F(DtmTest, AnIdentifierIsTakenOnceAndTheSourceKeptAfter) {
  const int d = Make();
  JsUid src{4, 5, 1};
  ASSERT_EQ(Send(d, kOmMethodUid, &src, nullptr), 0);
  EXPECT_EQ(Dtm(d)->uid.id0, 4);
  EXPECT_EQ(Dtm(d)->uid.seq, 1);
  // The datum took sequence 1, and the source was then moved on to 2, ready for the next object.
  EXPECT_EQ(src.seq, 2);
  JsUid other{8, 9, 3};
  ASSERT_EQ(Send(d, kOmMethodUid, &other, nullptr), 0);
  EXPECT_EQ(Dtm(d)->uid.id0, 4);
  // Since the datum already has an identifier, the second source is not used up and its sequence
  // stays at 3.
  EXPECT_EQ(other.seq, 3);
}

TEST_F(DtmTest, BlankingRecordsAnUndoStepOtherStatesDoNot) {
  const int d = Make();
  doc->undoOn = 1;
  const int start = OmXnOpCnt();
  int8_t to = -1;
  ASSERT_EQ(Send(d, kOmMethodSetMode, &to, nullptr), 0);
  // The state byte is read as signed, so that 0xFF compares equal to -1.
  EXPECT_EQ(static_cast<int8_t>(Dtm(d)->at.last), -1);
  int n = 0;
  int codes[16] = {};
  OmXnOpCodes(start, &n, codes, 16);
  // The blanking step is recognised by its code, -27, among the operations recorded since start.
  EXPECT_NE(std::find(codes, codes + n, -27), codes + n);
  to = 0;
  ASSERT_EQ(Send(d, kOmMethodSetMode, &to, nullptr), 0);
  // Counted again after the datum is shown, so the -27 of the first blanking lies outside the
  // range searched for state -2.
  const int mid = OmXnOpCnt();
  to = -2;
  ASSERT_EQ(Send(d, kOmMethodSetMode, &to, nullptr), 0);
  EXPECT_EQ(static_cast<int8_t>(Dtm(d)->at.last), -2);
  OmXnOpCodes(mid, &n, codes, 16);
  EXPECT_EQ(std::find(codes, codes + n, -27), codes + n);
}

TEST_F(DtmTest, AnExpressionThatDoesNotEvaluateLeavesTheDatum) {
  const int d = Make();
  // A first field of 1 asks for a write; the request further down puts 0 there to read.
  JsCfgSuppState s{1, -1, 1, 0, 0};
  EXPECT_EQ(Send(d, kOmMethodSuppState, &s, "(("), 1);
  EXPECT_EQ(Dtm(d)->suppressed, 0);
  JsObjHandle h{d, nullptr, 0};
  JsObjHandle sub{-1, nullptr, 0};
  // Finding no stored expression is not a failure: the call answers 0 and gives an index below 1.
  // The bad text was therefore rejected before anything was attached.
  ASSERT_EQ(OmBinObjGetInhSub(Bin(), &h, 3, 120, &sub), 0);
  EXPECT_LT(sub.idx, 1);
  // The text evaluates to 2, and any such non-zero result is stored as a plain 1; the datum is
  // also marked as held per configuration.
  EXPECT_EQ(Send(d, kOmMethodSuppState, &s, "2"), 0);
  EXPECT_EQ(Dtm(d)->suppressed, 1);
  EXPECT_EQ(Dtm(d)->state & kCdDtmStatePerCfg, kCdDtmStatePerCfg);
  JsCfgSuppState get{0, -1, 0, 0, 0};
  const char* text = nullptr;
  // The state and the text come back together: the flags in the request, the expression through
  // the second argument.
  ASSERT_EQ(Send(d, kOmMethodSuppState, &get, &text), 0);
  EXPECT_EQ(get.s1, 1);
  EXPECT_EQ(get.s2, 1);
  EXPECT_STREQ(text, "2");
}

TEST_F(DtmTest, ActivatingAConfigurationWithoutItsItemChangesNothing) {
  const int d = Make();
  // The datum claims to be held per configuration, yet no item for configuration 42 exists, so
  // activating it has nothing to apply and must leave the suppression alone.
  Dtm(d)->state = kCdDtmStatePerCfg;
  Dtm(d)->suppressed = 1;
  JsCfgRequest q{3, 42, nullptr, nullptr, nullptr};
  EXPECT_EQ(Send(d, kOmMethodCfgRequest, &q, nullptr), 0);
  EXPECT_EQ(Dtm(d)->suppressed, 1);
  // Request 5 for the same configuration clears the per-configuration mark, even though no item is
  // stored.
  JsCfgRequest drop{5, 42, nullptr, nullptr, nullptr};
  ASSERT_EQ(Send(d, kOmMethodCfgRequest, &drop, nullptr), 0);
  EXPECT_EQ(Dtm(d)->state & kCdDtmStatePerCfg, 0);
}

TEST_F(DtmTest, GeneralAttributesSetTheOwnColourFromTheColourByte) {
  const int d = Make();
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{5, 0, 1, 0};
  g.validWire = 1;
  ASSERT_EQ(Send(d, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(Dtm(d)->ownColor, 1);
  // The rest of the request is unchanged, so the colour byte alone decides: 5 gives an own colour,
  // 0 takes it away.
  g.wire.color = 0;
  ASSERT_EQ(Send(d, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(Dtm(d)->ownColor, 0);
}

TEST_F(DtmTest, TheDumpShowsTheNameTheIndicesAndTheMarker) {
  const int d = Make(kCdDtmModePlane, "Front");
  Dtm(d)->rebuilds = 3;
  const std::string plain = DumpOf(doc, d);
  EXPECT_NE(plain.find("Front"), std::string::npos);
  Dtm(d)->options = 1;  // the marker adds its line
  const std::string marked = DumpOf(doc, d);
  // Comparing line counts checks that the marker adds exactly one line without tying the test to
  // its wording.
  EXPECT_EQ(std::count(marked.begin(), marked.end(), '\n'), std::count(plain.begin(), plain.end(), '\n') + 1);
}

TEST_F(DtmTest, RenameCutsTheNameToItsField) {
  const int d = Make();
  // The text has 40 characters and the field 32 bytes, so 31 characters and the terminator remain.
  ASSERT_EQ(Send(d, kOmMethodName, "A-very-long-datum-name-beyond-thirty-two", nullptr), 0);
  EXPECT_EQ(std::strlen(Dtm(d)->name), 31u);
  EXPECT_EQ(Dtm(d)->name[31], 0);
}

TEST_F(DtmTest, SettingThePlacementKeepsOrDropsTheInputData) {
  JsObjHandle h{-1, nullptr, 0};
  const int data = TestAddPlain(doc, 4).idx;
  ASSERT_EQ(CdDtmCreate2(kCdDtmModePlane, "P", nullptr, nullptr, 0, data, &h), 0);
  const JsMat3 at = Frame(4.0);
  // With this word only the current placement moves; built and the input data stay. Without it, in
  // the second send, both placements take the new matrix and the input data object is deleted.
  int keep = 1;
  ASSERT_EQ(Send(h.idx, kOmMethodSetMat, &at, &keep), 0);
  EXPECT_EQ(Dtm(h.idx)->mat.m[0][3], 4.0);
  EXPECT_EQ(Dtm(h.idx)->built.m[0][3], 0.0);
  EXPECT_EQ(Dtm(h.idx)->data, data);
  ASSERT_EQ(Send(h.idx, kOmMethodSetMat, &at, nullptr), 0);
  EXPECT_EQ(Dtm(h.idx)->built.m[0][3], 4.0);
  EXPECT_EQ(Dtm(h.idx)->data, -1);
  EXPECT_EQ(Head(data), nullptr);
}

TEST_F(DtmTest, TakingOverAnotherDatumTakesItsDataAndPlacementAndDeletesIt) {
  JsObjHandle other{-1, nullptr, 0};
  const int data = TestAddPlain(doc, 4).idx;
  const JsMat3 at = Frame(8.0);
  ASSERT_EQ(CdDtmCreate2(kCdDtmModePlane, "Old", &at, nullptr, 0, data, &other), 0);
  const int d = Make();
  const int32_t from = other.idx;
  // The data changes owner before the other datum goes, so deleting that datum must not take the
  // data with it. An index of -1, sent afterwards, releases the data and deletes it.
  ASSERT_EQ(Send(d, kOmMethodSetMatIdx, &from, nullptr), 0);
  EXPECT_EQ(Dtm(d)->data, data);
  EXPECT_EQ(Dtm(d)->mat.m[0][3], 8.0);
  EXPECT_EQ(Head(other.idx), nullptr);
  const int32_t none = -1;
  ASSERT_EQ(Send(d, kOmMethodSetMatIdx, &none, nullptr), 0);
  EXPECT_EQ(Dtm(d)->data, -1);
  EXPECT_EQ(Head(data), nullptr);
}

TEST_F(DtmTest, TheMarkerFlagAndUnsuppressChangeOnlyWhatDiffers) {
  const int d = Make();
  int8_t on = 1, out = -1;
  ASSERT_EQ(Send(d, kOmMethodOption, &on, nullptr), 0);
  // The first argument writes and the second reads, so a null first argument leaves the flag
  // unchanged.
  ASSERT_EQ(Send(d, kOmMethodOption, nullptr, &out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(Dtm(d)->state & kCdDtmStateMarker, kCdDtmStateMarker);
  int32_t count = 0;
  // The count rises only when a datum really was suppressed: it stays 0 on this send and becomes 1
  // after the field is set.
  ASSERT_EQ(Send(d, kOmMethodUnblank, &count, nullptr), 0);
  EXPECT_EQ(count, 0);
  Dtm(d)->suppressed = 1;
  ASSERT_EQ(Send(d, kOmMethodUnblank, &count, nullptr), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Dtm(d)->suppressed, 0);
}

}  // namespace
