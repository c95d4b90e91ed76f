// Dimension text items: the append of one item and the composition of its
// text from the attribute record.
#include "dimcalc/DmTxtItem.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JkScope.h"
#include "core/JkStr.h"
#include "dimcalc/DmTxtVal.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenErr.h"

namespace {

// Compared with the magnitude of the parsed number, so 0.0000005 is handled by the zero-deviation
// setting and 0.00001 is not.
constexpr double kZeroDev = 1e-6;  // a deviation below this is zero
constexpr double kChamferAngle = 45.0;
constexpr int kUnitNameSize = 64;

// The classes of a tolerance text.
enum TolClass : int {
  // The numeric order is used by range tests: below 0 is a literal, 0 to 5 covers empty, signed
  // and numeric texts, and 6 stands alone. A new class must keep these ranges intact.
  kClsLitMinus = -3,  // a literal whose text (after the quote) begins with "-"
  kClsLitPlus = -2,   // ... with "+"
  kClsLiteral = -1,   // a literal: a leading double-quote, or a number-like text that is none
  kClsEmpty = 0,
  kClsNumber = 1,  // an unsigned number (zero keeps the class)
  kClsPlus = 2,    // a text that begins with "+"
  kClsMinus = 3,   // a text that begins with "-"
  // Replaces kClsNumber or kClsPlus once the text parses to a value above zero, so "0.1" and
  // "+0.1" both end here. The text keeps its sign for the code that needs it.
  kClsPositive = 4,
  kClsNegative = 5,
  kClsOther = 6,  // any other text (a class name)
};

// Chamfer notations ("Text_Format" of chamfer styles).
enum ChamferNote : int {
  kChmfValueXAngle = 1,
  kChmfAngleXValue = 2,
  kChmfValueXValue = 3,
  kChmfValueBigXAngle = 4,
  kChmfAngleBigXValue = 5,
  kChmfValueBigXValue = 6,
};

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool RadiusType(int t) { return In(t, {31, 35, 39, 76}); }
bool DiameterType(int t) { return t == 44 || t == 90 || (t >= 1 && t <= 25 && !In(t, {4, 8, 12, 16, 20})); }
bool ChamferType(int t) { return (t >= 26 && t <= 30) || In(t, {75, 80, 83}); }
// A subset of ChamferType, on which Before relies: it tests ChamferType first and returns before
// it looks at the notation. The other chamfer types get at most the "C".
bool ChamferNoteType(int t) { return In(t, {30, 80, 83}); }

JsDmTextLine* Items(JsDimTextBndl* block) { return static_cast<JsDmTextLine*>(block->lines.data); }

int Cat(const std::string& s, JsDimVList* chars) { return dmVLStrCat(static_cast<int>(s.size()), s.data(), chars); }
// A text field of the record that may fill its array (no terminator).
std::string Field(const char* f, size_t size) { return std::string(f, strnlen(f, size)); }

// The item's text list with its room reserved.
int Reserve(JsDmTextLine* item) { return dmVLAlloc(kDmVLByte, kDmItemTextReserve, &item->chars); }

struct Tol {
  std::string text;  // the text read (a leading double-quote removed)
  // The class decides which of text and number is used. For a literal the number stays 0.0 and the
  // text alone counts.
  int cls = kClsEmpty;
  double number = 0.0;
};

Tol Classify(const char* given) {
  Tol t;
  // Null reads as an empty text, and at most 127 characters are read, so an unterminated buffer is
  // not overrun beyond that length.
  t.text = given ? std::string(given, strnlen(given, kDmComposeTextMax)) : std::string();
  if (t.text.empty()) return t;
  const char c = t.text[0];
  if (c == '"') {
    t.text.erase(0, 1);
    // The quote is already gone here, so the sign is the first character of what remains: "+0.1"
    // after a quote becomes kClsLitPlus with the text +0.1 and the number 0.0.
    t.cls = !t.text.empty() && t.text[0] == '+'   ? kClsLitPlus
            : !t.text.empty() && t.text[0] == '-' ? kClsLitMinus
                                                  : kClsLiteral;
    return t;
  }
  if (c == '+')
    t.cls = kClsPlus;
  else if (c == '-')
    t.cls = kClsMinus;
  else if ((c >= '0' && c <= '9') || c == '.')
    t.cls = JkStrIsConst(t.text.c_str()) ? kClsNumber : kClsLiteral;
  else
    t.cls = kClsOther;
  if (t.cls == kClsLiteral) return t;
  // Parses signed texts too. A class name such as H7 gives 0.0 and so stays kClsOther.
  t.number = std::atof(t.text.c_str());
  // The two tests are strict, so a zero keeps the class its first character gave: "0" stays
  // kClsNumber, "+0" kClsPlus and "-0" kClsMinus. Value and Deviation treat these differently from
  // nonzero numbers.
  if (t.number > 0.0) t.cls = kClsPositive;
  if (t.number < 0.0) t.cls = kClsNegative;
  return t;
}

// What one composition reads of the attributes and the type.
struct Setup {
  bool angular;
  int mode;       // angle mode of the value texts
  int precision;  // of the value
  int zeroSupp;   // of the value
  double number;  // the value scaled
};

// Gathers the number format once for all compose kinds. Angles are not scaled.
Setup SetupOf(int type, int compose, int altFlag, double value, const JsDimAttr& a) {
  Setup s{};
  s.angular = dmTypeIsAngular(type);
  s.mode = s.angular ? kDmTxtAngle : kDmTxtLength;
  s.precision = s.angular ? a.angPrecision : a.precision;
  const double scale = s.angular ? 1.0 : a.linearScale;
  // Limits are taken as the caller passes them, without the linear scale. With a scale of 2 and a
  // value of 10, the value kinds format 20 and the limit kinds 10.
  s.number = compose == kDmComposeUpperLim || compose == kDmComposeLowerLim ? value : scale * value;
  s.zeroSupp = a.zeroSupp;
  // The alternate settings come last and replace the precision for angular types as well.
  if (altFlag) {
    s.precision = a.altPrecision;
    s.zeroSupp = a.altZeroSupp;
  }
  return s;
}

// The angle part of a chamfer notation takes the angle mode and angular precision directly,
// because s.mode and s.precision describe the chamfer's value. Only the zero suppression comes
// from s, so the alternate setting applies here too.
int Angle45(const Setup& s, const JsDimAttr& a, JsDimVList* chars) {
  return dmTxtValCat(kDmTxtAngle, kChamferAngle, a.angPrecision, s.zeroSupp, chars);
}

int UnitName(int code, JsDimVList* chars) {
  // Starts empty and the lookup's answer is not tested, so a lookup that writes nothing appends
  // nothing.
  char name[kUnitNameSize] = "";
  dmUnitGetStr(code, name, sizeof name);
  return Cat(name, chars);
}

// The order of the tests is the order in the finished text: prefix, bracket, symbol, "C", then the
// angle of an angle-first notation. After mirrors it, so the reference brackets enclose the
// symbols, value and angle but neither prefix nor suffix.
int Before(int type, const Setup& s, const JsDimAttr& a, JsDimVList* chars) {
  if (Cat(Field(a.prefix, sizeof a.prefix), chars) != 0) return 1;
  if (a.reference && Cat("(", chars) != 0) return 1;
  if (RadiusType(type) && a.radPre && Cat("R", chars) != 0) return 1;
  if (DiameterType(type) && a.diaPre && Cat("[JkX]c", chars) != 0) return 1;
  // The arc mark of type 87 has two forms: with preArcFlag 0 it is a symbol in front, with 1 Value
  // sets kDmItemArcOver on the value's item instead.
  if (type == 87 && a.preArcFlag == 0 && Cat("[JkX]j", chars) != 0) return 1;
  if (!ChamferType(type)) return 0;
  if ((a.flagBits & 1) && Cat("C", chars) != 0) return 1;
  if (!ChamferNoteType(type)) return 0;
  if (a.txtFormat == kChmfAngleXValue) return Angle45(s, a, chars) != 0 || Cat("x", chars) != 0 ? 1 : 0;
  if (a.txtFormat == kChmfAngleBigXValue) return Angle45(s, a, chars) != 0 || Cat("X", chars) != 0 ? 1 : 0;
  return 0;
}

int After(int type, const Setup& s, const JsDimAttr& a, JsDimVList* chars) {
  if (ChamferNoteType(type)) {
    // The value-first notations put the angle here, the angle-first ones in Before. The
    // value-by-value forms appear in neither, as Value writes both halves itself.
    if (a.txtFormat == kChmfValueXAngle && (Cat("x", chars) != 0 || Angle45(s, a, chars) != 0)) return 1;
    if (a.txtFormat == kChmfValueBigXAngle && (Cat("X", chars) != 0 || Angle45(s, a, chars) != 0)) return 1;
  }
  if (a.reference && Cat(")", chars) != 0) return 1;
  return Cat(Field(a.suffix, sizeof a.suffix), chars);
}

// The value, the plus-minus tolerance and the limits (compose 0, 1, 5, 6, 9).
int Value(int type, int compose, int skipValue, int altFlag, const Setup& s, const Tol& tol, const JsDimAttr& a,
          JsDimTextBndl* block, JsDmTextLine* item) {
  JsDimVList* chars = &item->chars;
  const bool limit = compose == kDmComposeUpperLim || compose == kDmComposeLowerLim;
  // Looks at the block's first counted item, not at the one being composed.
  const bool firstPlain = block->lines.count > 0 && Items(block)[0].kind == kDmItemPlain;
  // Texts that can stand in place of a limit: literals, and signed texts whose number is zero or
  // does not parse.
  const bool textLimit = tol.cls < 0 || tol.cls == kClsPlus || tol.cls == kClsMinus;
  // In a block that begins with plain user text, such a limit is written by its text alone,
  // further down. In any other block the limit value comes first and the text follows it.
  if (!skipValue && !(limit && firstPlain && textLimit)) {
    if (!altFlag) {
      // The lower limit is left out, so a pair of limits carries the arc over its upper row only.
      if (type == 87 && a.preArcFlag == 1 && compose != kDmComposeLowerLim) item->flags |= kDmItemArcOver;
      if (ChamferNoteType(type) && (a.txtFormat == kChmfValueXValue || a.txtFormat == kChmfValueBigXValue)) {
        // Writes the first half of a value-by-value chamfer. The common call below writes the
        // second, so a value that formats as 2 gives 2x2.
        if (dmTxtValCat(s.mode, s.number, s.precision, s.zeroSupp, chars) != 0) return 1;
        if (Cat(a.txtFormat == kChmfValueXValue ? "x" : "X", chars) != 0) return 1;
      }
      if (dmTxtValCat(s.mode, s.number, s.precision, s.zeroSupp, chars) != 0) return 1;
    } else if (dmTxtAltValCat(type, 0, s.number, s.zeroSupp, &a, chars) != 0) {
      return 1;
    }
  }
  if (compose == kDmComposePlusMinus) {
    const int tolPrec = s.angular ? a.angTolPrecision : a.tolPrecision;
    if (!altFlag) {
      if (Cat("[JkX]d", chars) != 0) return 1;
      // A literal tolerance follows the sign symbol unformatted.
      if (tol.cls < 0) return Cat(tol.text, chars);
      return dmTxtValCat(s.mode, tol.number, tolPrec, a.tolZeroSupp, chars);
    }
    // The alternate block shows a tolerance only if the class lies between kClsNumber and
    // kClsNegative. For an empty text, a literal or a class name not even the symbol is written.
    if (tol.cls < kClsNumber || tol.cls > kClsNegative) return 0;
    if (Cat("[JkX]d", chars) != 0) return 1;
    return dmTxtAltValCat(type, 1, tol.number, a.tolZeroSupp, &a, chars);
  }
  // Plain values end here. The plus-minus form has returned already, so tolerance text and unit
  // name below belong to limits alone.
  if (!limit) return 0;
  // A text without a sign gets the one of its row: on the upper limit "0" becomes +0 and H7
  // becomes +H7. Nonzero numbers have class kClsPositive or kClsNegative, match neither branch and
  // add nothing.
  if (In(tol.cls, {kClsNumber, kClsLiteral, kClsOther})) {
    if (Cat(compose == kDmComposeUpperLim ? "+" : "-", chars) != 0 || Cat(tol.text, chars) != 0) return 1;
  } else if (In(tol.cls, {kClsPlus, kClsLitPlus, kClsMinus, kClsLitMinus})) {
    if (Cat(tol.text, chars) != 0) return 1;
  }
  // With unitShow 1 the primary limit carries its unit name, with 2 the alternate one, with 3
  // both. Angular limits get none.
  if (s.angular || a.unitShow < 1) return 0;
  if (!altFlag && a.unitShow != 2) return UnitName(dmUnitLinCode(), chars);
  if (altFlag && (a.unitShow == 2 || a.unitShow == 3)) return UnitName(a.altUnit, chars);
  return 0;
}

// A deviation: its sign into item index, counted as kind 13, its number
// into the next item.
int Deviation(int type, int index, int compose, int altFlag, const Setup& s, const Tol& tol, const JsDimAttr& a,
              JsDimTextBndl* block) {
  const bool upper = compose == kDmComposeUpperDev;
  const int prec = s.angular ? a.angTolPrecision : a.tolPrecision;
  // The number item holds the magnitude only, since the sign goes into an item of its own. This
  // lets the layout line up the decimal points of both rows.
  const double number = std::fabs(tol.number);
  std::string sign;
  std::string text;        // a number item's text taken as it stands
  bool formatted = false;  // the number item is the formatted magnitude
  // Covers the empty text and a signed zero as well as "0". With a tolZero outside 1 to 3 both
  // strings stay empty, yet the two items are still made, so the layout can go on pairing pieces
  // by position.
  if (tol.cls >= kClsEmpty && tol.cls <= kClsNegative && number < kZeroDev) {
    switch (a.tolZero) {
      case 1:
        sign = upper ? "+" : "-";
        formatted = true;
        break;
      case 2:
        sign = upper ? "+" : "-";
        text = "0";
        break;
      case 3: text = "0"; break;
      default: break;
    }
  } else if (tol.cls == kClsLiteral) {
    sign = upper ? "+" : "-";
    text = tol.text;
  } else if (tol.cls == kClsOther) {
    // A blank fills the sign item, because a class name has no sign to show.
    sign = " ";
    text = tol.text;
  } else if (tol.cls == kClsLitPlus || tol.cls == kClsLitMinus) {
    sign = tol.text.substr(0, 1);
    text = tol.text.substr(1);
  } else {
    const char first = tol.text.empty() ? '\0' : tol.text[0];
    // The row gives the default sign and the text's own sign overrides it: "0.1" is +0.1 above and
    // -0.1 below, while "+0.02" as the lower deviation stays +0.02.
    sign = upper ? (first == '-' ? "-" : "+") : (first == '+' ? "+" : "-");
    formatted = true;
  }
  JsDmTextLine* item = &Items(block)[index];
  if (Cat(sign, &item->chars) != 0) return 1;
  item->kind = kDmItemDeviation;
  // Counts the sign item at once, so dmTxtItemAdd finds the number item at the new count and gives
  // that one its kind and line mode.
  block->lines.count = index + 1;
  if (dmVLAlloc(kDmVLTextLine, 1, &block->lines) != 0) return 1;
  // Fetched again after the allocation, since growing the list may move the array; the earlier
  // item pointer must not be used from here on.
  JsDmTextLine* next = &Items(block)[index + 1];
  if (Reserve(next) != 0) return 1;
  if (!formatted) return Cat(text, &next->chars);
  if (altFlag) return dmTxtAltValCat(type, 1, number, a.tolZeroSupp, &a, &next->chars);
  return dmTxtValCat(s.mode, number, prec, a.tolZeroSupp, &next->chars);
}

}  // namespace

// Appends to the item's text without counting the item, except for the sign of a deviation.
// dmTxtItemAdd is the caller that sets kind, line mode and count afterwards.
int dmTxtItemCompose(int type, int index, int compose, int skipValue, int altFlag, double value, const char* text,
                     const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtItemCompose");
    // The index is held against the capacity and not the count, because the item composed normally
    // lies just past the counted ones.
    if (index < 0 || index >= block->lines.capacity || !block->lines.data || block->lines.kind != kDmVLTextLine)
      return DimenErrLog(kDimenErrInternal, "dmTxtItemCompose");
    JsDmTextLine* item = &Items(block)[index];
    if (Reserve(item) != 0) return 1;
    const Setup s = SetupOf(type, compose, altFlag, value, *attr);
    const Tol tol = Classify(text);
    switch (compose) {
      case kDmComposePrefix:
      case kDmComposePrefixLim:
      case kDmComposePrefixDev: return Before(type, s, *attr, &item->chars);
      case kDmComposeSuffix:
      case kDmComposeSuffixLim:
      case kDmComposeSuffixDev: return After(type, s, *attr, &item->chars);
      case kDmComposeValue:
      case kDmComposeValueDev:
      case kDmComposePlusMinus:
      case kDmComposeUpperLim:
      case kDmComposeLowerLim: return Value(type, compose, skipValue, altFlag, s, tol, *attr, block, item);
      case kDmComposeUpperDev:
      case kDmComposeLowerDev: return Deviation(type, index, compose, altFlag, s, tol, *attr, block);
      default: return 0;
    }
  } catch (...) {
    // String building can throw on lack of memory; the exception is turned into a status here and
    // does not reach the caller.
    return DimenErrCaught("dmTxtItemCompose");
  }
}

// Runs in a fixed order: room for the items, text, fields, count. The count moves last, so a
// half-built item is not seen as part of the block.
int dmTxtItemAdd(int type, int reserve, int kind, int lineMode, int compose, int skipValue, int altFlag, double value,
                 const char* text, const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtItemAdd");
    // A failure leaves no text in the items it did not count.
    JkScopeExit release([block] {
      // Reads the count when the scope is left, not when the guard is set up. A deviation that
      // fails at its number therefore keeps its counted sign item, and only the items behind it
      // lose their text.
      JsDmTextLine* items = Items(block);
      for (int i = block->lines.count; items && i < block->lines.capacity; ++i) dmVLFree(&items[i].chars);
    });
    const bool deviation = compose == kDmComposeUpperDev || compose == kDmComposeLowerDev;
    // Two for a deviation even with a reserve of 0, as the sign and the number each take an item.
    const int room = std::max(reserve, deviation ? 2 : 1);
    if (dmVLAlloc(kDmVLTextLine, room, &block->lines) != 0) return 1;
    const int index = block->lines.count;
    if (compose >= 0) {
      if (dmTxtItemCompose(type, index, compose, skipValue, altFlag, value, text, attr, block) != 0) return 1;
    } else {
      JsDmTextLine* item = &Items(block)[index];
      if (Reserve(item) != 0) return 1;
      // Null text leaves an empty item, which is counted like the others.
      if (text && Cat(text, &item->chars) != 0) return 1;
    }
    // The count is read again because a deviation has moved it: from a count of 3 the sign goes to
    // item 3, the number to item 4, and the count ends at 5.
    JsDmTextLine* item = &Items(block)[block->lines.count];
    item->kind = kind;
    item->lineMode = lineMode;
    // Added with an or, so the arc flag that Value may have set survives.
    if (attr->tolType7) item->flags |= kDmItemValueMark;
    ++block->lines.count;
    // Must follow the last step that can fail; before this point each exit frees the uncounted
    // texts.
    release.Release();
    return 0;
  } catch (...) {
    return DimenErrCaught("dmTxtItemAdd");
  }
}
