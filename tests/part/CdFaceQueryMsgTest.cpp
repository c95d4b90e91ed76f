// The face's messages of single fields: variables, attributes, mode and
// layer, sense and frame, box, table reference, feature and name.
#include <vector>

#include "DbLogged.h"
#include "FaceOpsFixture.h"
#include "access/CdNrb.h"
#include "access/CdVersion.h"
#include "access/JsObjGenAt.h"
#include "core/JkGlobals.h"
#include "display/CdObjDisp.h"
#include "feature/CdObjGeneric.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "part/CdShell.h"
#include "geom/GeomCopy.h"
#include "table/TtBuild.h"

namespace {

// Adds the variable message to the face fixture. The code word travels by address, so a test
// checks three results of one call: the status, the data and what the face left in the code word.
class FaceMsg : public FaceOpsTest {
 protected:
  // Sends the code from a local copy and keeps what came back in lastCode. The sign picks the
  // direction: -29 reads idx_tmap into data, 29 writes data to idx_tmap.
  int Var(int f, int code, void* data) {
    int32_t c = code;
    const int st = Send(f, kOmMethodVar, &c, data);
    lastCode = c;
    return st;
  }
  int32_t lastCode = 0;
};

// Each field gets a different number, so two variables mapped to each other's fields would show.
// Variable 100 answers the surface index, which is the 17 given to Face.
TEST_F(FaceMsg, ReadingVariables) {
  const int f = Face(-1, 31, 17);
  F(f)->tol = 0.25;
  F(f)->idx_tmap = 5;
  F(f)->idx_tmap2 = 6;
  F(f)->idx_tmap3 = 7;
  F(f)->idx_brep = 8;
  F(f)->ref_220 = 9;
  F(f)->ref_224 = 10;
  F(f)->tmp_232 = 11;
  F(f)->face_id = 12;
  struct Case {
    int number;
    int32_t value;
  };
  for (const Case c : {Case{29, 5}, Case{28, 6}, Case{36, 7}, Case{59, 8}, Case{100, 17}, Case{176, 9}, Case{177, 10},
                       Case{240, 11}, Case{357, 12}}) {
    // No case expects -99, so a variable that is accepted but never written fails here.
    int32_t v = -99;
    EXPECT_EQ(Var(f, -c.number, &v), 0) << c.number;
    EXPECT_EQ(v, c.value) << c.number;
    // A known variable leaves the code as it was sent; a zeroed code is the sign of an unknown
    // one.
    EXPECT_EQ(lastCode, -c.number);
  }
  double tol = 0;
  EXPECT_EQ(Var(f, -10, &tol), 0);
  EXPECT_EQ(tol, 0.25);
  F(f)->face_dir = -1;
  F(f)->lock_flags = 3;
  F(f)->ft_indx = 2;
  // These variables are one byte wide and read into a uint8_t, so the face may write no more than
  // that. The sense -1 comes back as its unsigned byte, 255.
  for (const Case c : {Case{342, 255}, Case{309, 3}, Case{79, 2}}) {
    uint8_t b = 0;
    EXPECT_EQ(Var(f, -c.number, &b), 0);
    EXPECT_EQ(b, c.value) << c.number;
  }
}

TEST_F(FaceMsg, PermanentBlankingAsAVariable) {
  const int f = Face();
  struct Case {
    uint8_t mode;
    int32_t answer;
  };
  // The modes are given as unsigned bytes but stored signed: 253 is -3, 254 is -2 and 255 is -1.
  // Only -3 answers 1; an ordinary blanked face with 255 does not.
  for (const Case c : {Case{255, 0}, Case{253, 1}, Case{254, 0}, Case{0, 0}}) {
    F(f)->mode = static_cast<int8_t>(c.mode);
    int32_t v = -1;
    EXPECT_EQ(Var(f, -75, &v), 0);
    EXPECT_EQ(v, c.answer) << int(c.mode);
  }
}

TEST_F(FaceMsg, AnUnknownVariableIsCleared) {
  const int f = Face();
  // Variable 75 can be read as -75, as in the test before, yet its positive code counts as
  // unknown, so being readable does not make a variable writable.
  for (int code : {-9999, 9999, -1, 75, 199}) {
    int32_t v = 5;
    EXPECT_EQ(Var(f, code, &v), 0) << code;
    EXPECT_EQ(lastCode, 0) << code;
    // The status is 0 and the data keeps its 5, so the zeroed code is the only thing that tells a
    // caller the variable was not handled.
    EXPECT_EQ(v, 5);
  }
}

TEST_F(FaceMsg, WritingMarksOnlyAChange) {
  const int f = Face();
  F(f)->idx_tmap = 5;
  struct Case {
    int number;
    int32_t value;
    bool marks;
  };
  // The cases run on one face and depend on their order: 29 first writes the 5 already stored,
  // then a 6 that differs. Variable 240 stores its value without marking the face at all.
  for (const Case c : {Case{29, 5, false}, Case{29, 6, true}, Case{240, 40, false}, Case{357, 3, true}}) {
    const int mods = Mods(f);
    int32_t v = c.value;
    EXPECT_EQ(Var(f, c.number, &v), 0);
    EXPECT_EQ(Mods(f) != mods, c.marks) << c.number;
  }
  EXPECT_EQ(F(f)->idx_tmap, 6);
  EXPECT_EQ(F(f)->tmp_232, 40);
  EXPECT_EQ(F(f)->face_id, 3);
}

TEST_F(FaceMsg, DisplayIndicesAsOneVariable) {
  const int f = Face();
  // Only the second word differs between the two writes, 0 and then 20, so it alone decides
  // whether the face is marked.
  int32_t in[5] = {4, 0, 21, 22, 23};
  const int mods = Mods(f);
  EXPECT_EQ(Var(f, 371, in), 0);
  EXPECT_EQ(Mods(f), mods);  // no facets given: not marked
  in[1] = 20;
  EXPECT_EQ(Var(f, 371, in), 0);
  EXPECT_NE(Mods(f), mods);
  int32_t out[5] = {};
  // The negated number reads the five words back in the order they were written.
  EXPECT_EQ(Var(f, -371, out), 0);
  EXPECT_EQ(std::vector<int32_t>(out, out + 5), (std::vector<int32_t>{4, 20, 21, 22, 23}));
}

TEST_F(FaceMsg, AttributesReadAndWritten) {
  const int f = Face();
  F(f)->colour = 9;
  F(f)->layer = 3;
  F(f)->iso_on = 1;
  F(f)->iso_u = 2;
  F(f)->iso_v = 5;
  F(f)->surf_at.front[0] = 10;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(f, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(g.wire.color, 9);
  EXPECT_EQ(g.layer, 3);
  // Byte 40 of the message's surface block is the first front byte of the face's own surface
  // attribute, so the 10 set above shows up there.
  EXPECT_EQ(g.surf[40], 10);
  EXPECT_EQ(std::vector<int>(g.attr, g.attr + 3), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(g.reserved[16], 9);
  // Writing what is there changes nothing.
  g.dir = kJsObjGenAtWrite;
  int mods = Mods(f);
  // The structure just filled by the read goes back unchanged, so every field equals the record
  // and the face must not be marked.
  ASSERT_EQ(Send(f, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(Mods(f), mods);
  // A new colour (kept in the surface attribute by the mask) and a layer.
  g.surf[40] = 99;
  g.reserved[16] = 14;
  // With the mask at 1 the 99 in byte 40 is not taken and the front byte stays 10. The colour
  // comes from reserved[16], 14, although wire.color still holds the 9 that was read.
  g.surfMask = 1;
  g.layer = 6;
  g.attr[1] = 8;
  ASSERT_EQ(Send(f, kOmMethodGenAt, &g), 0);
  EXPECT_NE(Mods(f), mods);
  EXPECT_EQ(F(f)->surf_at.front[0], 10);
  EXPECT_EQ(F(f)->colour, 14);
  EXPECT_EQ(F(f)->layer, 6);
  EXPECT_EQ(F(f)->iso_u, 8);
}

TEST_F(FaceMsg, BlankingAndShowingGoWithAnUndoStep) {
  doc->undoOn = 1;
  // The operations are counted and listed from the transaction log below, so undo is switched on
  // and a transaction opened before the first face is made.
  ASSERT_EQ(OmXnStart(0), 0);
  struct Case {
    uint8_t from, to;
    bool undo;
  };
  // Only a change straight between 0 and 255, either way, records the undo step. 0 to 254 and 254
  // to 255 mark the face without one, and 3 to 3 does neither.
  for (const Case c :
       {Case{0, 255, true}, Case{255, 0, true}, Case{0, 254, false}, Case{254, 255, false}, Case{3, 3, false}}) {
    const int f = Face();
    F(f)->mode = static_cast<int8_t>(c.from);
    // Taken after the face is made, so the codes listed from this position on belong to the mode
    // message and not to the creation.
    const int pos = OmXnOpCnt();
    const int mods = Mods(f);
    uint8_t mode = c.to;
    EXPECT_EQ(Send(f, kOmMethodSetMode, &mode), 0);
    EXPECT_EQ(static_cast<uint8_t>(F(f)->mode), c.to);
    int count = 0;
    int codes[8] = {};
    ASSERT_EQ(OmXnOpCodes(pos, &count, codes, 8), 0);
    bool sawUndo = false;
    // The number of operations can be larger than the array, so the loop stops at eight codes. The
    // step looked for has code -27.
    for (int k = 0; k < count && k < 8; ++k) sawUndo = sawUndo || codes[k] == -27;
    EXPECT_EQ(sawUndo, c.undo) << int(c.from) << "->" << int(c.to);
    EXPECT_EQ(Mods(f) != mods, c.from != c.to) << int(c.from) << "->" << int(c.to);
  }
  doc->undoOn = 0;
}

TEST_F(FaceMsg, LayerAndModeTogether) {
  const int f = Face();
  // The first byte is the layer and the second the mode, both set by one message.
  uint8_t b[2] = {7, 255};
  const int mods = Mods(f);
  EXPECT_EQ(Send(f, kOmMethodShellTrav, b), 0);
  EXPECT_EQ(F(f)->layer, 7);
  EXPECT_EQ(static_cast<uint8_t>(F(f)->mode), 255);
  EXPECT_NE(Mods(f), mods);
}

TEST_F(FaceMsg, TheBoxReadSetAndMerged) {
  const int f = Face();
  double out[6] = {};
  ASSERT_EQ(Send(f, kOmMethodLimits, nullptr, out), 0);
  // Each axis's minimum and maximum; the record keeps minima, then maxima.
  EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{0, 1, 0, 1, 0, 1}));
  const double in[6] = {-1, 4, -2, 5, -3, 6};
  ASSERT_EQ(Send(f, kOmMethodLimits, in), 0);
  EXPECT_EQ(std::vector<double>(F(f)->box, F(f)->box + 6), (std::vector<double>{-1, -2, -3, 4, 5, 6}));
  // Setting the box also moves the sphere to the middle of each axis: (-1 + 4) / 2, (-2 + 5) / 2
  // and (-3 + 6) / 2 are all 1.5.
  EXPECT_FLOAT_EQ(F(f)->sphere[0], 1.5f);
  EXPECT_FLOAT_EQ(F(f)->sphere[1], 1.5f);
  EXPECT_FLOAT_EQ(F(f)->sphere[2], 1.5f);
  struct Case {
    int8_t mode;
    int kind;
    bool merged;
  };
  // A face with mode -1 is left out of the box for kind 0 but still counted for kind 4; a shown
  // face is merged for kind 0.
  for (const Case c : {Case{0, 0, true}, Case{-1, 0, false}, Case{-1, 4, true}}) {
    F(f)->mode = c.mode;
    // The zero box lies inside the face's box, so a merge gives exactly the face's limits and a
    // skipped face leaves six zeros. The two outcomes cannot be confused.
    double box[6] = {0, 0, 0, 0, 0, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodBox);
    m.arg1 = reinterpret_cast<uintptr_t>(box);
    int kind = c.kind;
    m.arg5 = reinterpret_cast<uintptr_t>(&kind);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, f, &m), 0);
    const std::vector<double> want =
        c.merged ? std::vector<double>{-1, 4, -2, 5, -3, 6} : std::vector<double>{0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<double>(box, box + 6), want) << int(c.mode) << c.kind;
  }
}

TEST_F(FaceMsg, TableReferenceFeatureBrepAndGeometry) {
  const int f = Face(-1, -1, 17);
  int32_t ref[2] = {0, 12};
  // A first argument that is not null makes this message a write; null, as further down, makes it
  // a read.
  ASSERT_EQ(Send(f, kOmMethodTtRef, reinterpret_cast<void*>(1), ref), 0);
  EXPECT_EQ(F(f)->tt_face_idx, 12);
  // Starting from 5 shows that the read fills both words, with -1 in the first.
  int32_t got[2] = {5, 5};
  ASSERT_EQ(Send(f, kOmMethodTtRef, nullptr, got), 0);
  EXPECT_EQ(got[0], -1);
  EXPECT_EQ(got[1], 12);
  int32_t ftr = 0;
  ASSERT_EQ(Send(f, kOmMethodFeature, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, -1);
  const int32_t set = 33;
  const int mods = Mods(f);
  ASSERT_EQ(Send(f, kOmMethodSetFeature, &set), 0);
  EXPECT_NE(Mods(f), mods);
  ASSERT_EQ(Send(f, kOmMethodFeature, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, 33);
  F(f)->idx_brep = 4;
  JsObjHandle brep{};
  ASSERT_EQ(Send(f, kOmMethodBrep, nullptr, &brep), 0);
  EXPECT_EQ(brep.idx, 4);
  int32_t geom = 0;
  ASSERT_EQ(Send(f, kOmMethodGeomIdx, nullptr, &geom), 0);
  EXPECT_EQ(geom, 17);
}

// Asked for its feature without an output, a face fails apart from "none
// found" (1), logged.
TEST_F(FaceMsg, FeatureWithoutAnOutputFailsApartFromNone) {
  const int f = Face(-1, -1, 17);
  // The log may already hold entries, so the test compares with the count before the call.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Send(f, kOmMethodFeature, nullptr, nullptr), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdFace method 63"), std::string::npos);
}

TEST_F(FaceMsg, TheSurfacesSenseFollowsTheFace) {
  const int f = Face(-1, -1, PlaneSurface());
  const int saved = JgFtrVersion;
  struct Case {
    int version;
    int8_t dir;
    int word;
  };
  // The surface's word is 1 along the face and 0 for a reversed one. Versions 1320 and 1319 are
  // both run and must give the same answers.
  for (const Case c : {Case{1320, 1, 1}, Case{1320, -1, 0}, Case{1319, 1, 1}, Case{1319, -1, 0}}) {
    JgFtrVersion = c.version;
    F(f)->face_dir = c.dir;
    int32_t copy = 1;
    JsGeomEnt g{};
    ASSERT_EQ(Send(f, kOmMethodGeom, &copy, &g), 0);
    ASSERT_NE(g.srf, nullptr);
    EXPECT_EQ(g.srf->dir, c.word) << c.version << int(c.dir);
    JsObjHandle s{F(f)->idx_geom, nullptr, 0};
    // Each pass asks for a copy and releases it here, before the next one overwrites the only
    // pointer to it.
    CdNrbFree(&s, &g);
  }
  JgFtrVersion = saved;
}

TEST_F(FaceMsg, AReversedFaceTurnsItsFrame) {
  const int f = Face(-1, -1, PlaneSurface());
  for (int8_t dir : {int8_t{1}, int8_t{-1}}) {
    F(f)->face_dir = dir;
    JsMat3 m{};
    ASSERT_EQ(Send(f, kOmMethodGetMat, nullptr, &m), 0);
    // The surface's own frame is the reference, so the check does not depend on which way the
    // plane faces.
    JsMat3 plain{};
    ASSERT_EQ(Send(F(f)->idx_geom, kOmMethodGetMat, nullptr, &plain), 0);
    // The z column: the same for a face along its surface, negated for a
    // reversed one.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(m.m[r][2], dir < 0 ? -plain.m[r][2] : plain.m[r][2]) << int(dir);
  }
}

TEST_F(FaceMsg, AutomaticName) {
  const int f = Face();
  F(f)->face_id = 14;
  struct Case {
    int qa;
    const char* name;
  };
  // The name is a letter and the face's id, 14. The switch alone turns the capital into a small
  // letter, as the version is set to 1900 in both cases.
  for (const Case c : {Case{0, "F14"}, Case{1, "f14"}}) {
    JgMacQaIsRunning = c.qa;
    MacQaVersionSet(1900);
    char text[32] = {};
    JsOmName name;
    // The name structure is tied to the local buffer, so the text the face writes is read from
    // there.
    OmNameProxy(&name, text, sizeof(text));
    EXPECT_EQ(Send(f, kOmMethodName, nullptr, &name), 0);
    EXPECT_EQ(std::string(text), c.name);
  }
  JgMacQaIsRunning = 0;
}

}  // namespace

namespace {

// Adds a surface that has an axis, to set against the plane, which has none.
class FaceAxis : public FaceMsg {
 protected:
  int Cylinder() {
    JsNurbSurf* s = tttest::MakeCylSrf(1.0, 2.0);
    int idx = -1;
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns an int. On failure the index may stay -1.
    EXPECT_EQ(CdNsurfCreate(s, &idx), 0);
    JkSrfFree(&s);
    return idx;
  }
};

TEST_F(FaceAxis, ASurfaceWithAnAxisGivesItAsALine) {
  struct Case {
    bool cylinder;
    int32_t has;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    const int f = Face(-1, -1, c.cylinder ? Cylinder() : PlaneSurface());
    F(f)->colour = 4;
    F(f)->mode = 0;
    const double box[6] = {-1, -1, 0, 1, 1, 2};
    std::memcpy(F(f)->box, box, sizeof(box));
    int32_t has = -1;
    ASSERT_EQ(Send(f, kOmMethodIsLine, nullptr, &has), 0);
    EXPECT_EQ(has, c.has) << c.cylinder;
    JsObjWire w{};
    // The class is preset to -5. For a plane the message still answers 0 but leaves the wire
    // alone, so success does not mean that a line was given.
    w.cls = -5;
    ASSERT_EQ(Send(f, kOmMethodWire, nullptr, &w), 0);
    EXPECT_EQ(w.cls, c.cylinder ? kCdClsLine3 : -5);
    if (c.cylinder) {
      // The line takes the face's colour. Its end points start at v[0] and v[3], and only their x
      // and y are checked.
      EXPECT_EQ(w.at.color, 4);
      // The axis is the cylinder's: x = y = 0.
      EXPECT_NEAR(w.v[0], 0.0, 1e-9);
      EXPECT_NEAR(w.v[1], 0.0, 1e-9);
      EXPECT_NEAR(w.v[3], 0.0, 1e-9);
      EXPECT_NEAR(w.v[4], 0.0, 1e-9);
    }
  }
}

TEST_F(FaceMsg, ATransparentFaceAsksItsShell) {
  CdShellClassSetup();
  int shell = -1;
  ASSERT_EQ(CdShellCreate(-1, &shell), 0);
  const int opaque = Face(-1, shell);
  const int clear = Face(-1, shell);
  // A value of 50 in byte 35 of the surface attribute makes this face transparent, while the other
  // face keeps what the fixture gave it.
  reinterpret_cast<uint8_t*>(&F(clear)->surf_at)[35] = 50;
  JsObjHandle a{opaque, nullptr, 0}, b{clear, nullptr, 0};
  const auto* s = static_cast<const JsCdShell*>(Head(shell)->record);
  // The opaque face goes first: it must leave the shell's flag at 0, which could not be seen once
  // the second face has set it.
  EXPECT_EQ(CdFaceTransShell(&a), 0);
  EXPECT_EQ(s->transparent, 0);
  EXPECT_EQ(CdFaceTransShell(&b), 0);
  EXPECT_EQ(s->transparent, 1);
  // A transparent face whose shell is no shell fails.
  F(clear)->idx_shell = opaque;
  EXPECT_EQ(CdFaceTransShell(&b), 1);
}

TEST_F(FaceMsg, TheSubObjectSwitchPassesModeAndAttributesOn) {
  const int f = Face();
  // A loop whose coedge's edge is an edge object.
  JsCdEdge er{};
  // The edge starts with 0 in the word that holds its mode, so the 255 found later must have come
  // through the face.
  er.wire.last = 0;
  const int e = Plain(kCdClsEdge, er, kCdEdgeRevision);
  F(f)->idx_first_loop = Loop({Coedge(Line(0, 0, 1, 0), 0, 1, 1, 1, e)}, f);
  // With the switch on, layer and mode travel from the face through its loop and coedge to the
  // edge object.
  JgCdDispAllSubObj = 1;
  uint8_t b[2] = {3, 255};
  EXPECT_EQ(Send(f, kOmMethodShellTrav, b), 0);
  EXPECT_EQ(Rec<JsCdEdge>(e)->layer, 3);
  EXPECT_EQ(Rec<JsCdEdge>(e)->wire.last, 255);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  // The rest of the message is zero, so only the layer is flagged as valid here.
  g.validLayer = 1;
  g.layer = 8;
  EXPECT_EQ(Send(f, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(F(f)->layer, 8);
  EXPECT_EQ(Rec<JsCdEdge>(e)->layer, 8);
  JgCdDispAllSubObj = 0;
  // With the switch off the edge must keep the 8 of the previous message instead of taking the 9.
  g.layer = 9;
  EXPECT_EQ(Send(f, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(Rec<JsCdEdge>(e)->layer, 8);
}

TEST_F(FaceMsg, TheFeatureSetThroughTheObjectLayer) {
  const int f = Face();
  JsObjHandle h{f, nullptr, 0};
  // The two numbers land in different fields, 45 in idx_ftr and 12 in ref_224. A handle to a line
  // is refused with 1.
  ASSERT_EQ(CdFaceSetFtr(&h, 45, 12, 0), 0);
  EXPECT_EQ(F(f)->idx_ftr, 45);
  EXPECT_EQ(F(f)->ref_224, 12);
  JsObjHandle other{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdFaceSetFtr(&other, 45, 12, 0), 1);
}

}  // namespace
