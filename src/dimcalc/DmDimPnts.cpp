// The copy of a dimension's work lists into its output record and the
// display attributes of the style stamped into them, per dimension type.
#include "dimcalc/DmDimPnts.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "dimeval/DimenErr.h"

namespace {

bool In(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool OneOf(int t, std::initializer_list<int> set) {
  for (int v : set) {
    if (v == t) return true;
  }
  return false;
}

// The type groups of the copy.
enum class Copy {
  None,
  Linear,      // lines, shapes, terminators, critical points, leaders
  Radial,      // lines, arcs, centre lines, terminators, critical points
  Angular,     // lines, arcs, terminators, critical points, leaders
  Label,       // lines, leaders, terminators, critical points
  Balloon,     // lines, leaders, shapes, arcs, terminators, critical points
  CenterMark,  // centre lines, critical points
  Frame,       // the text block alone
  FrameLead,   // lines, leaders, shapes, terminators, critical points
  DatumF,      // lines, critical points
  Target,      // lines, shapes, terminators, leaders, critical points
  Datum,       // lines, terminators, shapes, critical points
  CenterLine,  // lines, arcs, critical points
};

Copy CopyOf(int t) {
  if (In(t, 1, 21) || t == 25 || In(t, 27, 30) || OneOf(t, {75, 80, 83, 88, 90})) return Copy::Linear;
  if (OneOf(t, {31, 35, 39, 43, 44, 76, 89})) return Copy::Radial;
  if (OneOf(t, {48, 52, 56, 60, 74, 87})) return Copy::Angular;
  if (OneOf(t, {64, 91})) return Copy::Label;
  if (t == 65) return Copy::Balloon;
  if (t == 66) return Copy::CenterMark;
  if (t == 67) return Copy::Frame;
  if (OneOf(t, {68, 69})) return Copy::FrameLead;
  if (OneOf(t, {70, 71})) return Copy::DatumF;
  if (OneOf(t, {72, 73, 84, 85})) return Copy::Target;
  if (OneOf(t, {77, 78, 81, 82})) return Copy::Datum;
  if (OneOf(t, {79, 86})) return Copy::CenterLine;
  return Copy::None;
}

}  // namespace

int dmDimPntsXform(int mode, JsDimWork* work, JsDimOut* out) {
  constexpr const char* kOp = "dmDimPntsXform";
  if (!work || !out) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    const int t = work->type;
    if (t < 1 || t > 91) return 0;
    out->type = t;
    const Copy c = CopyOf(t);
    if (c == Copy::None) return 0;
    const bool replace = mode == kDmXformReplace;
    auto copy = [&](const JsDimVList& src, JsDimVList& dst) {
      return replace ? dmVLReplaceLastGroup(&src, &dst) : dmVLAppendGroup(&src, &dst);
    };
    JsDimWork& w = *work;
    JsDimOut& o = *out;
    // The work list and the output list of each list kind the copy names.
    enum K { kLines, kShapes, kTerms, kCrits, kLeaders, kArcs, kCtr };
    const std::pair<const JsDimVList*, JsDimVList*> pairs[] = {
        {&w.lines, &o.lines},     {&w.shapes, &o.shapes}, {&w.terms, &o.terms},       {&w.crits, &o.crits},
        {&w.leaders, &o.leaders}, {&w.arcs, &o.arcs},     {&w.ctrLines, &o.ctrLines},
    };
    static constexpr K kLinear[] = {kLines, kShapes, kTerms, kCrits, kLeaders};
    static constexpr K kRadial[] = {kLines, kArcs, kCtr, kTerms, kCrits};
    static constexpr K kAngular[] = {kLines, kArcs, kTerms, kCrits, kLeaders};
    static constexpr K kLabel[] = {kLines, kLeaders, kTerms, kCrits};
    static constexpr K kBalloon[] = {kLines, kLeaders, kShapes, kArcs, kTerms, kCrits};
    static constexpr K kCenterMark[] = {kCtr, kCrits};
    static constexpr K kFrameLead[] = {kLines, kLeaders, kShapes, kTerms, kCrits};
    static constexpr K kDatumF[] = {kLines, kCrits};
    static constexpr K kTarget[] = {kLines, kShapes, kTerms, kLeaders, kCrits};
    static constexpr K kDatum[] = {kLines, kTerms, kShapes, kCrits};
    static constexpr K kCenterLine[] = {kLines, kArcs, kCrits};
    const K* first = nullptr;
    size_t count = 0;
    auto take = [&](const auto& seq) {
      first = seq;
      count = std::size(seq);
    };
    switch (c) {
      case Copy::Linear: take(kLinear); break;
      case Copy::Radial: take(kRadial); break;
      case Copy::Angular: take(kAngular); break;
      case Copy::Label: take(kLabel); break;
      case Copy::Balloon: take(kBalloon); break;
      case Copy::CenterMark: take(kCenterMark); break;
      case Copy::FrameLead: take(kFrameLead); break;
      case Copy::DatumF: take(kDatumF); break;
      case Copy::Target: take(kTarget); break;
      case Copy::Datum: take(kDatum); break;
      case Copy::CenterLine: take(kCenterLine); break;
      case Copy::Frame:
      case Copy::None: break;
    }
    for (size_t k = 0; k < count; ++k) {
      const auto& [src, dst] = pairs[first[k]];
      if (copy(*src, *dst) != 0) return 1;
    }
    if (c != Copy::CenterMark) {
      int n = 1;
      if (c == Copy::Linear && mode == kDmXformAdd2) n = 2;
      // A type-88 ordinate's group holds both texts, also when replaced.
      if (c == Copy::Linear && replace && w.type == 88) n = 2;
      if (c == Copy::Balloon && w.text2.visible == kDmElemShown) n = 2;
      JsDimTextBndl blocks[2] = {w.text1, w.text2};
      const JsDimVList texts{0, kDmVLTextBundle, 2, n, blocks};
      if (copy(texts, o.texts) != 0) return 1;
    }
    if (!replace) ++o.groups;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

namespace {

// A style's look: colour, line type, line width.
struct Look {
  int32_t color, type, width;
};

// The words of an element that hold its look and its flag.
struct Words {
  int32_t* color;
  int32_t* type;   // null where the element has none
  int32_t* width;  // null where the element has none
  int32_t flag;
};

// What to write of a look: all three, or parts of it.
enum Part { kAll = 7, kColor = 1, kType = 2, kWidth = 4 };

void Stamp(const Words& w, const Look& l, int part, int32_t typeOverride = -1) {
  if (w.flag != kDmElemShown) return;
  if (part & kColor) *w.color = l.color;
  if ((part & kType) && w.type) *w.type = typeOverride >= 0 ? typeOverride : l.type;
  if ((part & kWidth) && w.width) *w.width = l.width;
}

template <class E>
E* Data(JsDimVList& l) {
  return static_cast<E*>(l.data);
}

// Every slot of a list that has storage: the fixed positions of the first
// lines are looked at whatever the count says (empty slots have flag 0).
int Slots(const JsDimVList& l) { return l.data ? l.capacity : 0; }

Words LineWords(JsDmLine& e) {
  return {&e.words[kDmLineColor], &e.words[kDmLineType], &e.words[kDmLineWidth], e.words[kDmLineFlag]};
}
Words ArcWords(JsDmArc& e) { return {&e.color, &e.lineType, &e.width, e.visible}; }
Words PlineWords(JsDmPline& e) { return {&e.color, &e.lineType, &e.width, e.visible}; }
Words CircleWords(JsDmCircle& e) { return {&e.color, &e.lineType, &e.width, e.visible}; }
Words TermWords(JsDmTerm& e) { return {&e.color, nullptr, nullptr, e.visible}; }
Words TextWords(JsDimTextBndl& e) { return {&e.color, nullptr, nullptr, e.visible}; }

template <class E, class F>
void Each(JsDimVList& l, F f) {
  for (int i = 0; i < Slots(l); ++i) f(i, Data<E>(l)[i]);
}

}  // namespace

int dmDimPntsAttrSet(const JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmDimPntsAttrSet";
  if (!attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  const Look E{attr->extLnColor, attr->extLnType, attr->extLnSize};
  const Look D{attr->dimLnColor, attr->dimLnType, attr->dimLnSize};
  const Look T{attr->txtColor, 0, 1};
  const Look P{attr->dtmPntColor, 0, 0};
  JsDimWork& w = *work;
  const int t = w.type;
  auto lines = [&](auto look) { Each<JsDmLine>(w.lines, [&](int i, JsDmLine& e) { look(i, LineWords(e)); }); };
  auto terms = [&](const Look& l, int part) {
    Each<JsDmTerm>(w.terms, [&](int, JsDmTerm& e) { Stamp(TermWords(e), l, part); });
  };
  auto shapes = [&](const Look& l, int part, int32_t type = -1) {
    Each<JsDmCircle>(w.shapes, [&](int, JsDmCircle& e) { Stamp(CircleWords(e), l, part, type); });
  };
  auto leaders = [&](const Look& l, int part) {
    Each<JsDmPline>(w.leaders, [&](int, JsDmPline& e) { Stamp(PlineWords(e), l, part); });
  };
  auto arcs = [&](const Look& l, int part, int32_t type = -1) {
    Each<JsDmArc>(w.arcs, [&](int, JsDmArc& e) { Stamp(ArcWords(e), l, part, type); });
  };
  auto text1 = [&] { Stamp(TextWords(w.text1), T, kColor); };
  auto text2 = [&] { Stamp(TextWords(w.text2), T, kColor); };

  if (In(t, 1, 3) || In(t, 5, 7) || In(t, 9, 11) || In(t, 13, 15) || In(t, 17, 19) || t == 21 || t == 25 ||
      In(t, 27, 30) || OneOf(t, {75, 80, 83, 90})) {
    lines([&](int i, const Words& e) { Stamp(e, i < 4 ? D : E, kAll); });
    terms(D, kColor);
    shapes(D, kColor);
    leaders(D, kColor);
    text1();
  } else if (OneOf(t, {4, 8, 12, 16, 20})) {
    lines([&](int i, const Words& e) { Stamp(e, i == 1 ? D : E, kAll); });
    terms(D, kColor);
    text1();
  } else if (t == 88) {
    lines([&](int i, const Words& e) { Stamp(e, i == 2 || i == 3 ? D : E, kAll); });
    terms(D, kColor);
    text1();
    text2();
  } else if (OneOf(t, {31, 35, 39, 43, 44, 76})) {
    lines([&](int, const Words& e) { Stamp(e, D, kAll); });
    arcs(E, kAll);
    Each<JsDmLine>(w.ctrLines, [&](int, JsDmLine& e) { Stamp(LineWords(e), D, kColor); });
    terms(D, kColor);
    text1();
  } else if (OneOf(t, {48, 52, 56, 60, 74, 87})) {
    lines([&](int, const Words& e) { Stamp(e, E, kAll); });
    arcs(D, kAll);
    terms(D, kColor);
    leaders(D, kColor);
    text1();
  } else if (OneOf(t, {64, 65, 91})) {
    lines([&](int, const Words& e) { Stamp(e, D, kAll); });
    leaders(D, kAll);
    shapes(D, kAll);
    arcs(D, kAll);
    terms(D, kColor);
    text1();
    text2();
  } else if (t == 66) {
    Each<JsDmLine>(w.ctrLines, [&](int, JsDmLine& e) { Stamp(LineWords(e), D, kAll, 0); });
  } else if (In(t, 67, 73) || OneOf(t, {77, 78, 81, 82, 84, 85})) {
    const bool target = OneOf(t, {72, 73, 84, 85});
    lines([&](int i, const Words& e) {
      Stamp(e, D, kAll, i < 10 ? -1 : 0);
      if ((t == 77 || t == 78) && i == 0) Stamp(e, E, kAll);
      if (t == 82 && i == 2) Stamp(e, E, kAll);
      if (target && (i == 0 || i == 1 || i == 4 || i == 5)) Stamp(e, P, kColor);
    });
    leaders(D, kAll);
    if (OneOf(t, {77, 78, 81, 82})) {
      shapes(T, kAll, 0);
    } else {
      shapes(D, kAll);
    }
    terms(D, kColor);
    text1();
  } else if (OneOf(t, {79, 86, 89})) {
    const int32_t type = t == 89 ? -1 : 0;
    lines([&](int, const Words& e) { Stamp(e, D, kAll, type); });
    arcs(D, kAll, type);
  }
  return 0;
}
