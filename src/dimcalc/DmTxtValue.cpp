// Value text by tolerance type and the alternate-unit block.
#include "dimcalc/DmTxtValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/JkMem.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "dimcalc/DmHostFn.h"
#include "dimcalc/DmTolClass.h"
#include "dimcalc/DmTxtItem.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenErr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

constexpr double kTolHeightMin = 0.7;  // tolerance rows are at least this part of the text
constexpr int kDevTextSize = 17;       // a deviation of a tolerance zone as a text
constexpr int kLabelSize = 64;         // a unit label

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Types whose value shows no tolerance: labels, balloons, frames, datums,
// centre marks, intersection symbols, coordinate labels.
bool NoTolType(int t) { return (t >= 64 && t <= 73) || In(t, {77, 78, 79, 81, 82, 84, 85, 86, 89, 91}); }

// The two tolerance texts of a value (the angular pair for the angular
// types) as the host's text expansion leaves them; freed at scope end.
class TolTexts {
 public:
  // Works on heap copies, so the expansion leaves the attributes alone. If either copy fails, ok()
  // turns false and both entry functions return 1 before they append anything of their own.
  TolTexts(int type, const JsDimAttr& a) {
    const bool ang = dmTypeIsAngular(type);
    up_ = Dup(ang ? a.angTolPlus : a.tolPlus, sizeof a.tolPlus);
    lo_ = Dup(ang ? a.angTolMinus : a.tolMinus, sizeof a.tolMinus);
    if (!up_ || !lo_) return;
    if (DmHostTextExpandFn* expand = dmHostTextExpand()) {
      // Numbers the host writes into the texts are formatted as outside a
      // dimension for the two calls.
      int32_t* mode = nullptr;
      try {
        mode = &YeDimenPubVars::get(JgOm).curDimType;
      } catch (...) {
        mode = nullptr;
      }
      // CdNumFormat reads this type and, when it is 0, ignores the current dimension attributes.
      // If the lookup threw, the zero goes to scratch_ instead, so the expansion still runs.
      JkValueSet<int32_t> outside(mode ? mode : &scratch_, 0);
      // The call gets the address of the pointer and may leave another string there, so ok() must
      // be asked after construction and the destructor frees whatever the pointers hold by then.
      expand(&up_, -1, -1);
      expand(&lo_, -1, -1);
    }
  }
  ~TolTexts() {
    JkMemFree(&up_);
    JkMemFree(&lo_);
  }
  TolTexts(const TolTexts&) = delete;
  TolTexts& operator=(const TolTexts&) = delete;
  bool ok() const { return up_ && lo_; }
  const char* up() const { return up_ ? up_ : ""; }
  const char* lo() const { return lo_ ? lo_ : ""; }

 private:
  static char* Dup(const char* field, size_t size) {
    // strnlen stops at the field size, so a field filled to its last byte without a terminator is
    // not read past its end.
    return JkStrDup(std::string(field, strnlen(field, size)).c_str());
  }
  char* up_ = nullptr;
  char* lo_ = nullptr;
  int32_t scratch_ = 0;
};

// The limits' tolerances read from their texts.
double UpperTol(const char* t) {
  // A text that opens with a double quote counts as 0. Otherwise "0.1" and "+0.1" give 0.1, "-0.1"
  // gives -0.1, and a text without a leading number gives 0.
  if (t[0] == '"') return 0.0;
  const double v = std::atof(t);
  return t[0] == '-' ? -std::fabs(v) : v;
}
// An unsigned lower tolerance counts downwards: "0.2" and "-0.2" both give -0.2, and a leading
// plus is needed to get 0.2. With value 10, scale 1 and the texts "0.1" and "0.2" the limits
// become 10.1 and 9.8.
double LowerTol(const char* t) {
  if (t[0] == '"') return 0.0;
  const double v = std::fabs(std::atof(t));
  return t[0] == '+' ? v : -v;
}

// The deviations of the tolerance zone named by the upper text at a value,
// as texts ("%g", the lower signed); both empty when the class has none.
void ZoneTexts(int type, const char* cls, double value, const JsDimAttr& a, char up[kDevTextSize],
               char lo[kDevTextSize]) {
  up[0] = lo[0] = '\0';
  double u = 0.0, l = 0.0;
  // The lookup gets the scaled value in millimetres, hence the length factor: 2 inches at scale 1
  // become 50.8. dmUnitConv then takes the deviations back to the display unit. A failure at the
  // lookup or the conversion leaves both texts empty, as set above.
  if (dmToleranceGet(cls, "", a.linearScale * value * dmUnitLinFactor(), &u, &l) != kDmTolOk) return;
  if (dmUnitConv(type, &u) != 0 || dmUnitConv(type, &l) != 0) return;
  std::snprintf(up, kDevTextSize, "%g", u);
  // "%g" writes a minus but no plus, so the plus is added here; a lower deviation of 0 becomes
  // "+0".
  std::snprintf(lo, kDevTextSize, l >= 0.0 ? "+%g" : "%g", l);
}

// The stacked text of a fit, or false when there is none (both texts
// empty, or one too long to stack).
bool FitText(const char* up, const char* lo, int form, char out[kDmFitTextSize]) {
  int n = 0;
  if (*up && *lo) {
    // "H7" and "g6" give "[JkSTKH7/g6]" for form 1, a '^' between them for form 2 and a '#' for
    // any other form.
    const char sep = form == 1 ? '/' : form == 2 ? '^' : '#';
    n = std::snprintf(out, kDmFitTextSize, "[JkSTK%s%c%s]", up, sep, lo);
  } else if (*up || *lo) {
    n = std::snprintf(out, kDmFitTextSize, "%s%s", up, lo);
  } else {
    return false;
  }
  // snprintf returns the length the whole text needs, so 64 or more means it was cut; 63
  // characters still pass.
  return n > 0 && n < kDmFitTextSize;
}

// The height factor of a fit's brackets.
double FitHeight(const char* up, const char* lo, double tolH) {
  // A factor below 1 never shrinks the brackets. With both texts, 0.8 gives 1.0 and 1.2 gives 2.4
  // for the two rows; with one text, 1.2 stays 1.2.
  if (!*up && !*lo) return 1.0;
  if (!*up || !*lo) return tolH >= 1.0 ? tolH : 1.0;
  return tolH >= 1.0 ? 2.0 * tolH : 1.0;
}

// The items of one value.
class ValueFmt {
 public:
  ValueFmt(JsDmTextReq& req, const JsDimAttr& a, JsDimTextBndl& block, const TolTexts& t)
      : req_(req), a_(a), block_(block), t_(t) {}

  // Each case is a chain that appends items in reading order and stops at the first failure. The
  // prefix has to come first, because it sets follow_ for the items after it.
  int Run() {
    const int type = req_.type;
    int tt = a_.tolType;
    // The texts are tested after expansion, so one that expands to nothing counts as empty.
    if (NoTolType(type) || (a_.tolZero == 4 && !*t_.up() && !*t_.lo() && tt != kDmTolLimits)) tt = kDmTolNone;
    const double scale = dmTypeIsAngular(type) ? 1.0 : a_.linearScale;
    const double v = req_.value;
    switch (tt) {
      case kDmTolNone:
        if (Prefix(kDmComposePrefix) || AltBefore(kDmAltNone, v, 0) || ValueItem(kDmComposeValue) || Unit() ||
            AltAfter(kDmAltNone, v, 0) || Suffix(kDmComposeSuffix))
          return 1;
        break;
      case kDmTolLimits: {
        // The tolerances are added after scaling: value 10, scale 2 and an upper text "0.1" give
        // 20.1, not 20.2. The alternate block gets these same two sums.
        const double v1 = scale * v + UpperTol(t_.up()), v2 = scale * v + LowerTol(t_.lo());
        if (Prefix(kDmComposePrefixLim) || AltBefore(kDmAltLimits, v1, v2) ||
            Add(kDmItemLimit, follow_, kDmComposeUpperLim, req_.valueDone, v1, t_.up()) ||
            Add(kDmItemLimit, follow_, kDmComposeLowerLim, req_.valueDone, v2, t_.lo()) ||
            AltAfter(kDmAltLimits, v1, v2) || Suffix(kDmComposeSuffixLim))
          return 1;
        break;
      }
      case kDmTolDeviation:
        if (Prefix(kDmComposePrefixDev) || AltBefore(kDmAltDeviation, v, 0) || ValueItem(kDmComposeValueDev) ||
            Deviations(t_.up(), t_.lo()) || Unit() || AltAfter(kDmAltDeviation, v, 0) || Suffix(kDmComposeSuffixDev))
          return 1;
        break;
      case kDmTolSymmetric:
        if (Prefix(kDmComposePrefix) || AltBefore(kDmAltSymmetric, v, 0) || ValueItem(kDmComposeValue) ||
            Add(kDmItemPlusMinus, follow_, kDmComposePlusMinus, 1, v, t_.up()) || Unit() ||
            AltAfter(kDmAltSymmetric, v, 0) || Suffix(kDmComposeSuffix))
          return 1;
        break;
      case kDmTolZone:
        if (Prefix(kDmComposePrefixDev) || AltBefore(kDmAltZone, v, 0) || ValueItem(kDmComposeValueDev) || Zone(0, v) ||
            Unit() || AltAfter(kDmAltZone, v, 0) || Suffix(kDmComposeSuffixDev))
          return 1;
        break;
      case kDmTolFit:
        if (Prefix(kDmComposePrefixDev) || AltBefore(kDmAltFit, v, 0) || ValueItem(kDmComposeValueDev) || Fit(0) ||
            Unit() || AltAfter(kDmAltFit, v, 0) || Suffix(kDmComposeSuffixDev))
          return 1;
        break;
      // Leaves before the flag is set, so an unknown tolerance type does not mark the value as
      // written.
      default: return 0;
    }
    // Reached when the whole chain succeeded; a failed chain leaves the flag as the caller set it.
    req_.valueDone = 1;
    return 0;
  }

  // The items between the brackets of an alternate-unit block; their
  // height, 0 where the form names none.
  int AltItems(int form, int skip, int altLabel, double v1, double v2, double* height) {
    // From here on every item this object adds carries the alternate flag, so the block needs a
    // ValueFmt of its own, apart from the one that writes the main value.
    alt_ = 1;
    altLabel_ = altLabel;
    const bool ang = dmTypeIsAngular(req_.type);
    const double hu = a_.charHgt * a_.scale;
    const double tolH = std::max(a_.tolTxtHScale, kTolHeightMin);
    *height = 0.0;
    switch (form) {
      case kDmAltNone: return Add(kDmItemValue, 0, kDmComposeValue, skip, v1, "") || (!ang && AltLabel());
      case kDmAltSymmetric:
        *height = (tolH < 1.0 || !*t_.up() ? 1.0 : tolH) * hu;
        // An empty upper text drops the plus-minus item here, and the height then stays at one row
        // even for a large tolerance scale.
        return Add(kDmItemValue, 0, kDmComposeValue, skip, v1, "") ||
               (*t_.up() && Add(kDmItemPlusMinus, 0, kDmComposePlusMinus, 1, v1, t_.up())) || (!ang && AltLabel());
      case kDmAltLimits:
        *height = 2.0 * hu;
        // The limits end with the suffix alone; altLabel has no effect in this form.
        return Add(kDmItemLimit, 0, kDmComposeUpperLim, skip, v1, t_.up()) ||
               Add(kDmItemLimit, 0, kDmComposeLowerLim, skip, v2, t_.lo()) ||
               (!ang && Literal(kDmItemValue, 0, Suffix8().c_str()));
      case kDmAltDeviation:
        *height = 2.0 * tolH * hu;
        return Add(kDmItemValue, 0, kDmComposeValueDev, skip, v1, "") || Deviations(t_.up(), t_.lo()) ||
               (!ang && AltLabel());
      case kDmAltZone:
        // Format 1 shows the class without deviations, so there is no second row and the height
        // stays 0.
        if (a_.tolZoneFmt != 1) *height = 2.0 * tolH * hu;
        return Add(kDmItemValue, 0, kDmComposeValueDev, skip, v1, "") || Zone(0, v1) || AltLabel();
      case kDmAltFit:
        *height = FitHeight(t_.up(), t_.lo(), tolH) * hu;
        return Add(kDmItemValue, 0, kDmComposeValueDev, skip, v1, "") || Fit(0) || AltLabel();
      default: return 0;
    }
  }

 private:
  int Add(int kind, int line, int compose, int skip, double value, const char* text) {
    const bool dev = compose == kDmComposeUpperDev || compose == kDmComposeLowerDev;
    return dmTxtItemAdd(req_.type, dev ? 2 : 1, kind, line, compose, skip, alt_, value, text, &a_, &block_);
  }
  int Literal(int kind, int line, const char* text) {
    return dmTxtItemAdd(req_.type, 1, kind, line, kDmComposeLiteral, 0, alt_, 0.0, text, &a_, &block_);
  }
  // The prefix; the items right after it take the request's line mode when
  // it has no text.
  int Prefix(int compose) {
    if (Add(kDmItemPrefix, req_.lineMode, compose, req_.valueDone, req_.value, "") != 0) return 1;
    // The prefix was just appended, so it is the last line of the block. It is there even without
    // characters, which is how an empty prefix is recognised.
    const JsDmTextLine& p = static_cast<const JsDmTextLine*>(block_.lines.data)[block_.lines.count - 1];
    follow_ = p.chars.count == 0 ? req_.lineMode : 0;
    return 0;
  }
  int ValueItem(int compose) { return Add(kDmItemValue, follow_, compose, req_.valueDone, req_.value, ""); }
  int Suffix(int compose) { return Add(kDmItemSuffix, 0, compose, 0, req_.value, ""); }
  int Deviations(const char* up, const char* lo) {
    return Add(kDmItemDeviation, 0, kDmComposeUpperDev, 0, req_.value, up) ||
           Add(kDmItemDeviation, 0, kDmComposeLowerDev, 0, req_.value, lo);
  }
  int Unit() {
    if (dmTypeIsAngular(req_.type) || (a_.unitShow != 1 && a_.unitShow != 3)) return 0;
    // Starts empty because dmUnitGetStr leaves the buffer untouched for a code without a name,
    // such as the custom unit 10.
    char name[kLabelSize] = "";
    dmUnitGetStr(dmUnitLinCode(), name, sizeof name);
    return Literal(kDmItemValue, 0, name);
  }
  std::string Suffix8() const { return std::string(a_.altSuffix, strnlen(a_.altSuffix, sizeof a_.altSuffix)); }
  int AltLabel() {
    std::string label;
    if (altLabel_) {
      char name[kLabelSize] = "";
      dmUnitGetStr(a_.altUnit, name, sizeof name);
      label = name;
    }
    // The suffix follows the unit name directly, and stands alone when the label is off or the
    // unit has no name.
    label += Suffix8();
    return Literal(kDmItemValue, 0, label.c_str());
  }
  int Zone(int line, double value) {
    // Format 1 gives the class alone, 3 the deviations alone, 4 the class and the deviations in
    // parentheses, and any other the class followed by the plain deviations.
    if (a_.tolZoneFmt != 3 && Literal(kDmItemValue, line, t_.up()) != 0) return 1;
    if (a_.tolZoneFmt == 1) return 0;
    char up[kDevTextSize], lo[kDevTextSize];
    ZoneTexts(req_.type, t_.up(), value, a_, up, lo);
    const bool parens = a_.tolZoneFmt == 4;
    return (parens && Literal(kDmItemValue, 0, "(")) || Deviations(up, lo) || (parens && Literal(kDmItemValue, 0, ")"));
  }
  int Fit(int line) {
    char fit[kDmFitTextSize];
    // No text, or one too long, is not an error: the chain goes on without a fit item.
    if (!FitText(t_.up(), t_.lo(), a_.tolFitFmt, fit)) return 0;
    return Literal(kDmItemFit, line, fit);
  }
  int AltBefore(int form, double v1, double v2) {
    if (!a_.altFlag || a_.altPos != 2) return 0;
    // The block now stands directly after the prefix, so it takes over the line mode, and the
    // value behind it continues with mode 0.
    const int line = follow_;
    follow_ = 0;
    return dmTxtAltBlockFmt(form, req_.type, req_.valueDone, line, 2, AltLabelShown(), v1, v2, &a_, &block_);
  }
  int AltAfter(int form, double v1, double v2) {
    if (!a_.altFlag || a_.altPos == 2) return 0;
    return dmTxtAltBlockFmt(form, req_.type, req_.valueDone, 0, a_.altPos, AltLabelShown(), v1, v2, &a_, &block_);
  }
  // Display setting 3 shows both labels: Unit() accepts 1 and 3, this test 2 and 3.
  int AltLabelShown() const { return a_.unitShow == 2 || a_.unitShow == 3 ? 1 : 0; }

  JsDmTextReq& req_;
  const JsDimAttr& a_;
  JsDimTextBndl& block_;
  const TolTexts& t_;
  int follow_ = 0;    // the line mode of the items right after the prefix
  int alt_ = 0;       // the items carry the alternate flag
  int altLabel_ = 0;  // the alternate block shows the alternate unit's label
};

}  // namespace

int dmTxtValueFmt(JsDmTextReq* req, const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!req || !attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtValueFmt");
    const TolTexts texts(req->type, *attr);
    if (!texts.ok()) return 1;
    return ValueFmt(*req, *attr, *block, texts).Run();
  } catch (...) {
    return DimenErrCaught("dmTxtValueFmt");
  }
}

int dmTxtAltBlockFmt(int form, int type, int skipValue, int lineMode, int altPos, int altLabel, double v1, double v2,
                     const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtAltBlockFmt");
    // Tested before the opening bracket is appended, so an unknown form leaves no bracket behind.
    if (!In(form, {kDmAltNone, kDmAltLimits, kDmAltDeviation, kDmAltSymmetric, kDmAltZone, kDmAltFit})) return 0;
    const TolTexts texts(type, *attr);
    if (!texts.ok()) return 1;
    const JsDimAttr& a = *attr;
    // A private request: the caller's line mode goes to the opening bracket, and the items inside
    // start with mode 0.
    JsDmTextReq req{type, 0, skipValue, v1, v2, {}};
    const int open = altPos == 3 ? kDmItemAltOpen3 : altPos == 4 ? kDmItemAltOpen4 : kDmItemAltOpen;
    if (dmTxtItemAdd(type, 1, open, lineMode, kDmComposeLiteral, 0, 0, 0.0, "[", attr, block) != 0) return 1;
    // Kept as an index, since later appends may grow the list and move its storage; the pointer is
    // fetched after the last append.
    const int first = block->lines.count - 1;
    double height = 0.0;
    if (ValueFmt(req, a, *block, texts).AltItems(form, skipValue, altLabel, v1, v2, &height) != 0) return 1;
    if (dmTxtItemAdd(type, 1, kDmItemAltClose, 0, kDmComposeLiteral, 0, 0, 0.0, "]", attr, block) != 0) return 1;
    auto* items = static_cast<JsDmTextLine*>(block->lines.data);
    // The height is known once the items are chosen. For deviations with a text height of 3.5,
    // scale 1 and tolerance factor 0.7, both brackets get 2 * 0.7 * 3.5 = 4.9.
    items[first].charHeight = height;
    items[block->lines.count - 1].charHeight = height;
    return 0;
  } catch (...) {
    return DimenErrCaught("dmTxtAltBlockFmt");
  }
}
