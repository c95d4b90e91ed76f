// Defaults of the dimension attribute record.
#include "dimeval/JsDimAttr.h"

#include <cstring>

#include "core/JkFnDef.h"
#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "dimeval/DimenErr.h"
#include "settings/CdUnit.h"

// Fills a dimension attribute record in two layers: dmAttrSet writes the general defaults, then
// dmAttrStdSet lays the kStd row of the drafting standard over them. Called alone, dmAttrStdSet
// changes the standard's fields of a filled record and leaves the rest. JgCdAnnoDimClr is read at
// each dmAttrSet call, so a later change of colour does not reach records already filled.
JsDimAttr JgCdDimAttr;
JsDimAttr JgCdPMIDimAttr;
JsDimAttr JgCdToolsDimAttr;
int JgCdAnnoDimClr = 0;

namespace {
constexpr int kUnitInch = 4;  // the application's unit code of the inch

// The rows of kStd fill these members by position, so a member added or moved here needs the same
// change in all five rows.
struct StdRow {
  int32_t zeroSupp, angPrecision, trm1, trm2, txtPos, angTxtPos, cenMark, angType, txtOffset, dimlnForce, ordBit,
      showCenMark, tolZero, allAround, tol2;
};
// ANSI, ISO, DIN, JIS, GB.
constexpr StdRow kStd[5] = {
    {2, 0, 8, 8, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 1}, {1, 2, 7, 7, 2, 4, 1, 1, 1, 0, 1, 0, 1, 0, 0},
    {1, 2, 7, 7, 2, 4, 1, 1, 1, 0, 1, 0, 1, 0, 0}, {3, 0, 2, 2, 2, 4, 3, 3, 1, 1, 0, 1, 4, 0, 0},
    {3, 0, 7, 7, 2, 1, 2, 1, 1, 1, 0, 1, 1, 0, 0},
};
}  // namespace

int dmAttrStdSet(int standard, JsDimAttr* a) {
  if (!a) return DimenErrLog(kDimenErrNullArg, "dmAttrStdSet");
  // Returns before the first write, so dwgStd and stdSet keep their values; 0 and unlisted numbers
  // do get recorded below.
  if (standard == 6) return 0;
  a->dwgStd = standard;
  a->stdSet = 1;
  a->enableTol2 = 0;
  if (standard < 1 || standard > 5) return 0;
  // The range check above keeps the index within the table: standard 4 (JIS) reads kStd[3].
  const StdRow& r = kStd[standard - 1];
  a->zeroSupp = r.zeroSupp;
  a->angPrecision = r.angPrecision;
  a->trmType1 = r.trm1;
  a->trmType2 = r.trm2;
  a->txtPosMode = r.txtPos;
  a->angTxtPosMode = r.angTxtPos;
  a->cenMarkType = r.cenMark;
  a->angType = r.angType;
  a->txtOffset = r.txtOffset;
  a->dimlnForce = r.dimlnForce;
  // ORed in, so that the other ordinate bits in the word survive; ISO and DIN are the rows with
  // this bit.
  if (r.ordBit) a->ordFlags |= 1;
  a->showCenMark = r.showCenMark;
  a->tolZero = r.tolZero;
  a->allAround = r.allAround;
  a->enableTol2 = r.tol2;
  return 0;
}

int dmAttrSet(int standard, JsDimAttr* a) {
  if (!a) return DimenErrLog(kDimenErrNullArg, "dmAttrSet");
  // Must come first: fields not assigned below, such as the tolerance texts and slantAng, get
  // their empty or zero default from here.
  std::memset(a, 0, sizeof(*a));
  JkStrCpy(a->fontName, JgFnDefName, sizeof(a->fontName));
  JkStrCpy(a->fontName2, JgFnDefName, sizeof(a->fontName2));
  a->extLnColor = a->dimLnColor = a->txtColor = JgCdAnnoDimClr;
  a->tolType = 1;
  a->precision = 2;
  a->altPrecision = 2;
  a->angAltPrecision = 2;
  a->altUnit = 1;
  a->angAltUnit = 8;
  a->radPre = 1;
  a->diaPre = 1;
  a->flagBits = 1;
  a->blnSizeType = 1;
  a->styleId = -1;
  a->layer = -1;
  a->sameTrm = 1;
  a->horAlign = 1;
  a->txtAlign = 2;
  a->tolPrecision = a->precision;
  a->angTolPrecision = a->angPrecision;
  a->tolZeroSupp = a->zeroSupp;
  a->altPos = 1;
  a->altZeroSupp = a->zeroSupp;
  a->blnType = 1;
  a->dtmSymType = 1;
  a->txtFormat = 1;
  a->extLnSize = 1;
  a->dimLnSize = 1;
  a->dtmPntColor = a->dimLnColor;
  a->tolFromPart = 1;
  a->tolZoneFmt = 1;
  a->tolFitFmt = 1;
  a->fontType = 1;
  a->tolTxtHScale = 0.7;
  a->linearScale = 1.0;
  a->scale = 1.0;
  a->charHgt = 3.06324;
  a->charAspect = 1.0;
  a->charSpace = 0.5;
  a->lineSpace = 1.0;
  a->gapLen = 1.5875;
  a->overrun = 3.06324;
  a->aboveDimln = 1.53162;
  a->baselnSpacing = 6.38072892;
  a->real106 = 0.17453292519943295;
  a->trmSize1 = a->trmSize2 = 3.06324;
  a->trmAux1 = a->trmAux2 = 3.06324;
  a->cenMarkSize = 4.254534036;
  a->symSize = 6.38072892;
  a->dimlnLen = 3.06324;
  a->bentLen = 3.06324;
  a->dtmPntSize = 3.06324;
  a->dtmtHatSpace = 2.5;
  a->dtmtHatAng = 45.0;
  // For inch units the listed values are replaced in place through their addresses. Ratios and
  // factors such as charAspect, tolTxtHScale and scale stay out of the list, having no unit.
  if (JgCdInitUnits == kUnitInch) {
    for (double* v : {&a->charHgt, &a->charSpace, &a->lineSpace, &a->gapLen, &a->overrun, &a->aboveDimln,
                      &a->baselnSpacing, &a->real106, &a->trmSize1, &a->trmSize2, &a->cenMarkSize, &a->symSize,
                      &a->dimlnLen, &a->bentLen, &a->trmAux1, &a->trmAux2, &a->dtmPntSize, &a->dtmtHatSpace}) {
      *v = JkRoundInch(*v);
    }
  }
  // Runs last so that the standard's values replace the zeros: with standard 1, trmType1 ends as
  // 8.
  return dmAttrStdSet(standard, a);
}
