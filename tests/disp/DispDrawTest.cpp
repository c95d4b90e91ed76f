// What the library draws appears in the draw log with the state in force.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <GL/gl.h>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispClip.h"
#include "disp/DispCop.h"
#include "disp/DispVbo.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// Draws through the display library and checks the log that records every call with its arguments
// and the state in force, such as matrix, colour and pick identifier. Most drawing goes through
// the function table in the shared YeDispPubVars, whose pickMode turns the same entries into pick
// tests with hits arranged by DiTestAnswers. SetUp resets all of this before each test, and
// several tests rely on that by leaving the pick mode or the arranged answers set.
class DispDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  // Starts from the identity, so the flag that marks it as such has to be cleared once the fourth
  // column holds a shift; otherwise the matrix would contradict its own flag.
  static JsMat3 Shift(double x, double y, double z) {
    JsMat3 m = JgIdentMat3;
    m.ident = 0;
    m.m[0][3] = x;
    m.m[1][3] = y;
    m.m[2][3] = z;
    return m;
  }
  // Takes the colour from the colour table by index but hands on only its red, green and blue,
  // since a pen has no index.
  static DiWireAttr Pen(int colorIndex, int style, int width) {
    const DiColor c = JgColorEnv.color[colorIndex];
    return DiWireAttr{0, {c.r, c.g, c.b}, static_cast<uint8_t>(style), static_cast<uint8_t>(width)};
  }
  // An EXPECT reports a missing entry, because an ASSERT cannot be used in a function that returns
  // a value.
  static GlRecEntry Last(const char* call) {
    GlRecEntry e{};
    const int i = GlRecFindLast(call);
    EXPECT_GE(i, 0) << call;
    GlRecGet(i, &e);
    return e;
  }
};

// ---- the entries of primitive streams ------------------------------------------

TEST_F(DispDraw, CopAStreamIsRecordedWithItsPenAndCount) {
  const DiWireAttr pen{1, {10, 20, 30}, 2, 3};
  const float s[3] = {1, 11, 7};
  EXPECT_EQ(diDrawCop2(&pen, 3, s), 0);
  const GlRecEntry e = Last("diDrawCop2");
  ASSERT_EQ(e.nInts, 7);
  // Flag, red, green, blue, style and width of the pen, then the number of values in the stream.
  const int want[7] = {1, 10, 20, 30, 2, 3, 3};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(e.ints[k], want[k]) << k;
  ASSERT_EQ(e.nReals, 3);
  EXPECT_EQ(e.reals[2], 7.0);
}

TEST_F(DispDraw, CopNullOrEmptyArgumentsAreRefusedAndLogged) {
  const DiWireAttr pen{};
  const float p[3] = {0, 0, 0};
  const int idx[3] = {0, 0, 0};
  EXPECT_EQ(diDrawCop2(nullptr, 3, p), 1);
  EXPECT_EQ(diDrawCop2(&pen, 0, p), 1);
  EXPECT_EQ(diDrawPointSet(&pen, 0, p, nullptr), 1);
  EXPECT_EQ(diDrawCurve(0.1, 0, 1, p, p), 1);
  EXPECT_EQ(diDrawTriMesh(&pen, 1, p, nullptr, 3, idx, 0), 1);
  // Null pen, null normals and three zero counts: each refusal logs one error.
  EXPECT_EQ(JkErrTestCount(), 5);
}

TEST_F(DispDraw, CopPointSetsCurvesAndMeshesKeepTheirPoints) {
  const DiWireAttr pen{0, {1, 2, 3}, 0, 1};
  const float pts[6] = {1, 2, 3, 4, 5, 6};
  const uint8_t colours[6] = {9, 9, 9, 8, 8, 8};
  EXPECT_EQ(diDrawPointSet(&pen, 2, pts, colours), 0);
  GlRecEntry e = Last("diDrawPointSet");
  EXPECT_EQ(e.ints[6], 2);
  // 1 because the points bring their own colours.
  EXPECT_EQ(e.ints[7], 1);
  ASSERT_EQ(e.nPoints, 2);
  EXPECT_EQ(e.points[5], 6.0);
  // Control points of four values: the weight is left out of the points.
  const float groups[4] = {0, 0, 0, 0};
  const float ctrl[8] = {1, 2, 3, 0.5f, 4, 5, 6, 1};
  EXPECT_EQ(diDrawCurve(0.01, 1, 2, groups, ctrl), 0);
  e = Last("diDrawCurve");
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(e.ints[1], 2);
  EXPECT_EQ(e.reals[0], 0.01);
  ASSERT_EQ(e.nPoints, 2);
  // Points are logged as three values each, so index 3 is the x of the second control point and
  // not the weight 0.5 of the first.
  EXPECT_EQ(e.points[3], 4.0);
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float nrm[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const int idx[3] = {0, 1, 2};
  EXPECT_EQ(diDrawTriMesh(&pen, 3, pos, nrm, 3, idx, 0), 0);
  e = Last("diDrawTriMesh");
  EXPECT_EQ(e.ints[6], 3);
  EXPECT_EQ(e.ints[7], 3);
  EXPECT_EQ(e.nPoints, 3);
}

TEST_F(DispDraw, CopInAPickPassTheEntriesAnswerHits) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickMode = 8;
  DiTestAnswers()->pickHitCall = 1;
  const DiWireAttr pen{};
  const float s[3] = {1, 11, 0};
  // A hit answers exactly 1 here.
  EXPECT_EQ(diDrawCop2(&pen, 3, s), 1);
  pv->pickMode = 0;
}

}  // namespace

TEST_F(DispDraw, PolylineUnderPushedMatrixCarriesMatrixAndColour) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const JsMat3 m = Shift(5, 6, 7);
  // The push comes before the drawing, because an entry logs the matrix that is current when it is
  // called.
  ASSERT_EQ(diMatPush(&m), 0);
  const DiWireAttr pen = Pen(2, 1, 3);
  ASSERT_EQ(pv->fn.wireAt(&pen), 0);
  ASSERT_EQ(diDrawSetupWire(), 0);
  const float pts[15] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 0.25f, 2};
  DiPlineRec rec{};
  // The points pointer has no type of its own: precision 1 means floats, 2 means doubles, and it
  // must match the array behind it.
  rec.flag = 1;
  rec.precision = 1;
  rec.count = 5;
  rec.points = pts;
  ASSERT_EQ(pv->fn.polyline(-1, &rec), 0);

  const GlRecEntry e = Last("entry.polyline");
  ASSERT_EQ(e.dim, 3);
  ASSERT_EQ(e.nPoints, 5);
  for (int k = 0; k < 15; ++k) EXPECT_DOUBLE_EQ(e.points[k], static_cast<double>(pts[k]));
  // The pen passed only the colour values, so the index 2 has to be found again from them.
  EXPECT_EQ(e.state.colorIndex, 2);
  EXPECT_EQ(e.state.rgb[0], JgColorEnv.color[2].r);
  EXPECT_EQ(e.state.lineStyle, 1);
  EXPECT_EQ(e.state.lineWidth, 3);
  EXPECT_EQ(e.state.setupMode, kDiSetupWire);
  // Compares the sixteen-element part byte by byte and leaves the identity flag out.
  EXPECT_EQ(std::memcmp(e.state.matrix.m, m.m, sizeof m.m), 0);
  EXPECT_EQ(diMatPop(), 0);
  EXPECT_EQ(DiTestMatDepth(), 0);
}

TEST_F(DispDraw, DoublePrecisionPolylineKeepsItsValues) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // A detour through float would change 0.1, 0.2 and 0.3, so the exact comparison below shows that
  // the values stay doubles all the way.
  const double pts[6] = {0.1, 0.2, 0.3, 1e-17, 2.5, -3.25};
  DiPlineRec rec{};
  rec.precision = 2;
  rec.count = 2;
  rec.points = pts;
  ASSERT_EQ(pv->fn.polyline(0, &rec), 0);
  const GlRecEntry e = Last("entry.polyline");
  ASSERT_EQ(e.nPoints, 2);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(e.points[k], pts[k]);
}

TEST_F(DispDraw, PushesComposeAndPopsRestore) {
  const JsMat3 a = Shift(1, 0, 0), b = Shift(0, 2, 0);
  ASSERT_EQ(diMatPush(&a), 0);
  // The second push multiplies onto the first, so the current matrix holds both shifts, 1 in x and
  // 2 in y.
  ASSERT_EQ(diMatPush(&b), 0);
  EXPECT_DOUBLE_EQ(GlRecStateGet()->matrix.m[0][3], 1);
  EXPECT_DOUBLE_EQ(GlRecStateGet()->matrix.m[1][3], 2);
  // The library's own copy must agree with the matrix in the log state.
  EXPECT_DOUBLE_EQ(YeDispPubVars::get(nullptr)->curMat.m[1][3], 2);
  ASSERT_EQ(diMatPop(), 0);
  EXPECT_DOUBLE_EQ(GlRecStateGet()->matrix.m[1][3], 0);
  void* saved = nullptr;
  // The saved stack comes back as a block that belongs to the caller. The restore does not consume
  // it, so it is freed at the end.
  ASSERT_EQ(diMatSave(&saved), 0);
  ASSERT_EQ(diMatZero(), 0);
  EXPECT_EQ(DiTestMatDepth(), 0);
  ASSERT_EQ(diMatRestore(saved), 0);
  // One push is left after the pop, so clearing takes the depth from 1 to 0 and the restore brings
  // back 1 together with its shift in x.
  EXPECT_EQ(DiTestMatDepth(), 1);
  EXPECT_DOUBLE_EQ(GlRecStateGet()->matrix.m[0][3], 1);
  JkMemFree(&saved);
}

TEST_F(DispDraw, PickIdentifierSetBeforeATriangleIsRecordedWithIt) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_EQ(diDrawSetupColorPickFace(), 0);
  ASSERT_EQ(diColorPickStart(0), 0);
  // The identifier stays in force until the next one is set, so it has to be set before the shape
  // it names: 7 for the polyline, 8 for the face.
  ASSERT_EQ(diColorPickSetID(0, 7), 0);
  const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  DiPlineRec rec{};
  rec.precision = 1;
  rec.count = 3;
  rec.points = tri;
  pv->fn.polyline(-1, &rec);
  ASSERT_EQ(diColorPickSetID(0, 8), 0);
  const float n[3] = {0, 0, 1};
  ASSERT_EQ(diVBOPinPreHili_Draw(tri, n), 0);
  ASSERT_EQ(diColorPickEnd(), 0);

  EXPECT_EQ(Last("entry.polyline").state.pickId, 7);
  EXPECT_EQ(Last("entry.polyline").state.setupMode, kDiSetupColorPickFace);
  EXPECT_EQ(Last("diVBOPinPreHili_Draw").state.pickId, 8);
  // The one-face buffer keeps the normal and the three corners.
  const GlRecEntry face = Last("diVBOPinPreHili_Draw");
  EXPECT_EQ(std::vector<double>(face.reals, face.reals + face.nReals), (std::vector<double>{0, 0, 1}));
  ASSERT_EQ(face.nPoints, 3);
  EXPECT_EQ(std::vector<double>(face.points, face.points + 9), (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
  // Ending the pick pass puts the identifier back to 0, so later drawing carries none.
  EXPECT_EQ(Last("diColorPickEnd").state.pickId, 0);

  int count = 0;
  int* ids = nullptr;
  // The call allocates the array and the caller frees it, which is why it is released before ids
  // is used again below.
  ASSERT_EQ(diColorPickInqPickedIDs(400, 300, 800, 600, 0, &count, &ids), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(ids[0], 7);
  EXPECT_EQ(ids[1], 8);
  JkMemFree(&ids);

  const int only[1] = {8};
  // From here on the arranged list answers instead of the identifiers set above.
  DiTestSetPickedIds(only, 1);
  ASSERT_EQ(diColorPickInqClosestPickedIDs(10, 10, 2, 2, 0, &count, &ids), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(ids[0], 8);
  JkMemFree(&ids);
}

TEST_F(DispDraw, EntriesAnswerPickHitsByCallAndByObject) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiLineRec line{1, {}, {0, 0, 0}, {1, 1, 1}};
  EXPECT_EQ(pv->fn.line(-1, &line), 0) << "no hit outside a pick pass";
  pv->pickMode = 1;
  // Calls are counted from the start of the pick pass: the second one hits, the first and third do
  // not. The line drawn before the pass does not count.
  DiTestAnswers()->pickHitCall = 2;
  EXPECT_EQ(pv->fn.line(-1, &line), 0);
  EXPECT_EQ(pv->fn.line(-1, &line), 1);
  EXPECT_EQ(pv->fn.line(-1, &line), 0);
  EXPECT_EQ(pv->pickCount[0], 1);
  // With the answer by call switched off, the hit depends on the object being drawn, whatever the
  // number of calls.
  DiTestAnswers()->pickHitCall = 0;
  DiTestAnswers()->pickHitObject = 12;
  pv->curObject = 11;
  EXPECT_EQ(pv->fn.line(-1, &line), 0);
  pv->curObject = 12;
  EXPECT_EQ(pv->fn.line(-1, &line), 1);
}

// A polyline hit writes the segment it hit, counted from 1 (segment s joins
// points s - 1 and s): the one nearest the pick centre, in the 3D, 2D and
// pick entries, under a pushed matrix too; a test's answer names one; a
// point list and a miss write none.
TEST_F(DispDraw, APolylineHitWritesItsSegmentFromOne) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickMode = 1;
  // Arranged by object, so every call below hits while curObject is 5, however many there are.
  DiTestAnswers()->pickHitObject = 5;
  pv->curObject = 5;
  const float p3[12] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};  // three sides of a square
  const float p2[8] = {0, 0, 10, 0, 10, 10, 0, 10};
  // Four points make three segments; the polyline is not closed, so no segment joins the last
  // point to the first.
  DiPlineRec rec3{0, 1, {}, 4, {0, 0, 0}, {10, 10, 0}, p3};
  DiPlineRec rec2{0, 1, {}, 4, {0, 0, 0}, {10, 10, 0}, p2};
  struct Case {
    double centre[3];  // the pick centre, a world point
    int segment;
  };
  // Each centre is nearest to one side: (5, -1) is 1 below the side on y = 0, (11, 4) is 1 right
  // of the side on x = 10, (6, 9) is 1 under the side on y = 10. The last centre lies on the first
  // point itself.
  const Case cases[] = {{{5, -1, 0}, 1}, {{11, 4, 0}, 2}, {{6, 9, 0}, 3}, {{0, 0, 0}, 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(diSetPickCenter(c.centre), 0);
    for (auto entry : {pv->fn.polyline, pv->fn.pick}) {
      // A value no segment can have, set anew before each call so that a result left by the
      // previous entry cannot pass.
      pv->pickSegment = -7;
      ASSERT_EQ(entry(-1, &rec3), 1);
      EXPECT_EQ(pv->pickSegment, c.segment) << c.centre[0] << " " << c.centre[1];
    }
    pv->pickSegment = -7;
    ASSERT_EQ(pv->fn.polyline2(-1, &rec2), 1);
    EXPECT_EQ(pv->pickSegment, c.segment) << c.centre[0] << " " << c.centre[1];
  }
  // Under a matrix that moves the polyline by (100, 0, 0), the centre by its
  // first segment's moved image hits that segment.
  const JsMat3 m = Shift(100, 0, 0);
  ASSERT_EQ(diMatPush(&m), 0);
  // Less the shift of 100 this is (5, -1), the first centre of the table, so segment 1 must win
  // again.
  const double moved[3] = {105, -1, 0};
  ASSERT_EQ(diSetPickCenter(moved), 0);
  ASSERT_EQ(pv->fn.polyline(-1, &rec3), 1);
  EXPECT_EQ(pv->pickSegment, 1);
  ASSERT_EQ(diMatPop(), 0);
  // A test's answer; a single point; a point list and a miss leave the word.
  DiTestAnswers()->pickSegment = 3;
  ASSERT_EQ(pv->fn.polyline(-1, &rec3), 1);
  EXPECT_EQ(pv->pickSegment, 3);
  // -1 hands the choice back to the distance calculation.
  DiTestAnswers()->pickSegment = -1;
  DiPlineRec one{0, 1, {}, 1, {0, 0, 0}, {0, 0, 0}, p3};
  ASSERT_EQ(pv->fn.polyline(-1, &one), 1);
  // A single point has no segment, so a hit writes 0, which differs from a miss, where the word is
  // not touched.
  EXPECT_EQ(pv->pickSegment, 0);
  pv->pickSegment = -7;
  ASSERT_EQ(pv->fn.pointList2(-1, &rec2), 1);
  EXPECT_EQ(pv->pickSegment, -7);
  // Another object is current now, so the same polyline misses.
  pv->curObject = 6;
  ASSERT_EQ(pv->fn.polyline(-1, &rec3), 0);
  EXPECT_EQ(pv->pickSegment, -7);
}

TEST_F(DispDraw, ClearBetweenEchoLayersIsRecordedInOrder) {
  ASSERT_EQ(diRTEBaseSaveStart(), 0);
  glClear(0x4000);
  ASSERT_EQ(diRTEBaseSaveNext(0), 0);
  glClear(0x4000);
  ASSERT_EQ(diRTEBaseSaveEnd(1), 0);
  const int start = GlRecFind("diRTEBaseSaveStart", 0);
  // Each search begins where the previous one ended, so rising indexes prove the order of the
  // calls and not just their presence.
  const int clear = GlRecFind("glClear", start);
  const int next = GlRecFind("diRTEBaseSaveNext", clear);
  ASSERT_GE(start, 0);
  ASSERT_GT(clear, start);
  ASSERT_GT(next, clear);
  EXPECT_EQ(GlRecCountOf("glClear"), 2);
  EXPECT_EQ(diRTEBaseSaveNext(6), 1) << "at most six layers";
}

// The icon entry keeps every field of its record: the integers, the reals
// and the image path; a pick pass reports the asked hit and counts it.
TEST_F(DispDraw, IconEntryRecordsItsRecordAndAnswersAPick) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiIconRec rec{};
  rec.kind = 7;
  rec.anchorCls = 58;
  rec.serial = 3;
  rec.path = "/icons/CONS_PERP.bmp";
  rec.x = 1.5f;
  rec.y = -2.0f;
  // This value has no exact float form. The expected real below is widened from the same float,
  // because a plain 0.001 would not compare equal.
  rec.depth = 0.001f;
  rec.slot = 2.0f;
  rec.side = 5;
  rec.width = 12;
  rec.height = 12;
  rec.flags = 2;
  rec.rgb[0] = 0x12;
  rec.rgb[1] = 0x34;
  rec.rgb[2] = 0x56;
  rec.one = 1;
  rec.angle = 0.5;
  rec.screen = 1;
  rec.colored = 1;
  ASSERT_EQ(pv->fn.icon(&rec), 0);
  const GlRecEntry e = Last("entry.icon");
  ASSERT_EQ(e.nInts, 8);
  // The three colour bytes are packed into one integer with red highest: 0x12, 0x34 and 0x56 give
  // 0x123456.
  const int ints[8] = {7, 58, 3, 5, 2, 0x123456, 1, 1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(e.ints[k], ints[k]) << k;
  ASSERT_EQ(e.nReals, 7);
  // Width and height are logged here among the reals, after the angle, unlike in the image entry,
  // which logs them as integers.
  const double reals[7] = {1.5, -2.0, static_cast<double>(0.001f), 2.0, 0.5, 12, 12};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(e.reals[k], reals[k]) << k;
  EXPECT_STREQ(e.text, "/icons/CONS_PERP.bmp");

  DiTestAnswers()->pickHitCall = 1;
  pv->pickMode = 8;
  EXPECT_EQ(pv->fn.icon(&rec), 1);
  EXPECT_EQ(pv->pickCount[0], 1);
  // In this pick mode a hit raises both counters.
  EXPECT_EQ(pv->pickCount[1], 1);
  EXPECT_EQ(pv->fn.icon(nullptr), 1);
}

// The image entry records its id, flags, colour, size, anchor and path, and
// answers a pick pass's hit.
TEST_F(DispDraw, ImageEntryRecordsItsRecordAndAnswersAPick) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiImageRec rec{};
  rec.path = "/icons/ICON1500.png";
  rec.pos[0] = 1.5f;
  rec.pos[2] = -3.0f;
  rec.width = 16;
  rec.height = 16;
  rec.flags = 2;
  rec.rgb[0] = 0x12;
  rec.rgb[1] = 0x34;
  rec.rgb[2] = 0x56;
  ASSERT_EQ(pv->fn.image(9, &rec), 0);
  const GlRecEntry e = Last("entry.image");
  ASSERT_EQ(e.nInts, 5);
  const int ints[5] = {9, 2, 0x123456, 16, 16};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(e.ints[k], ints[k]) << k;
  ASSERT_EQ(e.nReals, 3);
  // The middle coordinate was never set and must appear as the 0 of the cleared record.
  const double reals[3] = {1.5, 0.0, -3.0};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(e.reals[k], reals[k]) << k;
  EXPECT_STREQ(e.text, "/icons/ICON1500.png");

  DiTestAnswers()->pickHitCall = 1;
  pv->pickMode = 8;
  EXPECT_EQ(pv->fn.image(9, &rec), 1);
  EXPECT_EQ(pv->fn.image(9, nullptr), 1);
}

// The marker pick entry records a 3D marker with its shape, as the marker
// entry does, under its own name.
TEST_F(DispDraw, MarkerPickRecordsTheMarkerAndItsShape) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiMarkerRec m{};
  m.flag = 1;
  m.kind = 17;
  m.x = 1;
  m.y = 2;
  m.z = 3;
  ASSERT_EQ(pv->fn.markerPick(&m), 0);
  const GlRecEntry e = Last("entry.markerPick");
  ASSERT_EQ(e.nInts, 7);
  EXPECT_EQ(e.ints[0], 1);
  // The shape is the last integer, after the flag and the fields left at 0.
  EXPECT_EQ(e.ints[6], 17);
  ASSERT_EQ(e.nPoints, 1);
  EXPECT_EQ(e.points[2], 3.0);
  // The two marker entries must not share a name in the log, or a search for one would find the
  // other.
  EXPECT_EQ(GlRecFindLast("entry.marker"), kGlRecNone);
}

// The strips of a face: recorded with their counts and vertices; in a pick
// pass a hit answers the second vertex and keeps the first as the previous.
TEST_F(DispDraw, TripEntryRecordsTheFaceAndAnswersAVertex) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const float vtx[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // A strip is its length followed by that many vertex indexes: three vertices, 0, 1 and 2.
  const int32_t strips[4] = {3, 0, 1, 2};
  DiTripRec t{};
  t.head = 65536;
  t.flag = 1;
  t.nStrips = 1;
  t.nVtx = 3;
  t.strips = strips;
  t.vtx = vtx;
  ASSERT_EQ(pv->fn.trip(4, 9, &t), 0);
  const GlRecEntry e = Last("entry.trip");
  ASSERT_EQ(e.nInts, 7);
  // The first two integers are the call's own arguments; the strip and vertex counts stand at 4
  // and 5.
  EXPECT_EQ(e.ints[0], 4);
  EXPECT_EQ(e.ints[1], 9);
  EXPECT_EQ(e.ints[4], 1);
  EXPECT_EQ(e.ints[5], 3);
  EXPECT_EQ(e.ints[6], 0);
  ASSERT_EQ(e.nPoints, 3);
  EXPECT_EQ(e.points[3], 1.0);
  pv->pickMode = 8;
  DiTestAnswers()->pickHitCall = 1;
  // The answer is a vertex number counted from 1 and not a plain yes, so 2 means the second
  // vertex, with 1 kept as the one before it.
  EXPECT_EQ(pv->fn.trip(4, 9, &t), 2);
  EXPECT_EQ(pv->pickPrevVtx, 1);
  // Leaves the pick pass first, so the 1 returned for a null record below means a refusal and
  // cannot be a vertex.
  pv->pickMode = 0;
  EXPECT_EQ(pv->fn.trip(4, 9, nullptr), 1);
}

// A restore followed by DspSetMat leaves the saved matrix current.
TEST_F(DispDraw, SetMatAfterRestoreKeepsTheSavedMatrix) {
  const JsMat3 m = Shift(1, 2, 3);
  // Without an argument the stack is saved inside the library, so there is no block to free. It is
  // taken before the push, at depth 0.
  ASSERT_EQ(diMatSave(), 0);
  ASSERT_EQ(diMatPush(&m), 0);
  ASSERT_EQ(diMatRestore(), 0);
  ASSERT_EQ(DspSetMat(), 0);
  JsMat3 cur{};
  ASSERT_EQ(diMatGetAct(&cur), 0);
  // The pushed shift would show as 1 here; 0 means DspSetMat took the restored matrix.
  EXPECT_EQ(cur.m[0][3], 0.0);
  EXPECT_EQ(DiTestMatDepth(), 0);
  EXPECT_GE(GlRecFindLast("DspSetMat"), 0);
}
