// Glyph drawing and placement: character codes and Thai clusters, stroke
// and TrueType glyphs as text items, flattening, decorations, the advance
// and the point transform.
#include "font/FontGlyph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "font/FontCodePage.h"
#include "font/FontErr.h"
#include "font/FontStroke.h"
#include "font/FontTTGlyph.h"

namespace {

// Turns characters into drawable items and places them in a text. fnCharCodeGet finds a
// character's code and Thai cluster length, and fnClusterItemsGet appends the items of its glyph
// and marks in glyph units. fnCharItemsPlace then flattens the curves, adds decoration lines, lets
// fnCharAdvance move the pen, and sends the points through scale, fnTextPtXform and pen. The
// layout carries the pen and the run's advance from one character to the next, and gPrevAdvance
// carries the last advance, so a run must be placed in order from position 0.
constexpr double kPi = 3.14159265359;

// The byte of a unit in a Thai single-byte font: TIS-620 for the Thai
// block, else its low 8 bits.
unsigned ThaiByte(char16_t u) { return u >= 0x0E00 && u <= 0x0E7F ? u - 0x0E00 + 0xA0 : u & 0xFF; }

// The order of the tests matters: 207 is caught as class 2 before the ranges, while 196 and 198
// are left out of class 3 to become class 7 further down. A byte that no test names gets 0.
int ThaiClass(unsigned b) {
  if (b < 32 || (b >= 127 && b <= 160)) return 1;
  if (b <= 126 || b == 207 || b == 220 || b == 223 || b == 230 || b == 239 || (b >= 240 && b <= 251)) return 2;
  if (b >= 161 && b <= 206 && b != 196 && b != 198) return 3;
  if (b >= 224 && b <= 228) return 4;
  if (b == 208 || b == 210 || b == 211) return 5;
  if (b == 229) return 6;
  if (b == 196 || b == 198) return 7;
  if (b == 216) return 8;
  if (b == 217) return 9;
  if (b == 212) return 10;
  if (b == 209 || b == 214) return 11;
  if (b == 213 || b == 215) return 12;
  if (b >= 232 && b <= 235) return 13;
  if (b == 236 || b == 237) return 14;
  if (b == 231) return 15;
  if (b == 238) return 16;
  if (b == 218) return 17;
  return 0;
}

// Gives the number of units drawn as one character, 1 to 3. U+0E01, U+0E38, U+0E48 become bytes
// 161, 216, 232 and classes 3, 8, 13, a listed triple, so the result is 3. If the third unit does
// not fit but the second has a class from 8 to 17, the result is 2.
int Cluster(const char16_t* text) {
  int cls[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // Stops at the closing zero, so the look-ahead does not read past the end of the text.
    if ((text[i] & 0xFF) == 0) break;
    cls[i] = ThaiClass(ThaiByte(text[i]));
  }
  if (cls[0] != 3) return 1;
  static const int three[][2] = {{8, 13}, {8, 14}, {10, 13}, {10, 14}, {9, 13}, {11, 13}, {12, 13}, {12, 15}};
  for (const auto& t : three)
    if (cls[1] == t[0] && cls[2] == t[1]) return 3;
  return cls[1] >= 8 && cls[1] <= 17 ? 2 : 1;
}

bool Thai() { return JkLangVerify("Thai") != 0; }

// The code page of a double-byte font by the current language.
int DoubleBytePage() {
  // The first language that matches decides; any other language gets code page 936.
  if (JkLangVerify("Japanese")) return kFnCp932;
  if (JkLangVerify("Korean")) return kFnCp949;
  if (JkLangVerify("Chinese-traditional")) return kFnCp950;
  return kFnCp936;
}

// Reads big-endian values of a record within the image.
struct Reader {
  // A read past the end clears ok, returns 0 and leaves the position alone. StrokeGlyph can
  // therefore read a run of values and test ok once afterwards.
  const uint8_t* p;
  size_t size;
  size_t at;
  bool ok = true;
  uint16_t u16() {
    if (at + 2 > size) return ok = false, 0;
    const uint16_t v = static_cast<uint16_t>(p[at] << 8 | p[at + 1]);
    at += 2;
    return v;
  }
  float f32() {
    if (at + 4 > size) return ok = false, 0.0f;
    const uint32_t v = static_cast<uint32_t>(p[at]) << 24 | static_cast<uint32_t>(p[at + 1]) << 16 |
                       static_cast<uint32_t>(p[at + 2]) << 8 | p[at + 3];
    at += 4;
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
  }
  // n points as float pairs into a new array; false when they pass the
  // image or memory runs out.
  bool points(size_t n, float** out) {
    *out = nullptr;
    if (n == 0) return true;
    // A point is two 16-bit values, 4 bytes in the image, and becomes two floats in memory. The
    // size is tested before the allocation, so a damaged count cannot ask for memory that the
    // image does not back.
    if (at + 4 * n > size) return ok = false;
    if (JkMemAlloc(sizeof(float) * 2 * n, out) != 0 || !*out) return false;
    for (size_t k = 0; k < 2 * n; ++k) (*out)[k] = u16();
    return true;
  }
};

// Room for n items (and four more) in *items of *count; false when memory
// runs out.
bool Room(JsFnTextItem** items, int count, int n) { return fnTextItemsReserve(count, n, items) == 0; }

// Appends the items of one stroke glyph after the *count already there, and moves *count only on
// success. A code the font does not have gives 1 without an alert, a damaged record gives 1 with
// one, and lack of memory gives kFnGlyphNoMem.
int StrokeGlyph(uint32_t code, const FnFontSlot* f, int build, int* count, JsFnTextItem** items, float* advance) {
  if (code > 65535 || !f->image || !f->symIndex) return 1;
  int index = 0;
  if (fnCode2Index(static_cast<int>(code), f->rangeCount, f->rangeFirst, f->rangeLast, &index) != 0) return 1;
  if (index < 0 || index >= f->codeTotal || f->symIndex[index] == 0) return 1;
  Reader r{f->image, f->imageSize, f->symIndex[index]};
  // A record starts with the advance and six counts, 14 bytes in all: lines, polylines, arcs,
  // three-point arcs, polygons and curves. The loops below must read them in this order.
  const float adv = r.u16();
  uint16_t n[6];
  for (uint16_t& v : n) v = r.u16();
  if (!r.ok) return FnErrLog(kFnErrBadFont, "fnGlyphItemsGet: a record past the image");
  *advance = adv;
  if (!build) return 0;
  const int total = n[0] + n[1] + n[2] + n[3] + n[4] + n[5];
  // Room for the whole glyph is made at once, because the references that next returns would
  // dangle if the array moved while items are being filled.
  if (!Room(items, *count, total)) return kFnGlyphNoMem;
  const int start = *count;
  int made = start;
  // A record read past the image has cleared r.ok; every other failure
  // here is memory.
  auto fail = [&]() {
    // Releases just the items of this glyph, the half-filled one included, and keeps those of
    // earlier glyphs. The array itself goes only when it held nothing before.
    fnTextItemsFree(made - start, *items + start);
    *count = start;
    if (start == 0) JkMemFree(items);
    return r.ok ? kFnGlyphNoMem : 1;
  };
  auto next = [&](uint16_t type) -> JsFnTextItem& {
    // The item is counted before it is filled, so that fail covers it, and zeroed so that it holds
    // no stale pointer at that moment.
    JsFnTextItem& it = (*items)[made++];
    std::memset(&it, 0, sizeof it);
    it.itemType = type;
    return it;
  };
  for (int k = 0; k < n[0]; ++k) {
    JsFnTextItem& it = next(kFnItemLine);
    // Values in braces are evaluated from left to right, which keeps the reads in record order; as
    // arguments of a function call they would have no fixed order.
    it.line = {float(r.u16()), float(r.u16()), float(r.u16()), float(r.u16())};
  }
  for (int k = 0; k < n[1]; ++k) {
    JsFnTextItem& it = next(kFnItemPolyline);
    it.poly.count = r.u16();
    if (!r.points(it.poly.count, &it.poly.points)) return fail();
  }
  for (int k = 0; k < n[2]; ++k) {
    JsFnTextItem& it = next(kFnItemArc);
    it.arc.cx = r.u16();
    it.arc.cy = r.u16();
    it.arc.radius = r.u16();
    it.arc.start = r.f32();
    it.arc.end = r.f32();
  }
  for (int k = 0; k < n[3]; ++k) {
    JsFnTextItem& it = next(kFnItemArc3);
    it.arc3 = {float(r.u16()), float(r.u16()), float(r.u16()), float(r.u16()), float(r.u16()), float(r.u16())};
  }
  for (int k = 0; k < n[4]; ++k) {
    JsFnTextItem& it = next(kFnItemPolygon);
    // The loop count is followed by the point count of each loop and then by the points of all
    // loops together. Loops of 4 and 3 points take 2 + 4 + 28 = 34 bytes.
    it.polygon.loops = r.u16();
    size_t sum = 0;
    if (it.polygon.loops > 0) {
      if (r.at + 2u * it.polygon.loops > r.size) return r.ok = false, fail();
      if (JkMemAlloc(sizeof(uint16_t) * it.polygon.loops, &it.polygon.counts) != 0) return fail();
      for (int l = 0; l < it.polygon.loops; ++l) sum += it.polygon.counts[l] = r.u16();
    }
    if (!r.points(sum, &it.polygon.points)) return fail();
  }
  for (int k = 0; k < n[5]; ++k) {
    JsFnTextItem& it = next(kFnItemCurve);
    it.poly.count = r.u16();
    if (!r.points(it.poly.count, &it.poly.points)) return fail();
  }
  // Lines and arcs are read without a test of their own, so a record that ends inside them is
  // noticed here.
  if (!r.ok) {
    fail();
    return FnErrLog(kFnErrBadFont, "fnGlyphItemsGet: a record past the image");
  }
  *count = made;
  return 0;
}

struct Pt {
  double x, y;
};

void Widen(float box[4], double x, double y) {
  box[0] = std::min(box[0], static_cast<float>(x));
  box[1] = std::min(box[1], static_cast<float>(y));
  box[2] = std::max(box[2], static_cast<float>(x));
  box[3] = std::max(box[3], static_cast<float>(y));
}

// Turns an item into a polyline of pts (owned anew); false when memory runs
// out (the item as it was).
bool ToPolyline(JsFnTextItem& it, const std::vector<Pt>& pts, float box[4]) {
  // The item's count has 16 bits, so points beyond the maximum are dropped, and the box covers
  // just those kept.
  const size_t n = std::min<size_t>(pts.size(), kFnItemPointsMax);
  float* p = nullptr;
  if (JkMemAlloc(sizeof(float) * 2 * n, &p) != 0 || !p) return false;
  for (size_t k = 0; k < n; ++k) {
    p[2 * k] = static_cast<float>(pts[k].x);
    p[2 * k + 1] = static_cast<float>(pts[k].y);
    Widen(box, pts[k].x, pts[k].y);
  }
  // Of the items turned into polylines, a curve is the one that owns a point array. It is released
  // before the memset wipes the pointer.
  if (it.itemType == kFnItemCurve) JkMemFree(&it.poly.points);
  std::memset(&it, 0, sizeof it);
  it.itemType = kFnItemPolyline;
  it.poly.count = static_cast<uint16_t>(n);
  it.poly.points = p;
  return true;
}

// Angles are in radians, and the arc runs counterclockwise in 16, 24 or 32 chords. From 350 to 10
// degrees the sweep is -340 + 360 = 20 degrees, or 1.25 degrees a chord at 16. Equal angles give a
// sweep of 0, not a full circle.
std::vector<Pt> ArcPoints(double cx, double cy, double r, double a0, double a1, int quality) {
  const int n = quality == 2 ? 32 : quality == 1 ? 24 : 16;
  double sweep = a1 - a0;
  if (sweep < 0) sweep += 2 * kPi;
  std::vector<Pt> pts;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + i * sweep / n;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

double Dist(const Pt& a, const Pt& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The circle through three points (tolerance 0.1): false when they cannot
// give one.
bool Circle(const Pt& p1, const Pt& p2, const Pt& p3, Pt* c, double* r) {
  const double t = 0.1;
  const bool near12 = Dist(p1, p2) < t, near23 = Dist(p2, p3) < t, near13 = Dist(p1, p3) < t;
  auto diameter = [&](const Pt& a, const Pt& b) {
    *c = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    *r = Dist(a, b) / 2;
    return true;
  };
  // Three points that fall together give no circle. When two do, the remaining distance is taken
  // as the diameter.
  if (near12 && near23) return false;
  if (near12) return diameter(p1, p3);
  if (near23 || near13) return diameter(p1, p2);
  const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p1.x, by = p3.y - p1.y;
  const double cross = ax * by - ay * bx;
  // Points on one line would divide by almost 0 below, so the longer distance from p1 serves as
  // the diameter.
  if (std::fabs(cross) < 1e-8) return Dist(p1, p2) > Dist(p1, p3) ? diameter(p1, p2) : diameter(p1, p3);
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  // The centre is worked out relative to p1. For (0,0), (2,0), (0,2) cross is 4 and both squares
  // are 4, which gives the centre (1,1) and the radius 1.414.
  c->x = p1.x + (by * a2 - ay * b2) / (2 * cross);
  c->y = p1.y + (ax * b2 - bx * a2) / (2 * cross);
  *r = Dist(*c, p1);
  return true;
}

// Flat within tol: trailing points near the first dropped (which makes the
// polygon not flat from feature version 1700 on), every inner point near
// its projection on the chord and between its ends.
bool Flat(const std::vector<Pt>& poly, double tol) {
  size_t n = poly.size();
  bool dropped = false;
  while (n > 1 && Dist(poly[n - 1], poly[0]) <= tol) --n, dropped = true;
  if (dropped && JgFtrVersion >= 1700) return false;
  if (n <= 2) return true;
  const Pt& a = poly[0];
  const Pt& b = poly[n - 1];
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  for (size_t i = 1; i + 1 < n; ++i) {
    // t is the place of the point's projection along the chord, 0 at its start and 1 at its end.
    // On a chord from (0,0) to (10,0) the point (5,0.8) passes with tolerance 1, while (12,0) has
    // t = 1.2 and fails although it lies on the line.
    const double t = len2 > 0 ? ((poly[i].x - a.x) * dx + (poly[i].y - a.y) * dy) / len2 : 0.0;
    if (t < -1e-12 || t > 1.000000000001) return false;
    if (Dist(poly[i], {a.x + t * dx, a.y + t * dy}) > tol) return false;
  }
  return true;
}

// The polyline of a Bezier control polygon by subdivision (tolerance 1.0):
// at most 65,535 points; a polygon halved 40 times is taken as flat, so
// that coinciding control points end.
std::vector<Pt> Bezier(const std::vector<Pt>& ctrl) {
  // The control polygon must have at least one point; fnItemsFlatten leaves an empty curve alone
  // before it comes here.
  std::vector<Pt> out{ctrl[0]};
  struct Part {
    std::vector<Pt> poly;
    int depth;
  };
  std::vector<Part> stack{{ctrl, 0}};
  while (!stack.empty() && out.size() < static_cast<size_t>(kFnItemPointsMax)) {
    Part p = std::move(stack.back());
    stack.pop_back();
    while (p.depth < 40 && !Flat(p.poly, 1.0)) {
      // de Casteljau at the middle.
      const size_t n = p.poly.size();
      // The left half collects the first point of each averaging level, the right half the last.
      // (0,0), (0,8), (8,8), (8,0) splits at (4,6): the left half is (0,0), (0,4), (2,6), (4,6),
      // and the right half runs from (4,6) to (8,0).
      std::vector<Pt> left(n), right(n), w = p.poly;
      for (size_t k = 0; k < n; ++k) {
        left[k] = w[0];
        right[n - 1 - k] = w[n - 1 - k];
        for (size_t j = 0; j + 1 < n - k; ++j) w[j] = {(w[j].x + w[j + 1].x) / 2, (w[j].y + w[j + 1].y) / 2};
      }
      // The right half waits on the stack while the left is worked on, so the points come out in
      // curve order.
      stack.push_back({std::move(right), p.depth + 1});
      p.poly = std::move(left);
      ++p.depth;
    }
    // A flat part adds its end point alone, because its start is the end of the part before it.
    out.push_back(p.poly.back());
  }
  return out;
}

// The text angle in degrees, from 0 up to 360.
double Angle(const JsFnTextAttr& at) {
  double a = std::fmod(static_cast<double>(at.angle), 360.0);
  return a < 0 ? a + 360.0 : a;
}

// Distance along the arc divided by the radius gives the angle, so callers first make sure that
// the radius is not near 0. Text angles above 90 and up to 270 run the other way round. runAdvance
// must not yet include the current character.
double Theta(const JsFnTextAttr& at, const JsFnTextLayout& lay) {
  const double a = Angle(at);
  const double step = lay.runAdvance / lay.arcRadiusNow;
  return a <= 90 || a > 270 ? step + lay.arcStart : -step + lay.arcStart;
}

// Shared by the whole process and reset at position 0, so the characters of two runs must not be
// placed in turns or from two threads at once.
float gPrevAdvance = 0;  // the advance of the previous character of the run

}  // namespace

void fnCharCodeGet(const char16_t* text, const FnFontSlot* font, int32_t* surrogate, uint32_t* code, int32_t* cluster) {
  if (surrogate) *surrogate = 0;
  if (cluster) *cluster = 0;
  if (!text || !font || !code) return;
  uint32_t cp = text[0];
  if (text[0] && JkSurrogateToUTF32(text[0], text[1], &cp) && surrogate) *surrogate = 1;
  if (font->byteKind == kFnUnicode || font->byteKind == kFnTrueType) {
    *code = cp;
  } else if (font->byteKind == kFnDoubleByte && text[0] >= 0x80) {
    // A table entry of 0 means that the code page lacks the character; the code point itself is
    // then used.
    const uint32_t c = cp <= 0xFFFF ? fnCodePageToCode(DoubleBytePage())[cp] : 0;
    *code = c ? c : cp;
  } else {
    *code = cp <= 0xFFFF ? ThaiByte(static_cast<char16_t>(cp)) : cp;
    // Restores the full code where ThaiByte would have cut it to 8 bits: U+0E01 stays 161 from the
    // line above, but U+20AC keeps 0x20AC and cannot pass for the glyph 0xAC.
    if (cp > 0xFF && !(cp >= 0x0E00 && cp <= 0x0E7F)) *code = cp;
  }
  if (cluster && font->byteKind != kFnTrueType && Thai()) *cluster = Cluster(text);
}

int fnGlyphItemsGet(uint32_t code, const FnFontSlot* font, uint8_t bold, uint8_t italic, uint8_t pitch, int build,
                    int* count, JsFnTextItem** items, float* advance) {
  // With build at 0 only the advance is wanted, so count and items may be null for a stroke or
  // TrueType glyph alike.
  if (!font || !advance || (build && (!count || !items || *count < 0)))
    return FnErrLog(kFnErrNullArg, "fnGlyphItemsGet");
  try {
    if (font->byteKind == kFnTrueType)
      return fnTTCharGet(code, font->fontName, bold, italic, pitch, build, count, items, advance);
    return StrokeGlyph(code, font, build, count, items, advance);
  } catch (...) {
    return DbErrCaught("fnGlyphItemsGet");
  }
}

int fnClusterItemsGet(const char16_t* text, int32_t* pos, const FnFontSlot* font, const JsFnTextAttr* at,
                      const JsFnTextLayout* lay, uint32_t code, int32_t cluster, int build, int* count,
                      JsFnTextItem** items, float* advance) {
  if (!text || !pos || !font || !at || !lay || !advance) return FnErrLog(kFnErrNullArg, "fnClusterItemsGet");
  *advance = 0;
  if (text[*pos] == 0) return 0;
  if (font->byteKind == kFnTrueType || !Thai())
    return fnGlyphItemsGet(code, font, at->bold & 1, at->italic & 1, at->pitchMode, build, count, items, advance);
  int st = fnGlyphItemsGet(code, font, 0, 0, at->pitchMode, build, count, items, advance);
  if (st == kFnGlyphNoMem) return st;
  // The marks of a cluster sit on its base glyph, placed in the glyph's own
  // units (copies of the attributes and layout of unit scales and no
  // transform), so that the whole character is placed once.
  for (int k = 1; k < cluster && k < 3 && text[*pos + 1]; ++k) {
    ++*pos;
    const int first = count ? *count : 0;
    float markAdvance = 0;
    int32_t pair = 0;
    uint32_t markCode = 0;
    // The null cluster asks for the mark's code alone, without another search for a cluster at
    // this place.
    fnCharCodeGet(text + *pos, font, &pair, &markCode, nullptr);
    st = fnGlyphItemsGet(markCode, font, 0, 0, at->pitchMode, build, count, items, &markAdvance);
    if (st == kFnGlyphNoMem) return st;
    // Items before first are the base, together with a mark already placed, and those from first
    // on are the new mark. Placing must wait until both are in the array.
    if (st == 0 && build) {
      JsFnTextAttr a{};
      a.pitchMode = at->pitchMode;
      a.taper = 1;
      JsFnTextLayout l{};
      l.xScale = l.yScale = l.commonScale = 1;
      st = fnMarkItemsPlace(&a, first, *count, *items, &l);
    }
  }
  if (cluster >= 2) *advance = 0;
  return st;
}

// Replaces arcs and curves in place by polylines and returns the box of the range in the items'
// own units. On a failure the items before the failing one stay converted, so the caller should
// not go on with the array.
int fnItemsFlatten(int first, int end, int count, JsFnTextItem* items, int quality, float box[4]) {
  if (!box || (end > first && !items) || first < 0 || end > count) return FnErrLog(kFnErrNullArg, "fnItemsFlatten");
  const bool empty =
      first >= end || (count > 0 && (items[0].itemType == kFnItemDecoLine || items[0].itemType == kFnItemPolyline3));
  if (empty) {
    box[0] = box[1] = box[2] = box[3] = 0;
  } else {
    // Stroke coordinates are unsigned 16-bit values, so 65536 lies above them and 0 is no larger
    // than the smallest; the first point pulls the box in.
    box[0] = box[1] = 65536;
    box[2] = box[3] = 0;
  }
  try {
    for (int i = first; i < end; ++i) {
      JsFnTextItem& it = items[i];
      switch (it.itemType) {
        case kFnItemDecoLine:
        case kFnItemPolyline3: break;
        case kFnItemLine:
        case kFnItemLine2:
        case kFnItemPolyline:
        case kFnItemPolyline2:
        case kFnItemPolygon:
          // These items are straight already and only widen the box.
          fnTextItemsEachPoint(items, i, i + 1, [box](float* x, float* y) { Widen(box, *x, *y); });
          break;
        case kFnItemArc:
          if (!ToPolyline(it,
                          ArcPoints(it.arc.cx, it.arc.cy, it.arc.radius, it.arc.start * kPi / 180,
                                    it.arc.end * kPi / 180, quality),
                          box))
            return 1;
          break;
        case kFnItemArc3: {
          const Pt p1{it.arc3.x1, it.arc3.y1}, p2{it.arc3.x2, it.arc3.y2}, p3{it.arc3.x3, it.arc3.y3};
          Pt c;
          double r = 0;
          // Fails when the three points lie within 0.1 of each other, and the whole flattening
          // fails with it.
          if (!Circle(p1, p2, p3, &c, &r)) return 1;
          const double a0 = std::atan2(p1.y - c.y, p1.x - c.x), a1 = std::atan2(p3.y - c.y, p3.x - c.x);
          if (!ToPolyline(it, ArcPoints(c.x, c.y, r, a0, a1, quality), box)) return 1;
          break;
        }
        case kFnItemCurve: {
          if (it.poly.count < 1 || !it.poly.points) break;
          std::vector<Pt> ctrl;
          for (int k = 0; k < it.poly.count; ++k) ctrl.push_back({it.poly.points[2 * k], it.poly.points[2 * k + 1]});
          if (!ToPolyline(it, Bezier(ctrl), box)) return 1;
          break;
        }
        case kFnItemImage:
          // An image replaces the box by its own size instead of widening it.
          box[0] = box[1] = 0;
          box[2] = it.image.width;
          box[3] = it.image.height;
          break;
        default: break;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("fnItemsFlatten");
  }
}

int fnTextDecorAdd(int* count, JsFnTextItem** items, int, const float box[4], const JsFnTextAttr* at,
                   const FnFontSlot* font, float advance) {
  if (!count || !items || !box || !at || !font) return FnErrLog(kFnErrNullArg, "fnTextDecorAdd");
  if (!(advance > 0) || !*items) return 0;
  // Pitch mode 2 draws the lines over the font's fixed width and mode 1 over the glyph's inked
  // width; other modes use the advance.
  const double w = at->pitchMode == 2 ? font->widthScale : advance;
  double x0 = 0, x1 = w;
  if (at->pitchMode == 1 && box[2] - box[0] > 1e-6) x0 = box[0], x1 = box[2];
  const bool tt = font->byteKind == kFnTrueType;
  // Multiples of heightUp for bits 0, 1 and 2 of lineFlags. With heightUp 100 a stroke font gets
  // lines at 25, 175 and 100, and a TrueType font at -25, 125 and 50.
  const double ys[3] = {tt ? -0.25 : 0.25, tt ? 1.25 : 1.75, tt ? 0.5 : 1.0};
  int lines = 0;
  for (int b = 0; b < 3; ++b) lines += (at->lineFlags >> b) & 1;
  if (lines == 0) return 0;
  if (!Room(items, *count, lines)) return 1;
  // Half the character spacing is added at each end, so that the lines of neighbouring characters
  // reach towards each other across the gap.
  const double pad = at->spacing * 0.5 * font->widthScale;
  for (int b = 0; b < 3; ++b) {
    if (!((at->lineFlags >> b) & 1)) continue;
    JsFnTextItem& it = (*items)[(*count)++];
    std::memset(&it, 0, sizeof it);
    it.itemType = kFnItemDecoLine;
    const float y = static_cast<float>(font->heightUp * ys[b]);
    it.line = {static_cast<float>(x0 - pad), y, static_cast<float>(x1 + pad), y};
  }
  return 0;
}

// Moves the pen to this character and works out the step to the next. nextPen gathers the steps on
// the unrotated baseline, and pen is the same place turned by the text angle or put on the arc.
// Rotation must therefore not be written back to nextPen.
int fnCharAdvance(int pos, const JsFnTextAttr* at, JsFnTextLayout* lay, const float box[4], float* adv,
                  float glyphAdvance, const FnFontSlot* font) {
  if (!at || !lay || !box || !adv || !font) return FnErrLog(kFnErrNullArg, "fnCharAdvance");
  if (pos == 0) gPrevAdvance = 0;
  const bool stacked = lay->isStacked != 0;
  double a = glyphAdvance;
  if (at->pitchMode == 2 && !stacked) a = font->widthScale;
  const double s = lay->commonScale, h = at->height;
  if (a > 0) {
    lay->pen[0] = lay->nextPen[0];
    lay->pen[1] = lay->nextPen[1];
  }
  const double ang = Angle(*at);
  // The text angle falls into four sectors: A from 315 to 45 degrees, B from 135 to 225, D from
  // 225 to 315, and C is what remains.
  const bool sa = ang < 45 || ang >= 315, sb = ang >= 135 && ang < 225, sd = ang >= 225 && ang < 315;
  const bool across = sa || sb;  // sectors A and B run along x; C and D along y
  double advance;
  if (at->pitchMode == 1 && !stacked) {
    if (across) {
      double width = a > 0 ? box[2] - box[0] : 0;
      // A glyph without inked width, such as a space, steps by its nominal advance instead.
      if (width < 1e-6) width = a;
      advance = (width * lay->xScale + at->spacing * h) * s;
    } else {
      double width = a > 0 ? box[3] - font->heightDown : 0;
      // Chosen so that the scaling in the next line gives back exactly the text height h.
      if (width < 1e-6) width = lay->yScale != 0 ? h / lay->yScale : 0;
      advance = (width * lay->yScale + at->spacing * h) * s;
    }
  } else {
    // With a = 500, xScale 0.01, spacing 0.2, height 10 and common scale 1 the step is 5 + 2 = 7.
    // Along y the step is the text height plus the spacing.
    advance = across ? (a * lay->xScale + at->spacing * h) * s : (at->spacing * h + h) * s;
  }
  // The pen was moved by the previous character's step; in these directions this character's own
  // step has to count, so the difference is added to both pens.
  if ((sb || (at->pitchMode == 1 && sd)) && gPrevAdvance != 0) {
    lay->pen[0] += static_cast<float>(advance - gPrevAdvance);
    lay->nextPen[0] += static_cast<float>(advance - gPrevAdvance);
  }
  gPrevAdvance = static_cast<float>(advance);
  lay->nextPen[0] += static_cast<float>(advance);
  if (std::fabs(at->arcRadius) >= 0.001f && std::fabs(lay->arcRadiusNow) >= 0.001f) {
    const double theta = Theta(*at, *lay);
    // An angle theta of 0 is the leftmost point of the circle and pi / 2 its top, so a growing
    // theta runs clockwise for a positive radius.
    lay->pen[0] = static_cast<float>(lay->arcCentre[0] + lay->arcRadiusNow * std::cos(kPi - theta));
    lay->pen[1] = static_cast<float>(lay->arcCentre[1] + lay->arcRadiusNow * std::sin(kPi - theta));
  } else {
    const double dx = lay->pen[0] - lay->origin[0], dy = lay->pen[1] - lay->origin[1];
    lay->pen[0] = static_cast<float>(lay->origin[0] + dx * lay->angleCos - dy * lay->angleSin);
    lay->pen[1] = static_cast<float>(lay->origin[1] + dy * lay->angleCos + dx * lay->angleSin);
  }
  *adv = static_cast<float>(advance);
  return 0;
}

// Takes a scaled point relative to the pen and returns it relative to the pen; the caller adds the
// pen afterwards. The order is fixed: slant, taper, character angle, then the turn along the arc.
int fnTextPtXform(float* x, float* y, const JsFnTextAttr* at, const JsFnTextLayout* lay) {
  if (!x || !y || !at || !lay) return FnErrLog(kFnErrNullArg, "fnTextPtXform");
  const bool arc = std::fabs(at->arcRadius) >= 0.001f && std::fabs(lay->arcRadiusNow) >= 0.001f;
  double px = *x, py = *y;
  double ox = 0, oy = 0;
  // On a straight text, slant and taper depend on the place within the whole text, so the pen's
  // offset is added for these steps and taken off again at the end.
  if (!arc) {
    ox = lay->pen[0] - lay->xformOrigin[0];
    oy = lay->pen[1] - lay->xformOrigin[1];
    px += ox;
    py += oy;
  }
  if (at->slant != 0 && lay->slantCos > 0) px -= lay->slantSin / lay->slantCos * py;
  // A text of no width has no taper (it would divide by 0).
  if (std::fabs(at->taper) != 1.0f && lay->textWidth != 0) py = ((at->taper - 1) / lay->textWidth * px + 1) * py;
  if (at->charAngle != 0) {
    const double nx = px * lay->charCos - py * lay->charSin, ny = py * lay->charCos + px * lay->charSin;
    px = nx;
    py = ny;
  }
  if (!arc) {
    px -= ox;
    py -= oy;
  } else {
    // phi is 0 at the top of the circle, where the glyph stands upright; elsewhere it is turned so
    // that its upper side points away from the centre.
    const double phi = Theta(*at, *lay) - kPi / 2;
    const double nx = px * std::cos(phi) + py * std::sin(phi), ny = py * std::cos(phi) - px * std::sin(phi);
    px = nx;
    py = ny;
  }
  *x = static_cast<float>(px);
  *y = static_cast<float>(py);
  return 0;
}

int fnCharItemsPlace(int pos, const JsFnTextAttr* at, int* count, JsFnTextItem** items, float advance,
                     JsFnTextLayout* lay, const FnFontSlot* font) {
  if (!at || !count || !items || !lay || !font) return FnErrLog(kFnErrNullArg, "fnCharItemsPlace");
  // A failure past the argument test releases the whole array and sets *count to 0, so the caller
  // must not free the items again.
  auto fail = [&]() {
    fnTextItemsFree(*count, *items);
    JkMemFree(items);
    *count = 0;
    return 1;
  };
  float box[4];
  // The order matters: the box must describe the glyph before decoration lines join it, and
  // fnCharAdvance must set the pen before the points are transformed.
  if (fnItemsFlatten(0, *count, *count, *items, at->arcQuality, box) != 0) return fail();
  if (!lay->isStacked && fnTextDecorAdd(count, items, at->arcQuality, box, at, font, advance) != 0) return fail();
  float adv = 0;
  fnCharAdvance(pos, at, lay, box, &adv, advance, font);
  const double sx = lay->xScale * lay->commonScale, sy = lay->yScale * lay->commonScale;
  // In pitch mode 1 the inked left edge moves to 0, since the step in that mode is made from the
  // inked width and not from the advance.
  const float shift = at->pitchMode == 1 ? box[0] : 0;
  fnTextItemsEachPoint(*items, 0, *count, [&](float* x, float* y) {
    *x = static_cast<float>((*x - shift) * sx);
    *y = static_cast<float>(*y * sy);
    fnTextPtXform(x, y, at, lay);
    *x += lay->pen[0];
    *y += lay->pen[1];
  });
  for (int i = 0; i < *count; ++i) {
    JsFnTextItem& it = (*items)[i];
    if (it.itemType != kFnItemImage) continue;
    it.image.width = static_cast<float>(it.image.width * sx);
    it.image.height = static_cast<float>(it.image.height * sy);
    fnTextPtXform(&it.image.x, &it.image.y, at, lay);
    it.image.x += lay->pen[0];
    it.image.y += lay->pen[1];
  }
  // Added last, because the arc angle in fnCharAdvance and fnTextPtXform counts the advance of the
  // characters before this one.
  lay->runAdvance += adv;
  return 0;
}

// Moves the items from first on and leaves the base where it is, though the base's curves become
// polylines while its box is measured. The pen is read but not moved.
int fnMarkItemsPlace(const JsFnTextAttr* at, int first, int count, JsFnTextItem* items, const JsFnTextLayout* lay) {
  if (!at || !lay || (count > 0 && !items) || first < 0 || first > count)
    return FnErrLog(kFnErrNullArg, "fnMarkItemsPlace");
  float base[4], mark[4];
  if (fnItemsFlatten(0, first, count, items, at->arcQuality, base) != 0 ||
      fnItemsFlatten(first, count, count, items, at->arcQuality, mark) != 0)
    return 1;
  const double sx = lay->xScale * lay->commonScale, sy = lay->yScale * lay->commonScale;
  const float shift = at->pitchMode == 1 ? mark[0] : 0;
  // For a base 100 wide and a mark 40 wide this is 100 + 20 = 120, added to x after the transform.
  const double right = (base[2] - base[0]) + (mark[2] - mark[0]) / 2;
  fnTextItemsEachPoint(items, first, count, [&](float* x, float* y) {
    *x = static_cast<float>((*x - shift) * sx);
    *y = static_cast<float>(*y * sy);
    fnTextPtXform(x, y, at, lay);
    *x = static_cast<float>(*x + lay->pen[0] + right);
    *y += lay->pen[1];
  });
  return 0;
}
