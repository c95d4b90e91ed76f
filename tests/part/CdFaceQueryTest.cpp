// The face inquiries: shell, loops and edges, box, surfaces, display state,
// isolines and the hole of a face's label.
#include <string>
#include <vector>

#include "DbLogged.h"
#include "FaceOpsFixture.h"
#include "common/DbCallbacks.h"
#include "access/JsObjGenAt.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmGrp.h"
#include "part/CdShell.h"
#include "part/CdPart.h"

namespace {

using FaceQuery = FaceOpsTest;

// Covers both forms of the shell inquiry. The first answers a status and fills an output; the
// second returns the index itself, so -1 is its only sign of failure.
TEST_F(FaceQuery, ShellAndLoopOfAFaceAndOfOtherObjects) {
  const int f = Face(-1, 31);
  F(f)->idx_first_loop = 12;
  const int other = Line(0, 0, 1, 1);
  int shell = 0, loop = 0;
  EXPECT_EQ(CdFaceInqShell(f, &shell), 0);
  EXPECT_EQ(shell, 31);
  EXPECT_EQ(CdFaceInqShell2(f), 31);
  EXPECT_EQ(CdFaceInqLoop(f, &loop), 0);
  EXPECT_EQ(loop, 12);
  // A wrong class: -1 and 1; the shell query reports nothing.
  JkErrTestClear();
  EXPECT_EQ(CdFaceInqShell(other, &shell), 1);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(CdFaceInqShell2(other), -1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdFaceInqLoop(other, &loop), 1);
  EXPECT_EQ(loop, -1);
}

TEST_F(FaceQuery, LoopsInDepthFirstOrder) {
  const int f = Face();
  const int a = SquareLoop(f), b = SquareLoop(f), c = SquareLoop(f), d = SquareLoop(f);
  F(f)->idx_first_loop = a;
  // These links make b the inner loop of a, d the inner loop of b, and c the loop after a. The
  // walk goes inward before it goes on, which gives a, b, d, c.
  Lp(a)->firstInner = b;
  Lp(a)->nextOuter = c;
  Lp(b)->firstInner = d;
  int count = 0;
  int* loops = nullptr;
  ASSERT_EQ(CdFaceGetLoops(f, &count, &loops), 0);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(std::vector<int>(loops, loops + count), (std::vector<int>{a, b, d, c}));
  // The array belongs to the caller, who has to free it.
  JkMemFree(reinterpret_cast<void**>(&loops));
  int n = 0;
  // Called with -1, the inquiry answers 5 for the same four loops, one more than the count above.
  EXPECT_EQ(CdFaceLoopNum(f, -1, &n), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(CdFaceOneLoop(f), 0);
  // Cutting both links of the first loop is enough: the other three still exist but can no longer
  // be reached from the face.
  Lp(a)->firstInner = Lp(a)->nextOuter = -1;
  EXPECT_EQ(CdFaceOneLoop(f), 1);
}

TEST_F(FaceQuery, ALoopTreeThatComesBackEndsTheWalk) {
  const int f = Face();
  const int a = SquareLoop(f), b = SquareLoop(f);
  F(f)->idx_first_loop = a;
  Lp(a)->nextOuter = b;
  struct Case {
    int link;  // what b's next or inner names
    bool inner;
  };
  // With a leading to b, the walk is closed in three ways: b's next is a, b's inner is a, or b's
  // next is b itself. Without a check each of them would run forever.
  for (const Case c : {Case{a, false}, Case{a, true}, Case{b, false}}) {
    // The link not under test is set to -1, so the cycle can be closed only by the one the case
    // names.
    Lp(b)->nextOuter = c.inner ? -1 : c.link;
    Lp(b)->firstInner = c.inner ? c.link : -1;
    int count = 7;
    // The pointer starts as something other than null, so a null afterwards must have been written
    // by the failing call. It is never followed or freed.
    int* loops = reinterpret_cast<int*>(&count);
    EXPECT_EQ(CdFaceGetLoops(f, &count, &loops), 1) << c.link << c.inner;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(loops, nullptr);
  }
  // A face without loops: none, 0.
  const int bare = Face();
  int count = 3;
  int* loops = nullptr;
  EXPECT_EQ(CdFaceGetLoops(bare, &count, &loops), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(loops, nullptr);
}

TEST_F(FaceQuery, EdgesByMode) {
  const int f = Face();
  // Makes a loop of two coedges whose edges are numbered e0 and e0 + 1, so an edge's number tells
  // its loop: 201 and 202 belong to b.
  auto loopOf = [&](int e0) {
    const int loop = Loop({Coedge(Line(0, 0, 1, 0), 0, 1, 1, 1, e0), Coedge(Line(1, 0, 0, 0), 0, 1, 1, 1, e0 + 1)}, f);
    return loop;
  };
  const int a = loopOf(101), b = loopOf(201), c = loopOf(301);
  F(f)->idx_first_loop = a;
  // a is the first loop, b its inner loop and c the one after b, so b and c are both inside a.
  Lp(a)->firstInner = b;
  Lp(b)->nextOuter = c;
  struct Case {
    int mode;
    std::vector<int> edges;
  };
  // Mode 2 lists the edges of every loop, 1 those of the first loop only, and 0 those of the
  // others. An unlisted mode such as 7 behaves like 0.
  const std::vector<Case> cases = {
      {2, {101, 102, 201, 202, 301, 302}},
      {1, {101, 102}},
      {0, {201, 202, 301, 302}},
      {7, {201, 202, 301, 302}},
  };
  for (const Case& c : cases) {
    JsOmList list{};
    ASSERT_EQ(CdFaceEdges2(f, c.mode, &list), 0) << c.mode;
    EXPECT_EQ(std::vector<int>(list.array, list.array + list.count), c.edges) << c.mode;
    JkMemFree(reinterpret_cast<void**>(&list.array));
  }
  JsOmList list{};
  ASSERT_EQ(CdFaceEdges(f, &list), 0);
  // The form without a mode gives the same number as mode 2: three loops of two edges.
  EXPECT_EQ(list.count, 6);
  JkMemFree(reinterpret_cast<void**>(&list.array));
  EXPECT_EQ(CdFaceEdges(Line(0, 0, 1, 1), &list), 1);
}

TEST_F(FaceQuery, BoxPrimitiveAndGeometryMark) {
  const int s = PlaneSurface();
  const int f = Face(-1, -1, s);
  double box[6] = {};
  ASSERT_EQ(CdFaceBox(f, box), 0);
  // This inquiry keeps the record's order, minima and then maxima, unlike the limits message,
  // which pairs them by axis.
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{0, 0, 0, 1, 1, 1}));
  struct Case {
    int kind;
    int prim;
  };
  // Kinds 0, 1, 4 and 25 count as primitive; 3, 9 and 26 do not. The same surface is changed in
  // place, so the answer must be read from it afresh each time.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 1}, Case{25, 1}, Case{3, 0}, Case{9, 0}, Case{26, 0}}) {
    Rec<JsCdNsurf>(s)->kind = static_cast<int8_t>(c.kind);
    EXPECT_EQ(CdFaceIsPrim(f), c.prim) << c.kind;
  }
  // A face made without a surface is simply not primitive.
  EXPECT_EQ(CdFaceIsPrim(Face()), 0);
  JsObjHandle h{f, nullptr, 0};
  F(f)->geom_mod = 1;
  EXPECT_EQ(CdFaceGeomMod(&h), 1);
  JsObjHandle other{s, nullptr, 0};
  // The handle names the surface and not a face. The answer is 0, the same as for a face that is
  // not marked.
  EXPECT_EQ(CdFaceGeomMod(&other), 0);
}

TEST_F(FaceQuery, SurfaceWithSenseAndTrimBoundary) {
  const int s = PlaneSurface();
  const int f = Face(-1, -1, s);
  F(f)->idx_first_loop = SquareLoop(f, 0.25, 0.25, 0.5);
  struct Case {
    int8_t dir;
    int loopMode;
    int dirWord;
    int ntrim;
  };
  // A sense of 0 counts as along the surface, so only -1 clears the word. The last case asks for
  // the loops as well and gets one trim boundary with the square's four curves.
  for (const Case c : {Case{0, 0, 1, 0}, Case{-1, 0, 0, 0}, Case{1, 1, 1, 1}}) {
    F(f)->face_dir = c.dir;
    JsNurbSurf* srf = nullptr;
    ASSERT_EQ(CdFaceInqNrb(nullptr, f, c.loopMode, &srf), 0);
    ASSERT_NE(srf, nullptr);
    EXPECT_EQ(srf->dir, c.dirWord) << int(c.dir);
    EXPECT_EQ(srf->ntrim, c.ntrim);
    if (c.ntrim) {
      EXPECT_EQ(srf->trim[0].ncrv, 4);
    }
    // Every successful call hands over a new surface, which must be freed before the next pass
    // reuses the pointer.
    JkSrfFree(&srf);
  }
}

TEST_F(FaceQuery, ASurfaceThatIsNoNurbsSurfaceGivesNone) {
  const int f = Face(-1, -1, Line(0, 0, 1, 1));
  // A local surface serves as a start value that is not null. A failing call must replace it with
  // null, or a caller would go on to free or read something it was never given.
  JsNurbSurf junk{};
  JsNurbSurf* srf = &junk;
  EXPECT_EQ(CdFaceInqNrb(nullptr, f, 0, &srf), 1);
  EXPECT_EQ(srf, nullptr);
  // A face whose loop cannot become a profile frees the surface it made.
  const int f2 = Face(-1, -1, PlaneSurface());
  // The loop has no coedges, so no profile can be made from it although the surface itself is
  // sound.
  F(f2)->idx_first_loop = Loop({}, f2);
  srf = &junk;
  EXPECT_EQ(CdFaceInqNrb(nullptr, f2, 1, &srf), 1);
  EXPECT_EQ(srf, nullptr);
  // An unknown bin.
  EXPECT_EQ(CdFaceInqNrb("no such bin", f2, 0, &srf), 1);
}

TEST_F(FaceQuery, TheCoveredSurfaceIsTheFirstLoopsBox) {
  const int f = Face(-1, -1, PlaneSurface());
  F(f)->idx_first_loop = SquareLoop(f, 0.25, 0.5, 0.5);
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(CdFaceInqTiteNrb(f, &srf), 0);
  ASSERT_NE(srf, nullptr);
  // The square starts at u 0.25 and v 0.5 with side 0.5, so the covered surface runs from 0.25 to
  // 0.75 in u and from 0.5 to 1.0 in v.
  EXPECT_DOUBLE_EQ(srf->uk.t0, 0.25);
  EXPECT_DOUBLE_EQ(srf->uk.t1, 0.75);
  EXPECT_DOUBLE_EQ(srf->vk.t0, 0.5);
  EXPECT_DOUBLE_EQ(srf->vk.t1, 1.0);
  JkSrfFree(&srf);
  F(f)->idx_first_loop = -1;
  // There is no first loop to take the box from, so the call fails; it does not fall back to the
  // whole surface.
  EXPECT_NE(CdFaceInqTiteNrb(f, &srf), 0);
  EXPECT_EQ(srf, nullptr);
}

TEST_F(FaceQuery, TheTrimmedSurfaceRestoresTheLimitSwitch) {
  const int f = Face(-1, -1, PlaneSurface());
  F(f)->idx_first_loop = SquareLoop(f, 0.25, 0.25, 0.5);
  const int other = Line(0, 0, 1, 1);
  struct Case {
    int index;
    int before;
    int status;
  };
  // Success and failure are each run with the switch at 0 and at 1, so a call that always left a
  // fixed value behind would fail one of the cases.
  for (const Case c : {Case{f, 0, 0}, Case{f, 1, 0}, Case{other, 0, 1}, Case{other, 1, 1}}) {
    JgNsurfUseLim = c.before;
    JsNurbSurf* srf = nullptr;
    EXPECT_EQ(CdFaceInqTrmNrb(c.index, &srf), c.status) << c.index;
    // The switch is global, so a value left behind after a failure would change how later surfaces
    // are read.
    EXPECT_EQ(JgNsurfUseLim, c.before) << c.index;
    EXPECT_EQ(srf != nullptr, c.status == 0);
    if (srf) {
      EXPECT_EQ(srf->ntrim, 1);
    }
    JkSrfFree(&srf);
  }
  JgNsurfUseLim = 0;
}

TEST_F(FaceQuery, TheOwningFormThrowsNamingItsSource) {
  const int other = Line(0, 0, 1, 1);
  // This face has a surface but no loop, so it gets past the class check that stops the line and
  // fails later.
  const int noBox = Face(-1, -1, PlaneSurface());
  for (int index : {other, noBox}) {
    try {
      CdFaceSrfPtr p = CdFaceInqTrmNrb(index);
      // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the loop go
      // on to the next index.
      ADD_FAILURE() << "no exception for " << index;
    } catch (const JK::JkException& e) {
      EXPECT_EQ(e.file(), std::string("src\\class\\YeDbFace"));
    }
  }
  const int f = Face(-1, -1, PlaneSurface());
  F(f)->idx_first_loop = SquareLoop(f);
  // The returned pointer owns the surface and frees it at the end of the test, so there is no
  // JkSrfFree here.
  CdFaceSrfPtr p = CdFaceInqTrmNrb(f);
  ASSERT_NE(p.get(), nullptr);
  EXPECT_EQ(p->ntrim, 1);
}

// The status form answers the owning form's exception as its failure,
// logged once with the file and line it was raised at.
TEST_F(FaceQuery, TheStatusFormLogsWhereTheOwningFormRaised) {
  const int other = Line(0, 0, 1, 1);
  int line = 0;
  try {
    // This call serves only to learn the line the exception reports, so the expected text further
    // down needs no fixed number.
    CdFaceSrfPtr p = CdFaceInqTrmNrb(other);
  } catch (const JK::JkException& e) {
    line = e.line();
  }
  ASSERT_NE(line, 0);
  // Cleared after the first call, so the single entry counted below comes from the status form.
  JkErrTestClear();
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(CdFaceInqTrmNrb(other, &srf), 1);
  EXPECT_EQ(srf, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrInternal), 1);
  const std::string text = DbLoggedText(kDbErrInternal);
  const std::string detail = "CdFaceInqTrmNrb at src\\class\\YeDbFace line " + std::to_string(line);
  // The alert's text, or its number while the alert file is not loaded.
  EXPECT_EQ(text, JkDbErrID() != 0 ? detail + ": internal error" : "Error 9004: " + detail);
}

TEST_F(FaceQuery, DisplayStateAndPermanentBlanking) {
  const int f = Face();
  F(f)->layer = 4;
  F(f)->colour = 9;
  F(f)->surf_at.front[0] = 200;
  JsObjHandle h{f, nullptr, 0};
  // The mode starts at 1 because the face's is 0; a mode that was never written would otherwise go
  // unnoticed.
  uint8_t layer = 0, mode = 1, colour = 0;
  JsSurfAt at{};
  ASSERT_EQ(CdFaceGetDisp(&h, &layer, &mode, &colour, &at), 0);
  EXPECT_EQ(layer, 4);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(colour, 9);
  EXPECT_EQ(at.front[0], 200);
  // Each output may be left out, even all four at once.
  EXPECT_EQ(CdFaceGetDisp(&h, nullptr, nullptr, nullptr, nullptr), 0);
  struct Case {
    int8_t mode;
    int answer;
  };
  // Only -3, the byte 253, is permanent blanking. The neighbouring negative modes -2 and -1 answer
  // 0.
  for (const Case c : {Case{0, 0}, Case{-3, 1}, Case{-2, 0}, Case{-1, 0}, Case{5, 0}}) {
    F(f)->mode = c.mode;
    EXPECT_EQ(CdFaceIsPermaBlanked(&h), c.answer) << int(c.mode);
  }
  JsObjHandle other{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdFaceIsPermaBlanked(&other), 0);
  int disp = 0;
  F(f)->idx_disp = 44;
  EXPECT_EQ(CdFaceIdxDsp(f, &disp), 0);
  EXPECT_EQ(disp, 44);
}

TEST_F(FaceQuery, TheAttributeCallbackSkipsFacesKeepingTheirOwn) {
  const int f = Face();
  F(f)->colour = 12;
  F(f)->surf_at.prop[0] = 77;
  JsObjHandle h{f, nullptr, 0};
  JsObjGenAt g{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&g);
  // The result is -1 when the face handed over its attributes and 0 when it was skipped. The
  // colour is filled in twice, in wire.color and in reserved[16].
  EXPECT_EQ(CdFaceGetAttrCb(&h, &m), -1);
  EXPECT_EQ(g.wire.color, 12);
  EXPECT_EQ(g.surf[32], 77);
  EXPECT_EQ(g.validSurf, 1);
  EXPECT_EQ(g.reserved[16], 12);
  F(f)->lock_flags = 1;
  // A fresh structure, so that validSurf can be 1 only if the locked face was read after all.
  JsObjGenAt g2{};
  m.arg1 = reinterpret_cast<uintptr_t>(&g2);
  EXPECT_EQ(CdFaceGetAttrCb(&h, &m), 0);
  EXPECT_EQ(g2.validSurf, 0);
}

TEST_F(FaceQuery, IsolineCounts) {
  struct Case {
    int u, v;
    uint8_t on, isoU, isoV;
  };
  // A count of -1 keeps the stored one: (2, -1) turns 3 and 4 into 2 and 4. Two of them switch the
  // isolines off and keep both counts, while (0, 0) leaves them on with none to draw.
  const std::vector<Case> cases = {
      {-1, -1, 0, 3, 4},
      {2, -1, 1, 2, 4},
      {-1, 5, 1, 3, 5},
      {0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->iso_on = 1;
    F(f)->iso_u = 3;
    F(f)->iso_v = 4;
    // Set to a nonzero index so that the reset to 0 can be seen; the old display index must not
    // outlive a change of the counts.
    F(f)->idx_disp = 40;
    JgCdFaceIsoChanged = 0;
    JsObjHandle h{f, nullptr, 0};
    const int mods = Mods(f);
    ASSERT_EQ(CdFaceNumIso(&h, c.u, c.v), 0);
    EXPECT_EQ(F(f)->iso_on, c.on) << c.u << c.v;
    EXPECT_EQ(F(f)->iso_u, c.isoU);
    EXPECT_EQ(F(f)->iso_v, c.isoV);
    EXPECT_EQ(F(f)->idx_disp, 0);
    EXPECT_EQ(JgCdFaceIsoChanged, 1);
    EXPECT_NE(Mods(f), mods);
  }
  JsObjHandle other{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdFaceNumIso(&other, 1, 1), 1);
}

TEST_F(FaceQuery, SingleFaceOfAShellNeedsTheShellsFaces) {
  CdShellClassSetup();
  int shell = -1;
  ASSERT_EQ(CdShellCreate(-1, &shell), 0);
  const int f = Face(-1, shell);
  // Naming the shell in the face is not enough. The face must also be in the shell's group of
  // faces, so it is added here by hand.
  ASSERT_EQ(OmGrpAdd2(&static_cast<JsCdShell*>(Head(shell)->record)->faceGrp, f), 0);
  JsObjHandle h{f, nullptr, 0};
  int triple[3] = {5, 5, 5};
  // The shell's one face.
  EXPECT_EQ(CdFaceSingle(&h, triple), 1);
  EXPECT_EQ(std::vector<int>(triple, triple + 3), (std::vector<int>{shell, 0, 0}));
  // A second face: not single.
  ASSERT_EQ(OmGrpAdd2(&static_cast<JsCdShell*>(Head(shell)->record)->faceGrp, Face(-1, shell)), 0);
  // The first word goes back from the shell's index to -1, so nothing of the earlier answer
  // remains in the array.
  EXPECT_EQ(CdFaceSingle(&h, triple), 0);
  EXPECT_EQ(std::vector<int>(triple, triple + 3), (std::vector<int>{-1, 0, 0}));
  // A shell index that is no shell: not single either.
  F(f)->idx_shell = f;
  EXPECT_EQ(CdFaceSingle(&h, triple), 0);
  JsObjHandle other{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdFaceSingle(&other, triple), 1);
}

TEST_F(FaceQuery, TheHoleWalkEndsWithTheLabel) {
  // A part with label method 0 owning the face's brep.
  JsCdPart part{};
  part.lblMethod = 0;
  const int p = Plain(kCdClsPart, part);
  JsCdBrep brep{};
  // The part is reached from the face by way of its brep, so the brep names the part here and the
  // face names the brep below.
  brep.parent = p;
  const int b = Plain(kCdClsBrep, brep, 2);
  const int f = Face();
  F(f)->idx_brep = b;
  JsObjHandle h{f, nullptr, 0};
  // Labels whose markers run to the end: a uid cut short, a skipped
  // sub-label at the end, words without markers.
  const std::vector<std::vector<int>> labels = {{-16, 4, 5, 0}, {-46, 3, 3, 0}, {7, 8, -16, 0}};
  // Every label ends with 0. In the first, -16 is followed by just 4 and 5 before that end, and in
  // the last by nothing, so a walk that trusted the marker would read past the label.
  for (const auto& lbl : labels) {
    ASSERT_EQ(OmLblSet(&h, lbl.data()), 0);
    int feature = 0;
    // Finding no hole is not a failure: the status is 0 and the feature is -1. The line at the end
    // gives -1 as well, but with status 1.
    EXPECT_EQ(CdFaceInqHoleFtr(f, &feature), 0);
    EXPECT_EQ(feature, -1);
  }
  int feature = 0;
  EXPECT_EQ(CdFaceInqHoleFtr(Line(0, 0, 1, 1), &feature), 1);
  EXPECT_EQ(feature, -1);
}

}  // namespace
