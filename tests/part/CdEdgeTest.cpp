// The edge object (class 46): its upgrade of older revisions, its stored
// form, its integrity check, its variables, name, attributes and modes, and
// its step of writing a body into a topology table.
#include <cstring>
#include <string>

#include "DumpText.h"
#include "EdgeFixture.h"
#include "access/JsObjGenAt.h"
#include "entity/CdVertex.h"
#include "entity/CdVertexEdge.h"
#include "core/JkGlobals.h"
#include "disp/DispTest.h"
#include "pick/CdPickRec.h"
#include "core/JkList.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmStore.h"
#include "om/OmUndo.h"
#include "part/CdEdgeQuery.h"
#include "part/CdPedge.h"
#include "table/TopTable.h"

namespace {

// A stored record of an older revision: words 0 to 51 numbered, the rest
// set by the test.
std::vector<uint8_t> OldEdge(int size) {
  // The size must be at least 56, since the reserved word fills bytes 52 to 55. What lies past
  // that stays zero until the test sets it.
  std::vector<uint8_t> r(static_cast<size_t>(size), 0);
  const double dom[3] = {0.25, 0.75, 0.003};
  std::memcpy(r.data(), dom, sizeof(dom));
  for (int k = 6; k < 13; ++k) {
    const int32_t w = -1;  // words 24 to 51: nothing named
    std::memcpy(r.data() + 4 * k, &w, sizeof(w));
  }
  const int32_t reserved = 77;
  std::memcpy(r.data() + 52, &reserved, sizeof(reserved));
  return r;
}

// Each case builds a raw record in the byte layout of one old revision, has CdEdgeRevise convert
// it and reads the result through JsCdEdge. Fields the old layout lacked must come back with a
// default: 0 for ext, layer, listed and number, -1 for the first shading index.
TEST_F(EdgeTest, OlderRevisionsMoveTheirFieldsToTheirPlaces) {
  struct Case {
    int rev;
    // Byte offsets into the old record. -1 marks a field the revision does not have: the write is
    // skipped and the default expected.
    int count, type, exact, ext, cont, wire, layer, listed, shade0, number;
  };
  const int shading = Plain(kCdClsShadeData);
  // Revision 4 puts ext at byte 65, which moves cont from 65 to 66 and wire from 66 to 67.
  // Revision 5 puts a shading index at 56, which moves the rest by four: number goes from 56 to 60
  // and count from 60 to 64. An offset wrong by one byte would pick up a neighbour's value.
  for (const Case c :
       {Case{0, 56, 58, 60, -1, 61, 62, -1, -1, -1, -1}, Case{1, 60, 62, 64, -1, 65, 66, -1, -1, -1, 56},
        Case{2, 60, 62, 64, -1, 65, 66, 71, -1, -1, 56}, Case{3, 60, 62, 64, -1, 65, 66, 71, -1, -1, 56},
        Case{4, 60, 62, 64, 65, 66, 67, 72, 71, -1, 56}, Case{5, 64, 66, 68, 69, 70, 71, 76, 75, 56, 60}}) {
    std::vector<uint8_t> r = OldEdge(CdEdgeRevSize(c.rev));
    const int16_t count = 2;
    std::memcpy(r.data() + c.count, &count, sizeof(count));
    r[c.type] = 1;
    r[c.exact] = 1;
    if (c.ext >= 0) r[c.ext] = 1;
    // Stored as the byte 255, which has to come back as -1 below; a copy that took it as unsigned
    // would give 255.
    r[c.cont] = static_cast<uint8_t>(-1);
    r[c.wire] = 0;  // colour 0 becomes 7
    r[c.wire + 1] = 4;
    r[c.wire + 3] = 255;
    if (c.layer >= 0) r[c.layer] = 9;
    if (c.listed >= 0) r[c.listed] = 1;
    if (c.shade0 >= 0) std::memcpy(r.data() + c.shade0, &shading, sizeof(shading));
    const int32_t number = 12;
    if (c.number >= 0) std::memcpy(r.data() + c.number, &number, sizeof(number));
    const int e = Add(kCdEdgeClass, c.rev, r.data(), static_cast<int>(r.size()));
    // The block held is 72 bytes for revisions 0 to 3 and 80 for 4 and 5. Both are short of the 88
    // that revision 7 takes, so the upgrade has to give the object a larger record.
    EXPECT_EQ(StoredSize(e), c.rev <= 3 ? 72 : 80) << c.rev;
    ASSERT_EQ(CdEdgeRevise(0, Head(e)), 0) << c.rev;
    EXPECT_EQ(Head(e)->revision, 7);
    EXPECT_EQ(Head(e)->size, 88);
    EXPECT_EQ(StoredSize(e), 88);
    const JsCdEdge* n = E(e);
    EXPECT_EQ(n->domain[1], 0.75) << c.rev;
    EXPECT_EQ(n->tol, 0.003) << c.rev;
    EXPECT_EQ(n->reserved, 77) << c.rev;
    EXPECT_EQ(n->pedgeCount, 2) << c.rev;
    EXPECT_EQ(n->type, 1) << c.rev;
    EXPECT_EQ(n->exact, 1) << c.rev;
    EXPECT_EQ(n->ext, c.ext >= 0 ? 1 : 0) << c.rev;
    EXPECT_EQ(n->cont, -1) << c.rev;
    EXPECT_EQ(n->wire.color, 7) << c.rev;
    EXPECT_EQ(n->wire.lineType, 4) << c.rev;
    EXPECT_EQ(n->wire.last, 255) << c.rev;
    EXPECT_EQ(n->layer, c.layer >= 0 ? 9 : 0) << c.rev;
    // Revisions 4 and 5 carry the flag over as 1, unlike revision 6, whose upgrade clears it in
    // the next test.
    EXPECT_EQ(n->listed, c.listed >= 0 ? 1 : 0) << c.rev;
    EXPECT_EQ(n->number, c.number >= 0 ? 12 : 0) << c.rev;
    EXPECT_EQ(n->shade[0], c.shade0 >= 0 ? shading : -1) << c.rev;
    EXPECT_EQ(n->shade[1], -1) << c.rev;
    EXPECT_EQ(n->spare, 0) << c.rev;
  }
}

TEST_F(EdgeTest, RevisionSixIsUpgradedInPlaceAndItsListedFlagCleared) {
  const int e = Edge();
  Head(e)->revision = 6;
  E(e)->listed = 1;
  E(e)->wire.color = 0;
  // Kept to tell an upgrade in place from a move: pointers to a revision 6 record must stay valid
  // across the call.
  void* const rec = Head(e)->record;
  ASSERT_EQ(CdEdgeRevise(0, Head(e)), 0);
  EXPECT_EQ(Head(e)->record, rec);
  EXPECT_EQ(Head(e)->revision, 7);
  EXPECT_EQ(E(e)->listed, 0);
  EXPECT_EQ(E(e)->wire.color, 7);
  // A shading index that names an object of another class is rebuilt.
  E(e)->shade[1] = Plain(kCdClsVector);
  // The object is at revision 7 by now, so this second call shows that CdEdgeRevise also repairs a
  // current record.
  E(e)->listed = 1;
  ASSERT_EQ(CdEdgeRevise(0, Head(e)), 0);
  EXPECT_EQ(E(e)->listed, 0);
  EXPECT_EQ(Head(E(e)->shade[1])->classId, kCdClsNullDisp);
}

TEST_F(EdgeTest, AReviseThatCannotGrowKeepsTheOldRecord) {
  std::vector<uint8_t> r = OldEdge(72);
  const int e = Add(kCdEdgeClass, 2, r.data(), 72);
  void* const old = Head(e)->record;
  // The failure is armed just before the call and cleared straight after, so it hits the upgrade
  // and not the test's own allocations. Record, revision and size must then still agree, or later
  // code would read a 72-byte block as one of 88.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdEdgeRevise(0, Head(e)), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Head(e)->record, old);
  EXPECT_EQ(Head(e)->revision, 2);
  EXPECT_EQ(Head(e)->size, 72);
  // Revision 4 is held in 80 bytes in the first test, so a record of 72 is too short for it and is
  // refused as a bad argument.
  const int shortRec = Add(kCdEdgeClass, 4, r.data(), 72);
  JkErrTestClear();
  EXPECT_EQ(CdEdgeRevise(0, Head(shortRec)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(CdEdgeRevise(0, nullptr), 1);
}

// The reader that takes the place of the edge's to look at the stored
// tolerance: the domain, then the tolerance as stored.
double gStoredTol = 0.0;
// Values come out in stored order, so the two domain values must be read before the tolerance is
// reached. Both returns give 1, which reports the record as unreadable: after three doubles it
// must not be used as an edge.
int ProbeIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  uint8_t* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, kCdEdgeSize, &e, &r) != 0) return 1;
  double d = 0;
  OmIoDouble(e, &d);
  OmIoDouble(e, &d);
  OmIoDouble(e, &gStoredTol);
  OmEncodeEnd(ctx, e, kCdEdgeSize, outRec, outSize, outEnc);
  return 1;
}

TEST_F(EdgeTest, TheToleranceIsStoredAsAThousandTimesItself) {
  const int e = Edge();
  E(e)->tol = 0.002;
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");
  // The reader is swapped after the save, so the bytes come from the edge's real writer and just
  // the load goes through the probe.
  OmIoSet(kCdEdgeClass, ProbeIo);
  JsObjBin* loaded = nullptr;
  OmBinLoadMem(bytes, size, "edges", &loaded);
  // ProbeIo fails on purpose, so the result of the load is not asserted and a bin is closed only
  // if one was handed back.
  if (loaded) OmBinClose(&loaded);
  JkMemFree(&bytes);
  EXPECT_EQ(gStoredTol, 2.0);
}

TEST_F(EdgeTest, StoredFieldsComeBack) {
  const int e = Edge();
  JsCdEdge* r = E(e);
  r->domain[0] = -1.5;
  r->tol = 0.002;
  r->number = 31;
  r->pedgeCount = 2;
  r->type = 2;
  r->spare = 5;
  r->exact = 1;
  r->ext = 1;
  r->cont = -1;
  r->wire = JsWireAt{6, 2, 3, 254};
  r->layer = 17;
  r->reserved = 44;
  r->tableIdx = 9;  // not stored
  r->listed = 1;    // not stored
  JsObjBin* loaded = nullptr;
  SaveLoad(&loaded);
  // The index from the saved bin is used in the loaded one, so object indices have to survive the
  // trip; the pedgeList check below relies on this too.
  const JsCdEdge* b = RecIn<JsCdEdge>(loaded, e);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->domain[0], -1.5);
  // The scaling must cancel out: 0.002 is written as 2.0 and has to read back as exactly 0.002.
  EXPECT_EQ(b->tol, 0.002);
  EXPECT_EQ(b->number, 31);
  EXPECT_EQ(b->pedgeCount, 2);
  EXPECT_EQ(b->type, 2);
  EXPECT_EQ(b->spare, 5);
  EXPECT_EQ(b->exact, 1);
  EXPECT_EQ(b->ext, 1);
  EXPECT_EQ(b->cont, -1);
  EXPECT_EQ(b->wire.color, 6);
  EXPECT_EQ(b->wire.lineType, 2);
  EXPECT_EQ(b->wire.width, 3);
  EXPECT_EQ(b->wire.last, 254);
  EXPECT_EQ(b->layer, 17);
  EXPECT_EQ(b->reserved, 44);
  EXPECT_EQ(b->tableIdx, 0);
  EXPECT_EQ(b->listed, 0);
  EXPECT_EQ(b->pedgeList, r->pedgeList);
  OmBinClose(&loaded);
}

TEST_F(EdgeTest, TheListCheckRepairsOrOnlyReportsTheCoedgeCount) {
  struct Case {
    int listChk;
    int corruptionOnly;
    int16_t countAfter;
    int errors;  // alerts 617
  };
  // The list holds three coedges while the record says two. With just the list check on, the count
  // is reported and corrected to 3. With the corruption check on, it is reported but stays 2, even
  // if the list check is on too. With both off, the mismatch goes unreported.
  for (const Case c :
       {Case{kCdEdgeListChkOn, 0, 3, 1}, Case{kCdEdgeListChkOn, 1, 2, 1}, Case{0, 1, 2, 1}, Case{0, 0, 2, 0}}) {
    const int e = Edge();
    const std::vector<int> coedges = {Plain(kCdClsCoedge), Plain(kCdClsCoedge), Plain(kCdClsCoedge)};
    SetList(e, coedges);
    E(e)->pedgeCount = 2;
    JgCdEdgeListChk = c.listChk;
    JgDbCorruptionCheck = c.corruptionOnly;
    // A running total, so its value from before the message is needed: each alert must raise it by
    // one.
    const int objErrors = JgOmObjError;
    JkErrTestClear();
    EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
    // Both switches are global and go back to off before the next edge and the tests that follow.
    JgCdEdgeListChk = 0;
    JgDbCorruptionCheck = 0;
    EXPECT_EQ(E(e)->pedgeCount, c.countAfter) << c.listChk << c.corruptionOnly;
    EXPECT_EQ(DbLoggedCount(kDbErrEdgePedgeCount), c.errors) << c.listChk << c.corruptionOnly;
    EXPECT_EQ(JgOmObjError, objErrors + c.errors);
    EXPECT_EQ(List(e), coedges);
  }
}

TEST_F(EdgeTest, TheRepairKeepsOnlyTheLiveCoedgesInTheirOrder) {
  const int e = Edge();
  const int a = Plain(kCdClsCoedge);
  const int b = Plain(kCdClsCoedge);
  const int stranger = Plain(kCdClsVector);
  // Count and list length agree at 3, so comparing the two would find nothing. The check has to
  // look at what each entry names: the vector in the middle is dropped, a and b close up, and the
  // count becomes 2.
  SetList(e, {a, stranger, b});
  E(e)->pedgeCount = 3;
  JgCdEdgeListChk = kCdEdgeListChkOn;
  JkErrTestClear();
  EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
  JgCdEdgeListChk = 0;
  EXPECT_EQ(E(e)->pedgeCount, 2);
  EXPECT_EQ(List(e), (std::vector<int>{a, b}));
  EXPECT_EQ(DbLoggedCount(kDbErrEdgePedgeCount), 1);
  // A sound list is left alone.
  JkErrTestClear();
  JgCdEdgeListChk = kCdEdgeListChkOn;
  EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
  JgCdEdgeListChk = 0;
  EXPECT_EQ(DbLoggedCount(kDbErrEdgePedgeCount), 0);
}

TEST_F(EdgeTest, TheCheckClearsModelIndicesOfTheWrongClass) {
  const int stranger = Plain(kCdClsFeature);
  struct Case {
    size_t at;
    bool cleared;
  };
  // Byte offsets let one loop reach plain fields and array elements alike: vertex plus 4 is the
  // second vertex index. A feature object is the wrong class for the brep, vertex and display
  // fields, which become -1, while geom keeps the index it was given.
  for (const Case c : {Case{offsetof(JsCdEdge, brep), true}, Case{offsetof(JsCdEdge, vertex), true},
                       Case{offsetof(JsCdEdge, vertex) + 4, true}, Case{offsetof(JsCdEdge, geom), false},
                       Case{offsetof(JsCdEdge, disp), true}, Case{offsetof(JsCdEdge, shade), true}}) {
    const int e = Edge();
    std::memcpy(reinterpret_cast<uint8_t*>(E(e)) + c.at, &stranger, sizeof(stranger));
    EXPECT_EQ(Send(e, kOmMethodIdxCheck), 0);
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<uint8_t*>(E(e)) + c.at, sizeof(v));
    EXPECT_EQ(v, c.cleared ? -1 : stranger) << c.at;
  }
}

// The sign of the code picks the direction: negative reads, positive writes. A code that is not
// accepted comes back as 0 while the method still returns 0, so a caller has to look at the code
// to know whether it was handled.
TEST_F(EdgeTest, VariablesReadAndWriteTheirFields) {
  const int e = Edge();
  const JsCdEdge r = *E(e);
  struct Case {
    int code;
    std::vector<int32_t> value;  // written, or expected when read
    int codeAfter;
  };
  // The rows share one edge and depend on their order: the brep reads as -1, is set to 41, then
  // reads as 41. The display read gives a count of 3, then the disp index and both shading
  // indices. The last two rows are refused: -7 is unknown, and type can be read but not written.
  const Case cases[] = {
      {-kCdEdgeVarBrep, {-1}, -kCdEdgeVarBrep},
      {kCdEdgeVarBrep, {41}, kCdEdgeVarBrep},
      {-kCdEdgeVarBrep, {41}, -kCdEdgeVarBrep},
      {kCdEdgeVarGeom, {52}, kCdEdgeVarGeom},
      {-kCdEdgeVarGeom, {52}, -kCdEdgeVarGeom},
      {-kCdEdgeVarDisp, {3, r.disp, r.shade[0], r.shade[1]}, -kCdEdgeVarDisp},
      {-7, {0}, 0},
      {kCdEdgeVarType, {1}, 0},
  };
  for (const Case& c : cases) {
    int32_t code = c.code;
    int32_t data[4] = {0, 0, 0, 0};
    if (c.code > 0) std::copy(c.value.begin(), c.value.end(), data);
    EXPECT_EQ(Send(e, kOmMethodVar, &code, data), 0) << c.code;
    EXPECT_EQ(code, c.codeAfter) << c.code;
    if (c.code < 0 && c.codeAfter != 0) {
      for (size_t k = 0; k < c.value.size(); ++k) EXPECT_EQ(data[k], c.value[k]) << c.code << " " << k;
    }
  }
  E(e)->type = 2;
  int32_t code = -kCdEdgeVarType;
  int32_t data = 0;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &data), 0);
  EXPECT_EQ(data, 2);
  // Writing the same brep leaves the edge untouched.
  const int mods = Head(e)->modCount;
  code = kCdEdgeVarBrep;
  data = 41;
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &data), 0);
  EXPECT_EQ(Head(e)->modCount, mods);
}

TEST_F(EdgeTest, TheNameFollowsTheFeatureVersion) {
  const int e = Edge();
  E(e)->number = 12;
  struct Case {
    int version;
    const char* name;
  };
  const int saved = JgFtrVersion;
  // The change of letter lies between 1999, which gives e12, and 2000, which gives E12. The
  // version is a global, so it is put back after the loop.
  for (const Case c : {Case{2000, "E12"}, Case{2400, "E12"}, Case{1999, "e12"}}) {
    JgFtrVersion = c.version;
    char text[32] = {};
    JsOmName name;
    OmNameProxy(&name, text, sizeof(text));
    EXPECT_EQ(Send(e, kOmMethodName, nullptr, &name), 0);
    EXPECT_EQ(std::string(text), c.name) << c.version;
  }
  JgFtrVersion = saved;
}

TEST_F(EdgeTest, HidingAndShowingGoWithAnUndoStep) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  struct Case {
    uint8_t from, to;
    bool undo;
  };
  // Code -27 is expected for a switch between 0 and 255 in either direction, and not for a move to
  // or from 3. Going from 0 to 3 still raises modCount; writing 254 over 254 changes nothing and
  // must not.
  for (const Case c :
       {Case{0, 255, true}, Case{255, 0, true}, Case{0, 3, false}, Case{3, 255, false}, Case{254, 254, false}}) {
    const int e = Edge();
    E(e)->wire.last = c.from;
    // Taken after the edge is made, so steps logged by its creation are not among the codes read
    // back.
    const int pos = OmXnOpCnt();
    const int mods = Head(e)->modCount;
    uint8_t mode = c.to;
    EXPECT_EQ(Send(e, kOmMethodSetMode, &mode), 0);
    EXPECT_EQ(E(e)->wire.last, c.to);
    int count = 0;
    int codes[8] = {};
    ASSERT_EQ(OmXnOpCodes(pos, &count, codes, 8), 0);
    bool sawUndo = false;
    // The loop is bounded by the array as well, in case count is larger than the eight codes there
    // is room for.
    for (int k = 0; k < count && k < 8; ++k) sawUndo = sawUndo || codes[k] == -27;
    EXPECT_EQ(sawUndo, c.undo) << int(c.from) << "->" << int(c.to);
    EXPECT_EQ(Head(e)->modCount != mods, c.from != c.to) << int(c.from) << "->" << int(c.to);
  }
  doc->undoOn = 0;
}

TEST_F(EdgeTest, AttributesAndLayerAreReadAndSet) {
  const int e = Edge();
  E(e)->layer = 4;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  EXPECT_EQ(Send(e, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(g.wire.color, 3);
  EXPECT_EQ(g.layer, 4);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.validLayer, 1);
  struct Case {
    uint8_t validWire, colorOnly, validLayer;
    JsWireAt wireAfter;
    uint8_t layerAfter;
  };
  // The values sent are the same in each case, so the flags alone decide what lands. validWire
  // copies all four wire bytes, colorOnly narrows that to the colour (9, with 1, 1, 0 kept), and
  // validLayer alone sets layer 6 and leaves the wire as it was.
  for (const Case c :
       {Case{1, 0, 0, {9, 8, 7, 0}, 4}, Case{1, 1, 0, {9, 1, 1, 0}, 4}, Case{0, 0, 1, {3, 1, 1, 0}, 6}}) {
    const int x = Edge();
    E(x)->wire = JsWireAt{3, 1, 1, 0};
    E(x)->layer = 4;
    JsObjGenAt s{};
    s.dir = 1;
    s.wire = JsWireAt{9, 8, 7, 0};
    s.layer = 6;
    s.validWire = c.validWire;
    s.colorOnly = c.colorOnly;
    s.validLayer = c.validLayer;
    EXPECT_EQ(Send(x, kOmMethodGenAt, &s), 0);
    EXPECT_EQ(std::memcmp(&E(x)->wire, &c.wireAfter, sizeof(JsWireAt)), 0);
    EXPECT_EQ(E(x)->layer, c.layerAfter);
  }
  // Method 70: layer and display state together.
  const uint8_t lm[2] = {11, 255};
  // The first byte is the layer, the second the display state. The message is sent twice because
  // the repeat finds both values in place and must not count as a modification.
  EXPECT_EQ(Send(e, kOmMethodShellTrav, lm), 0);
  EXPECT_EQ(E(e)->layer, 11);
  EXPECT_EQ(E(e)->wire.last, 255);
  const int mods = Head(e)->modCount;
  EXPECT_EQ(Send(e, kOmMethodShellTrav, lm), 0);
  EXPECT_EQ(Head(e)->modCount, mods);
}

TEST_F(EdgeTest, SmallQueriesAnswerFromTheRecord) {
  const int e = Edge();
  E(e)->brep = 21;
  E(e)->geom = 22;
  E(e)->tableIdx = 5;
  JsObjHandle out{};
  EXPECT_EQ(Send(e, kOmMethodBrep, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 21);
  int32_t geom = 0;
  EXPECT_EQ(Send(e, kOmMethodGeomIdx, nullptr, &geom), 0);
  EXPECT_EQ(geom, 22);
  int32_t ref[2] = {0, 0};
  // The argument picks the direction: null reads, giving -1 and the table index, and non-null
  // writes set[1]. The pointer value 1 below is a flag and no real address.
  EXPECT_EQ(Send(e, kOmMethodTtRef, nullptr, ref), 0);
  EXPECT_EQ(ref[0], -1);
  EXPECT_EQ(ref[1], 5);
  int32_t set[2] = {0, 8};
  EXPECT_EQ(Send(e, kOmMethodTtRef, reinterpret_cast<void*>(1), set), 0);
  EXPECT_EQ(E(e)->tableIdx, 8);
  int dim = 0;
  EXPECT_EQ(Send(e, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

TEST_F(EdgeTest, DeleteTakesItsDisplayObjectsAndList) {
  const int e = Edge();
  // Copied by value, since the record goes with the edge and its indices are still needed to look
  // up what should be gone.
  const JsCdEdge r = *E(e);
  EXPECT_EQ(Send(e, kOmMethodDelete), 0);
  for (int idx : {e, r.disp, r.shade[0], r.shade[1], r.pedgeList}) EXPECT_EQ(Head(idx), nullptr) << idx;
}

// A table holding only the lists the edge's step writes.
struct SmallTable {
  JsApplTopTable tt{};
  JsListObj* ents = nullptr;
  SmallTable() {
    JkListMk(2, static_cast<int>(sizeof(JsEdge)), 4, 4, 0, &tt.tbl_edge);
    JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt.list_idxs);
    JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), 4, 4, 0, &ents);
  }
  // Runs on the early return of a failed ASSERT too. The pre-image lists go first, because once
  // tbl_edge is deleted nothing leads to them. JkListGet fills a copy of the edge, but its pointer
  // names the same list, so deleting through the copy frees it.
  ~SmallTable() {
    for (int k = 0; tt.tbl_edge && k < tt.tbl_edge->count; ++k) {
      JsEdge e{};
      JkListGet(tt.tbl_edge, k, &e);
      JkListDel(&e.list_img);
    }
    JkListDel(&tt.tbl_edge);
    JkListDel(&tt.list_idxs);
    JkListDel(&ents);
  }
};

TEST_F(EdgeTest, WritingIntoATableAddsTheRecordTheEntryAndTheMap) {
  struct Case {
    int modified;
    int dbEntry;
    int dbIdx, dbIdx2;
    int entryDb;  // the entry's second word
  };
  CdPedgeClassSetup();
  // When not modified, the edge gets an entry in list_idxs and db_idx is its position, 0; the
  // entry's idx is the context's dbEntry, with 0 turned into -1 and 3 kept. When modified, no
  // entry is made, db_idx is -1 and db_idx2 is 1.
  for (const Case c : {Case{0, 0, 0, -1, -1}, Case{0, 3, 0, -1, 3}, Case{1, 0, -1, 1, 0}}) {
    const int e = SeamWithCoedge();
    SmallTable t;
    JsTtBrepCtx ctx{&t.tt, t.ents, c.modified, c.dbEntry, 0};
    EXPECT_EQ(Send(e, kOmMethodTtAdd, &ctx), 0);
    ASSERT_EQ(t.tt.tbl_edge->count, 1);
    JsEdge got{};
    ASSERT_EQ(JkListGet(t.tt.tbl_edge, 0, &got), 0);
    EXPECT_EQ(got.type, 1);
    EXPECT_EQ(got.interval[1], 2.0);
    ASSERT_NE(got.list_img, nullptr);
    ASSERT_EQ(got.list_img->count, 1);
    JsXRef2 pair{};
    ASSERT_EQ(JkListGet(got.list_img, 0, &pair), 0);
    EXPECT_EQ(pair, (JsXRef2{-1, List(e)[0]}));
    EXPECT_EQ(got.db_idx, c.dbIdx);
    if (c.modified) {
      EXPECT_EQ(got.db_idx2, c.dbIdx2);
      EXPECT_EQ(t.tt.list_idxs->count, 0);
    } else {
      ASSERT_EQ(t.tt.list_idxs->count, 1);
      JsDbIdx d{};
      ASSERT_EQ(JkListGet(t.tt.list_idxs, 0, &d), 0);
      EXPECT_EQ(d.cnt, 1);
      EXPECT_EQ(d.idx, c.entryDb);
      EXPECT_EQ(d.db, e);
    }
    ASSERT_EQ(t.ents->count, 1);
    JsTtBrepEnt m{};
    ASSERT_EQ(JkListGet(t.ents, 0, &m), 0);
    EXPECT_EQ(m.cls, kCdEdgeClass);
    // The position of the edge in tbl_edge, which the edge's own tableIdx below has to match:
    // together they lead from the table to the object and back.
    EXPECT_EQ(m.pos, 0);
    EXPECT_EQ(m.unused, -1);
    EXPECT_EQ(m.obj, e);
    EXPECT_EQ(E(e)->tableIdx, 0);
  }
}

TEST_F(EdgeTest, WritingIntoATableWithoutAReadableEdgeLeavesTheTable) {
  CdPedgeClassSetup();
  // A coedge list entry that names no coedge: the edge cannot be read.
  const int bad = Edge();
  SetList(bad, {Plain(kCdClsLoop)});
  SmallTable t;
  JsTtBrepCtx ctx{&t.tt, t.ents, 0, 0, 0};
  JkErrTestClear();
  EXPECT_EQ(Send(bad, kOmMethodTtAdd, &ctx), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrEdgeNoPedges), 1);
  // All three lists must stay empty, as a map entry or index left behind would belong to an edge
  // the table does not have.
  EXPECT_EQ(t.tt.tbl_edge->count, 0);
  EXPECT_EQ(t.tt.list_idxs->count, 0);
  EXPECT_EQ(t.ents->count, 0);
  // A list that cannot grow takes its database entry back.
  const int e = SeamWithCoedge();
  SmallTable full;
  JsTtBrepCtx ctx2{&full.tt, full.ents, 0, 0, 0};
  int failures = 0;
  // Each pass makes a later allocation fail, on the same table, until a try gets through. A
  // leftover from a failed try would show in that pass or in the final count of one. If no try got
  // through, that count would be 0 and the test would fail.
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = Send(e, kOmMethodTtAdd, &ctx2);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(full.tt.tbl_edge->count, 0) << n;
    EXPECT_EQ(full.tt.list_idxs->count, 0) << n;
  }
  EXPECT_GE(failures, 1);
  EXPECT_EQ(full.tt.tbl_edge->count, 1);
  EXPECT_EQ(Send(e, kOmMethodTtAdd, nullptr), 1);
}

}  // namespace
