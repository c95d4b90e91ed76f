// The display and pick streams of an evaluated dimension: the element
// writers, groups, text bundles, the length walk and memory failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "DmFailAt.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "dimcalc/DmCopious.h"
#include "font/FontTable.h"
#include "font/FontTestFonts.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"

namespace {

using Floats = std::vector<float>;

// Gives the whole list, word 0 (the record count) included. A list without data gives an empty
// vector, so a test can compare a stream that was never built.
Floats Of(const JsDimVList& l) {
  const auto* f = static_cast<const float*>(l.data);
  return f ? Floats(f, f + l.count) : Floats();
}
// Unlike the list form, this skips word 0, which is kept free for the record count. `used` counts
// that word, so only the words the element writers appended are compared.
Floats Of(const JsDmCopBuf& b) { return b.data ? Floats(b.data + 1, b.data + b.used) : Floats(); }

Floats Cat(std::initializer_list<Floats> parts) {
  Floats v;
  for (const Floats& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// A stream in core memory: the record count, then the words.
float* Stream(const Floats& words) {
  float* f = nullptr;
  // dmCopiousLen takes a pointer and no size, so the "past the block" cases need a block from the
  // core allocator rather than a vector's own storage. The caller frees it.
  EXPECT_EQ(JkMemAlloc(words.size() * sizeof(float), &f), 0);
  std::memcpy(f, words.data(), words.size() * sizeof(float));
  return f;
}

// Makes room for n elements, counts them at once and returns the first new one. The tests fill in
// only some fields and rely on the rest being zero, such as the line style of the leaders. Use the
// pointer before the next Add to the same list, which may have to move the data.
template <class T>
T* Add(JsDimVList* l, int kind, int n) {
  EXPECT_EQ(dmVLAlloc(kind, n, l), 0);
  T* e = static_cast<T*>(l->data) + l->count;
  l->count += n;
  return e;
}

// Flag 1 makes a line that is drawn. With kDmElemGroupEnd the entry is no line but the mark that
// closes a group in the list.
JsDmLine LineOf(int colour, int style, int width, double x1, double y1, double x2, double y2, int flag = 1) {
  JsDmLine l{};
  l.words[kDmLineColor] = colour;
  l.words[kDmLineType] = style;
  l.words[kDmLineWidth] = width;
  l.words[kDmLineFlag] = flag;
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  return l;
}

void Points(JsDmPline* p, std::initializer_list<JsPoint2> pts) {
  // A fatal failure here returns from this helper only, so the calling test would carry on with a
  // polyline that has no points.
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &p->points), 0);
  for (const JsPoint2& q : pts) static_cast<JsPoint2*>(p->points.data)[p->points.count++] = q;
}

// Each test gets a zeroed output for whole builds through dmCopious and a zeroed buffer for
// calling one element writer alone. Both are released afterwards, whichever was used.
class Copious : public ::testing::Test {
 protected:
  void TearDown() override {
    // Switches failure injection off first, so a test that stopped halfway can't leave it armed
    // for the cleanup or for the next test.
    JkMemTestFailAt(0);
    out.state = 0;
    dmFreeDimOut(&out);
    dmVLFree(&out.pickStream);
    JkMemFree(&buf.data);
  }
  // Walks the stream's records and returns the words they take. Comparing this with the list's
  // count shows that the count in word 0 and the argument counts of the records agree with what
  // was written.
  int Len(const JsDimVList& l) {
    int n = -1;
    EXPECT_EQ(dmCopiousLen(static_cast<const float*>(l.data), &n), 0);
    return n;
  }
  JsDimOut out{};
  JsDmCopBuf buf{};
};

TEST_F(Copious, AnEmptyOutputHasTheHeaderAndAnEmptyPickStream) {
  out.layer = 7;
  ASSERT_EQ(dmCopious(0, 0, &out), 0);
  // One record: code 14 with the layer. The leading 1 is the record count, not a code.
  EXPECT_EQ(Of(out.dispStream), (Floats{1, 14, 7}));
  EXPECT_EQ(Of(out.pickStream), (Floats{0}));
  EXPECT_EQ(out.dispStream.kind, 3);
  EXPECT_EQ(out.dispStream.owned, 1);
  // The room is exactly the three words in use, although the buffer behind it grows in steps of
  // 200.
  EXPECT_EQ(out.dispStream.capacity, 3);
  EXPECT_EQ(Len(out.dispStream), 3);
  EXPECT_EQ(Len(out.pickStream), 1);
}

TEST_F(Copious, ALineIsItsPenAndItsPoints) {
  out.layer = 7;
  *Add<JsDmLine>(&out.lines, kDmVLLine, 1) = LineOf(3, 1, 2, 0, 0, 10, 0);
  ASSERT_EQ(dmCopious(0, 0, &out), 0);
  // Three records in twelve words: the layer (14), the pen (12 with colour, style and width) and a
  // polyline of two points (2). The count word makes up the twelfth.
  EXPECT_EQ(Of(out.dispStream), (Floats{3, 14, 7, 12, 3, 1, 2, 2, 0, 0, 10, 0}));
  EXPECT_EQ(Len(out.dispStream), 12);
  // Building again replaces the streams it held.
  ASSERT_EQ(dmCopious(0, 0, &out), 0);
  EXPECT_EQ(Of(out.dispStream), (Floats{3, 14, 7, 12, 3, 1, 2, 2, 0, 0, 10, 0}));
}

TEST_F(Copious, EveryKindInItsOrderAndThePointsToThePickStream) {
  // Added in another order than the walk's.
  auto* cp = Add<JsDmCritPnt>(&out.crits, kDmVLCritPoint, 2);
  // The pick stream gets a pen and a point record (15) from this; the 25 appears in neither.
  cp[0] = JsDmCritPnt{4, 0, 1, 1, 25, {}, 0, 0, 0, 1.5, 2.5};
  cp[1].visible = 0;  // an empty slot
  auto* t = Add<JsDmTerm>(&out.terms, kDmVLTerminator, 1);
  *t = JsDmTerm{6, 1, 10, 0, {{1, 2}, {3, 4}, {}, {}}};
  *Add<JsDmLine>(&out.ctrLines, kDmVLLine, 1) = LineOf(5, 0, 1, 1, 1, 2, 2);
  // The element holds its radius and angles before its centre, while the stream has the centre
  // first: 6, 7, then 5, 0.5, 1.5.
  auto* arc = Add<JsDmArc>(&out.arcs, kDmVLArc, 1);
  *arc = JsDmArc{2, 3, 4, 1, 5.0, 0.5, 1.5, 6.0, 7.0};
  auto* c = Add<JsDmCircle>(&out.shapes, kDmVLCircle, 2);
  // The first field picks the record: 1 gives the disc (20), 0 the plain circle (5). Both are
  // written as centre, then radius.
  c[0] = JsDmCircle{1, {}, 9, 0, 1, 1, 0, 2.0, 3.0, 4.0};
  c[1] = JsDmCircle{0, {}, 8, 0, 1, 1, 0, 1.0, 0.0, 0.0};
  auto* p = Add<JsDmPline>(&out.leaders, kDmVLPolyline, 2);
  p[0].color = 1;
  p[0].visible = 1;
  p[0].width = 1;
  Points(&p[0], {{0, 0}, {1, 0}});
  p[1].color = 2;
  p[1].visible = 1;
  p[1].width = 1;
  p[1].filled = 1;
  Points(&p[1], {{0, 0}, {1, 0}, {0, 1}});
  ASSERT_EQ(dmCopious(0, 0, &out), 0);
  // Fifteen records: the header plus a pen and a shape for each of the seven visible elements. The
  // critical points add nothing here.
  EXPECT_EQ(Of(out.dispStream), (Floats{15, 14, 0,                                     // header
                                        12, 1,  0, 1, 3,  2, 0, 0, 1,   0,             // open polyline
                                        12, 2,  0, 1, 4,  1, 3, 0, 0,   1,   0, 0, 1,  // filled polygon
                                        12, 9,  0, 1, 20, 3, 4, 2,                     // disc
                                        12, 8,  0, 1, 5,  0, 0, 1,                     // circle
                                        12, 2,  3, 4, 6,  6, 7, 5, 0.5, 1.5,           // arc
                                        12, 5,  0, 1, 2,  1, 1, 2, 2,                  // line 2
                                        12, 6,  0, 1, 2,  1, 2, 3, 4}));               // terminator 10
  EXPECT_EQ(Of(out.pickStream), (Floats{2, 12, 4, 0, 1, 15, 1.5, 2.5}));
  EXPECT_EQ(Len(out.dispStream), out.dispStream.count);
  EXPECT_EQ(Len(out.pickStream), out.pickStream.count);
}

TEST_F(Copious, ABadStyleAndWidthAreWrittenAndKeptCorrected) {
  JsDmPline p{};
  p.color = 3;
  p.lineType = -2;
  p.width = 0;
  p.visible = 1;
  p.closed = 1;
  Points(&p, {{0, 0}, {4, 0}, {0, 3}});
  ASSERT_EQ(dmCopPolyline(&p, &buf), 0);
  // `closed` turns three points into four by repeating the first. The pen already shows the
  // corrected values, style 0 for -2 and width 1 for 0, and the checks below find the same values
  // stored back in the element.
  EXPECT_EQ(Of(buf), (Floats{12, 3, 0, 1, 3, 4, 0, 0, 4, 0, 0, 3, 0, 0}));
  EXPECT_EQ(buf.records, 2);
  EXPECT_EQ(p.lineType, 0);
  EXPECT_EQ(p.width, 1);
  dmVLFree(&p.points);
}

// Every shape here gets the same four points, and its code decides how many are used and as what:
// an open or closed polyline, a filled polygon, a single line, a circle or a disc. For 11 and 12
// the radius is 4, not the distance of about 4.12 from the first point to the second.
TEST_F(Copious, TerminatorsByShape) {
  struct Case {
    int shape;
    Floats shape_words;  // after the pen 12, colour 2, 0, 1
  } cases[] = {
      {1, {3, 3, 0, 0, 4, 1, 4, -1}},
      {3, {3, 3, 0, 0, 4, 1, 4, -1}},
      {4, {3, 4, 0, 0, 4, 1, 4, -1, 0, 0}},  // closed: the first point again
      {15, {3, 4, 0, 0, 4, 1, 4, -1, 0, 0}},
      {7, {4, 1, 3, 0, 0, 4, 1, 4, -1}},
      {16, {4, 1, 3, 0, 0, 4, 1, 4, -1}},
      {10, {2, 0, 0, 4, 1}},
      {11, {5, 0, 0, 4}},
      {12, {20, 0, 0, 4}},
      {17, {4, 1, 4, 0, 0, 4, 1, 4, -1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    JkMemFree(&buf.data);
    // Zeroing the struct also resets `used` and `records`; freeing the data alone would let the
    // counts run on into the next case.
    buf = JsDmCopBuf{};
    const JsDmTerm t{2, 1, c.shape, 0, {{0, 0}, {4, 1}, {4, -1}, {2, 2}}};
    ASSERT_EQ(dmCopTerm(&t, &buf), 0);
    Floats want{12, 2, 0, 1};
    want.insert(want.end(), c.shape_words.begin(), c.shape_words.end());
    EXPECT_EQ(Of(buf), want);
    EXPECT_EQ(buf.records, 2);
  }
  // Shapes outside the known range are no error: the call succeeds and writes nothing, not even a
  // pen. The buffer still holds the last case, so an unchanged `used` is a real check.
  for (int shape : {0, 18, -1}) {
    const JsDmTerm t{2, 1, shape, 0, {}};
    const int32_t used = buf.used;
    EXPECT_EQ(dmCopTerm(&t, &buf), 0);
    EXPECT_EQ(buf.used, used);
  }
  const JsDmTerm hidden{2, 0, 4, 0, {}};
  const int32_t used = buf.used;
  EXPECT_EQ(dmCopTerm(&hidden, &buf), 0);
  EXPECT_EQ(buf.used, used);
}

// Groups are counted from 1 and each list is split by its own end marks; 0 takes all groups. The
// last group needs no end mark, as the second point shows.
TEST_F(Copious, AGroupTakesOnlyItsElements) {
  // Lines of three groups: x1 = 1, (end), 2, 3, (end), 4, (end); points of two.
  auto* l = Add<JsDmLine>(&out.lines, kDmVLLine, 7);
  l[0] = LineOf(1, 0, 1, 1, 0, 0, 0);
  l[1] = LineOf(0, 0, 0, 0, 0, 0, 0, kDmElemGroupEnd);
  l[2] = LineOf(1, 0, 1, 2, 0, 0, 0);
  l[3] = LineOf(1, 0, 1, 3, 0, 0, 0);
  l[4] = LineOf(0, 0, 0, 0, 0, 0, 0, kDmElemGroupEnd);
  l[5] = LineOf(1, 0, 1, 4, 0, 0, 0);
  l[6] = LineOf(0, 0, 0, 0, 0, 0, 0, kDmElemGroupEnd);
  auto* c = Add<JsDmCritPnt>(&out.crits, kDmVLCritPoint, 3);
  c[0] = JsDmCritPnt{1, 0, 1, 1, 0, {}, 0, 0, 0, 10, 0};
  c[1].visible = kDmElemGroupEnd;
  c[2] = JsDmCritPnt{1, 0, 1, 1, 0, {}, 0, 0, 0, 20, 0};
  // Collects x1 of each line. After the three header words a line takes nine: four for the pen,
  // the code 2 and four coordinates, so x1 is the sixth.
  auto firstXs = [&] {
    Floats xs;
    const Floats s = Of(out.dispStream);
    for (size_t i = 3; i + 8 < s.size() + 1; i += 9) xs.push_back(s[i + 5]);
    return xs;
  };
  ASSERT_EQ(dmCopious(2, 0, &out), 0);
  EXPECT_EQ(firstXs(), (Floats{2, 3}));
  EXPECT_EQ(Of(out.pickStream), (Floats{2, 12, 1, 0, 1, 15, 20, 0}));
  ASSERT_EQ(dmCopious(0, 0, &out), 0);
  EXPECT_EQ(firstXs(), (Floats{1, 2, 3, 4}));
  ASSERT_EQ(dmCopious(4, 0, &out), 0);
  // A group beyond the last is no error; it gives the same streams as an empty output. A negative
  // group or no output at all is refused.
  EXPECT_EQ(Of(out.dispStream), (Floats{1, 14, 0}));
  EXPECT_EQ(Of(out.pickStream), (Floats{0}));
  EXPECT_EQ(dmCopious(-1, 0, &out), 1);
  EXPECT_EQ(dmCopious(0, 0, nullptr), 1);
}

// The walk checks each count before relying on it: it must be whole, not negative and within the
// block. A record count of zero or below means no records, so the length is the count word alone.
// A refused stream reports length 0.
TEST_F(Copious, TheLengthWalkRefusesWhatItCannotRead) {
  struct Case {
    Floats words;
    int status;
    int length;
  } cases[] = {
      {{0}, 0, 1},
      {{-3}, 0, 1},
      {{2, 14, 7, 17}, 0, 4},
      {{1, 3, 2, 0, 0, 1, 1}, 0, 7},
      {{1, 4, 2, 1, 2, 0, 0, 1, 1, 2, 2}, 0, 11},  // a polygon of two loops
      {{1, 28, 2, 65, 0, 1, 2, 3, 4}, 0, 9},       // an image of the converter
      {{1, 8, 1, 2, 3, 4, 5, 6}, 0, 8},            // its three-point arc
      {{1, 9, 2, 0, 0, 1, 1}, 0, 7},               // its curve
      {{1, 99}, 0, 2},                             // codes without arguments
      {{600000, 14, 7}, 1, 0},
      {{1.5, 14, 7}, 1, 0},
      {{2, 14, 7}, 1, 0},               // fewer records than it says
      {{1, 3, -2, 0, 0}, 1, 0},         // a negative point count
      {{1, 3, 1.5, 0, 0, 1, 1}, 1, 0},  // not whole
      {{1, 3, 1e9, 0, 0}, 1, 0},        // past the block
      {{1, 12, 1, 2}, 1, 0},            // the pen's words past the block
      {{1, NAN}, 1, 0},
      {{1, 2.5, 0}, 1, 0},  // a code that is no whole number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    float* s = Stream(c.words);
    // Starts at -1 so that a 0 after a refusal proves the walk set it.
    int len = -1;
    EXPECT_EQ(dmCopiousLen(s, &len), c.status);
    EXPECT_EQ(len, c.length);
    JkMemFree(&s);
  }
  int len = -1;
  EXPECT_EQ(dmCopiousLen(nullptr, &len), 1);
  EXPECT_EQ(len, 0);
}

TEST_F(Copious, AnElementWithoutRoomIsLeftOutWhole) {
  *Add<JsDmLine>(&out.lines, kDmVLLine, 1) = LineOf(3, 1, 2, 0, 0, 10, 0);
  // Enough lines to outgrow the first room of the display stream.
  for (int i = 0; i < 30; ++i) *Add<JsDmLine>(&out.lines, kDmVLLine, 1) = LineOf(1, 0, 1, i, 0, i, 1);
  // The count taken before the failures shows that a failed build gives back whatever it had
  // allocated.
  const long live = JkMemTestLiveBlocks();
  JkMemTestFailAt(1);
  EXPECT_EQ(dmCopious(0, 0, &out), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(out.dispStream.data, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // The second allocation failing ends like the first: status 1, no display stream and no block
  // left over.
  JkMemTestFailAt(2);
  EXPECT_EQ(dmCopious(0, 0, &out), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(out.dispStream.data, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // The growth fails: the lines that had no room are left out, and the
  // stream still reads as the records it holds.
  JkMemTestFailAt(3);
  ASSERT_EQ(dmCopious(0, 0, &out), 0);
  JkMemTestFailAt(0);
  const Floats s = Of(out.dispStream);
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(Len(out.dispStream), out.dispStream.count);
  // Nine words is a whole line with its pen, so no pen was left behind without its line.
  EXPECT_EQ((s.size() - 3) % 9, 0u);
  // One header record plus two for each line that found room: the count follows what was written,
  // not the 31 lines in the list.
  EXPECT_EQ(s[0], 1 + 2 * static_cast<float>((s.size() - 3) / 9));
  EXPECT_LT(s.size(), 3u + 31 * 9);
}

TEST_F(Copious, TheReserveGrowsInStepsOf200) {
  ASSERT_EQ(dmCopReserve(10, &buf), 0);
  EXPECT_EQ(buf.capacity, 200);
  // A fresh buffer already counts one word as used, the place of the record count.
  EXPECT_EQ(buf.used, 1);
  buf.used = 150;
  // 150 + 49 = 199 stays below the room of 200, so nothing grows. One word more would fill it
  // exactly, and that already counts as too little.
  ASSERT_EQ(dmCopReserve(49, &buf), 0);
  EXPECT_EQ(buf.capacity, 200);
  ASSERT_EQ(dmCopReserve(50, &buf), 0);  // reaches the room
  EXPECT_EQ(buf.capacity, 400);
  // 150 + 450 = 600 words are needed, but the room goes from 400 to 1000: the request is rounded
  // up to a multiple of 200 and added to the old room.
  ASSERT_EQ(dmCopReserve(450, &buf), 0);
  EXPECT_EQ(buf.capacity, 1000);
  EXPECT_EQ(dmCopReserve(-1, &buf), 1);
  EXPECT_EQ(dmCopReserve(1, nullptr), 1);
  EXPECT_EQ(buf.capacity, 1000);
}

// A text bundle of one line "AB" at (10, 20), its box 2 x 1.
class CopText : public Copious {
 protected:
  void SetUp() override {
    // Texts are laid out for the active document.
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    // The layout reads the document and the target through these globals, so they have to be set
    // before any text call and cleared again in TearDown.
    JgOm = doc;
    doc->bins[kCdTargSlot] = doc->activeBin;
    targ.handle.idx = 1;
    JgTargObj = &targ;
    b.color = 5;
    b.visible = 1;
    b.lineWidth = 2;
    b.width = 4;
    b.height = 2;
    b.x = 10;
    b.y = 20;
    b.charAspect = 1.0;
    b.charSpace = 0.25;
    b.lineSpace = 1.0;
    b.fontType = 3;
    b.underline = 1;
    std::strcpy(b.fontName, "simplex");
    std::strcpy(b.fontName2, "kanji");
    ASSERT_EQ(dmVLAlloc(kDmVLTextLine, 1, &b.lines), 0);
    b.lines.count = 1;
    JsDmTextLine& l = Line();
    l.charHeight = 1.0;
    l.width = 2;
    l.height = 1;
    l.lineHeight = 0.6;
    l.x = 11;
    l.y = 20.5;
    l.boxX = 11;
    l.boxY = 20.25;
    ASSERT_EQ(dmVLAlloc(kDmVLByte, 3, &l.chars), 0);
    std::memcpy(l.chars.data, "AB", 3);
    // The two letters and their closing zero.
    l.chars.count = 3;
  }
  void TearDown() override {
    // The bundle and the streams are released while the document is still current. The globals are
    // cleared before the document is freed, so neither is left pointing at it.
    dmTextBndlFree(&b);
    Copious::TearDown();
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsDmTextLine& Line() { return static_cast<JsDmTextLine*>(b.lines.data)[0]; }
  JsDimTextBndl b{};
  JsObjDoc* doc = nullptr;
  JsTargObj targ{};
};

TEST_F(CopText, TheAttributeRecordOfALine) {
  b.angle = M_PI / 2;
  b.slantAngle = 15.0;
  JsFnTextAttr at;
  // Fills the record with a pattern first, so a field the call fails to set can't pass as a zero.
  std::memset(&at, 0xee, sizeof at);
  ASSERT_EQ(dmTxtGetBndl(0, &b, &at), 0);
  uint32_t word = 0;
  std::memcpy(&word, &at, 4);
  EXPECT_EQ(word, 0x10001u);
  EXPECT_EQ(at.arcQuality, 0);
  EXPECT_EQ(at.boxKind, 0);
  EXPECT_EQ(at.pitchMode, 3);
  EXPECT_EQ(at.bold, 0);
  EXPECT_EQ(at.lineFlags, 1);
  EXPECT_EQ(at.italic, 0);
  EXPECT_STREQ(at.font, "simplex");
  EXPECT_STREQ(at.font2, "kanji");
  EXPECT_EQ(at.fitMode, 0);
  EXPECT_EQ(at.angle, 0.0f);
  EXPECT_EQ(at.aspect, 1.0f);
  EXPECT_EQ(at.spacing, 0.25f);
  EXPECT_EQ(at.height, 1.0f);
  // The bundle's angle is in radians and the record's in degrees, so a quarter turn becomes 90. It
  // goes into the character angle while `angle` stays 0. The slant is in degrees on both sides.
  EXPECT_EQ(at.charAngle, static_cast<float>(M_PI / 2 * 57.29577951308232));
  EXPECT_EQ(at.lineSpacing, 1.0f);
  EXPECT_EQ(at.slant, 15.0f);
  EXPECT_EQ(at.taper, 1.0f);
  EXPECT_EQ(at.firstIndent, 0.0f);
  EXPECT_EQ(at.mapPoints, 0);
  EXPECT_EQ(at.arcRadius, 0.0f);
  EXPECT_EQ(at.scale, 1.0f);
  EXPECT_EQ(at.point1[0], 11.0f);
  EXPECT_EQ(at.point1[1], 20.5f);
  EXPECT_EQ(at.boxWidth, 0.0f);
  // Bold for a TrueType font of weight code 2 only.
  const JsFnTable kept = JgFnTable;
  JsFontEnt face{};
  std::strcpy(face.name, "simplex");
  face.kind = 4;
  JgFnTable = JsFnTable{1, 1, &face};
  ASSERT_EQ(dmTxtGetBndl(0, &b, &at), 0);
  EXPECT_EQ(at.bold, 1);
  // Same TrueType face, other weight: the font kind alone doesn't make the text bold.
  b.lineWidth = 1;
  ASSERT_EQ(dmTxtGetBndl(0, &b, &at), 0);
  EXPECT_EQ(at.bold, 0);
  JgFnTable = kept;
  EXPECT_EQ(dmTxtGetBndl(1, &b, &at), 1);
  EXPECT_EQ(dmTxtGetBndl(-1, &b, &at), 1);
  EXPECT_EQ(dmTxtGetBndl(0, nullptr, &at), 1);
}

TEST_F(CopText, TheBundleWithoutOutlinesIsItsBoxAndDecorations) {
  // Sets bits 0, 1 and 2 together, so the line gets its box, the bar above and the arc in one run.
  Line().flags = 7;
  b.frameType = 1;
  b.frameFlags = 1;
  ASSERT_EQ(dmCopTextBndl(&b, 1, &buf), 0);
  // The arc runs from 48 to 132 degrees, evenly to both sides of the vertical through the middle
  // of the line.
  const float arcFrom = static_cast<float>(0.8377580409572781);
  const float arcTo = static_cast<float>(2.303834612632515);
  const Floats want = Cat({
      {16, 0, 0, 12, 21},                                                          // group: centre (10 + 2, 20 + 1)
      {12, 5, 0, 2, 3, 5, 11, 20.25, 13, 20.25, 13, 21.25, 11, 21.25, 11, 20.25},  // bit 0: the line's box
      {12, 5, 0, 2, 2, 11, 20.35f, 13, 20.35f},                     // bit 1: (1 - 0.6) / 4 above its base
      {12, 5, 0, 2, 6, 12, 21, 1.2f, arcFrom, arcTo},               // bit 2: the arc, 0.75 above, 1.2 wide
      {18, 1, 4, 10, 20, 14, 20, 14, 22, 10, 22},                   // the bundle's box
      {12, 5, 0, 2, 3, 5, 10, 20, 14, 20, 14, 22, 10, 22, 10, 20},  // frame 1
      {17},
  });
  EXPECT_EQ(Of(buf), want);
  // In the order of the stream: group start, line box, bar, arc, bundle box, frame, group end.
  // Whatever is drawn has a pen of its own and counts twice.
  EXPECT_EQ(buf.records, 1 + 2 + 2 + 2 + 1 + 2 + 1);
}

TEST_F(CopText, TextModeZeroAddsEachLinesOutline) {
  FnTestFonts fonts;
  std::strcpy(b.fontName, FnTestFonts::kName);
  // Mode 1 gives the stream without outlines, which must turn up unchanged at the end of the mode
  // 0 stream.
  ASSERT_EQ(dmCopTextBndl(&b, 1, &buf), 0);
  const Floats bare = Of(buf);
  const int bareRecords = buf.records;
  JkMemFree(&buf.data);
  buf = JsDmCopBuf{};
  ASSERT_EQ(dmCopTextBndl(&b, 0, &buf), 0);
  const Floats full = Of(buf);
  // The pen of the line, then A and B of the test font from the line's
  // start (11, 20.5) less its depth (7 of 21 units at height 1), each its
  // line (10 units wide, 0.25 apart) and its underline (half the spacing
  // longer at each end), then what mode 1 writes.
  EXPECT_EQ(
      full,
      Cat({{12, 5, 0, 2},
           {2, 11, 20.166666f, 11.4761906f, 21.166666f, 2, 10.875f, 20.416666f, 11.6011906f, 20.416666f},
           {2, 11.7261906f, 20.166666f, 12.2023811f, 21.166666f, 2, 11.6011906f, 20.416666f, 12.3273811f, 20.416666f},
           bare}));
  // One pen for the line, then an outline and an underline for each of the two letters. The first
  // underline ends at 11.601, where the second starts, so the two join up.
  EXPECT_EQ(buf.records, bareRecords + 1 + 4);
  // The stream reads through.
  buf.data[0] = static_cast<float>(buf.records);
  int len = 0;
  ASSERT_EQ(dmCopiousLen(buf.data, &len), 0);
  EXPECT_EQ(len, buf.used);
}

// The slot's straight sides run from 11 to 15, one unit right of the box from 10 to 14, and its
// end arcs have radius 1, half the height. It starts at the line's x of 11, while the box record
// (18) keeps the unmoved corners.
TEST_F(CopText, AnInspectionSlotEnclosesTheTextTheLayoutMovedOn) {
  b.angle = 0;
  b.frameType = 2;
  ASSERT_EQ(dmCopTextBndl(&b, 1, &buf), 0);
  const float up = static_cast<float>(M_PI / 2);
  const float down = static_cast<float>(3 * M_PI / 2);
  const Floats want = Cat({
      {18, 1, 4, 10, 20, 14, 20, 14, 22, 10, 22},
      {12, 5, 0, 2, 2, 11, 20, 15, 20},
      {12, 5, 0, 2, 2, 11, 22, 15, 22},
      {12, 5, 0, 2, 6, 15, 21, 1, down, up},
      {12, 5, 0, 2, 6, 11, 21, 1, up, down},
  });
  EXPECT_EQ(Of(buf), want);
}

TEST_F(CopText, AGroupCentreMovesByTheLift) {
  b.frameFlags = 3;
  b.groupOffset = 0.5;
  b.width = 0;  // no box
  ASSERT_EQ(dmCopTextBndl(&b, 1, &buf), 0);
  // The box centre is at y = 20 + 2 / 2 = 21. An offset of 0.5 moves it down by half the height
  // plus the offset, 1 + 0.5, to 19.5; the negative offset below moves it up by as much, to 22.5.
  EXPECT_EQ(Of(buf), (Floats{16, 0, 0, 10, 19.5, 17}));
  JkMemFree(&buf.data);
  buf = JsDmCopBuf{};
  b.groupOffset = -0.5;
  ASSERT_EQ(dmCopTextBndl(&b, 1, &buf), 0);
  EXPECT_EQ(Of(buf), (Floats{16, 0, 0, 10, 22.5, 17}));
}

TEST_F(CopText, AFailedBundleTakesBackWhatItWrote) {
  FnTestFonts fonts;
  std::strcpy(b.fontName, FnTestFonts::kName);
  b.frameFlags = 1;
  Line().flags = 1;
  JsDmLine l = LineOf(1, 0, 1, 0, 0, 1, 1);
  // The buffer holds a line beforehand, so taking back must stop at the bundle's start rather than
  // empty the buffer.
  ASSERT_EQ(dmCopLine(&l, &buf), 0);
  const Floats before = Of(buf);
  // The font table and the font are read once, before the walk.
  JsDmCopBuf first{};
  // A full run into a throwaway buffer gets the font loaded, so the allocations failed below are
  // those of the bundle itself.
  ASSERT_EQ(dmCopTextBndl(&b, 0, &first), 0);
  JkMemFree(&first.data);
  // Fails the first allocation, then the second and so on, until a run finishes without reaching
  // the one chosen.
  for (int fail = 1;; ++fail) {
    SCOPED_TRACE(fail);
    const int32_t used = buf.used;
    bool reached = false;
    const int st = DmFailAt(fail, &reached, [&] { return dmCopTextBndl(&b, 0, &buf); });
    if (st == 0 || !reached) {
      ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
      // Makes sure at least one failure was really tried before the run that succeeded.
      EXPECT_GT(fail, 1);
      break;
    }
    EXPECT_EQ(buf.used, used);
    EXPECT_EQ(Of(buf), before);
    // The two records of the line written first, its pen and its points.
    EXPECT_EQ(buf.records, 2);
  }
  // `before` lacks word 0, hence the 1: the last run has to have added words.
  EXPECT_GT(buf.used, static_cast<int32_t>(before.size()) + 1);
}

}  // namespace
