#pragma once
// The dimension attribute record: every display setting of a dimension or
// annotation, its defaults and its per-standard settings, and the three
// current default records of new dimensions.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"

struct JsDimAttr {
  char prefix[32];
  char suffix[32];
  uint8_t reserved3[64];
  char altSuffix[8];
  char tolPlus[128];
  char tolMinus[128];
  char angTolPlus[128];
  char angTolMinus[128];
  uint8_t reserved9[8];
  int32_t extLnColor;
  int32_t dimLnColor;
  int32_t txtColor;
  int32_t tolType;
  int32_t zeroSupp;
  int32_t precision;
  int32_t angPrecision;
  int32_t altPrecision;
  int32_t angAltPrecision;
  int32_t txtAux;
  char fontName[37];
  char fontName2[37];
  int32_t altUnit;
  int32_t angAltUnit;
  int32_t trmType1;
  int32_t trmType2;
  int32_t txtPosMode;
  int32_t angTxtPosMode;
  int32_t cenMarkType;
  int32_t angType;
  int32_t txtOffset;
  int32_t defSpaceFlag;
  int32_t txtPosFlag;
  int32_t dimlnForce;
  int32_t lnrAux;
  int32_t ordFlags;
  int32_t altFlag;
  int32_t suppLn1;
  int32_t suppLn2;
  int32_t suppTrm1;
  int32_t suppTrm2;
  int32_t suppOdLine;
  int32_t bentLeader;
  int32_t showCenMark;
  int32_t allAround;
  int32_t tolFrame;
  int32_t reference;
  int32_t word47;
  int32_t word48;
  int32_t flagBits;
  int32_t dimlnFlip;
  int32_t dwgStd;       // 0 none, 1 ANSI, 2 ISO, 3 DIN, 4 JIS, 5 GB
  int32_t stdSet;       // 1 after the standard's settings were applied
  int32_t blnSizeType;
  int32_t styleId;
  int32_t layer;
  int32_t sameTrm;
  int32_t bold;
  int32_t underline;
  int32_t horAlign;
  int32_t txtAlign;
  int32_t unitShow;
  int32_t tolPrecision;
  int32_t angTolPrecision;
  int32_t tolZeroSupp;
  int32_t tolZero;
  int32_t altPos;
  int32_t altZeroSupp;
  int32_t altTolPrecision;
  int32_t angAltTolPrecision;
  int32_t reserved70;
  int32_t blnType;
  int32_t blnAux[2];
  int32_t dtmSymType;
  int32_t compSymbol;
  int32_t enableTol2;
  int32_t preArcFlag;
  int32_t txtFormat;
  int32_t extLnType;
  int32_t dimLnType;
  int32_t extLnSize;
  int32_t dimLnSize;
  int32_t tolType7;
  int32_t dtmPntColor;
  int32_t dtmtNoFit;
  int32_t valueLabelOff;
  int32_t tolFromPart;
  int32_t tolZoneFmt;
  int32_t tolFitFmt;
  int32_t objFlags[2];
  int32_t qtyPlace;
  int32_t leaderType;
  int32_t fontType;
  double altFac;
  double angAltFac;
  double tolTxtHScale;
  double linearScale;
  double scale;
  double charHgt;
  double charAspect;
  double charSpace;
  double lineSpace;
  double gapLen;
  double overrun;
  double aboveDimln;
  double baselnSpacing;
  double real106;
  double trmSize1;
  double trmSize2;
  double trmAux1;
  double trmAux2;
  double cenMarkSize;
  double symSize;
  double dimlnLen;
  double bentLen;
  double dtmPntSize;
  double slantAng;
  double dtmtHatSpace;
  double dtmtHatAng;
  double extLnAngle;
};
static_assert(sizeof(JsDimAttr) == 1280, "the dimension attribute record is 1280 bytes");
static_assert(offsetof(JsDimAttr, extLnColor) == 656 && offsetof(JsDimAttr, fontName) == 696 &&
                  offsetof(JsDimAttr, altUnit) == 772 && offsetof(JsDimAttr, altFac) == 1064,
              "dimension attribute fields at their places");

// The current default records of new dimensions, of manufacturing
// information and of the measuring tools.
extern TARVO_DB_API JsDimAttr JgCdDimAttr;
extern TARVO_DB_API JsDimAttr JgCdPMIDimAttr;
extern TARVO_DB_API JsDimAttr JgCdToolsDimAttr;
// The configured dimension colour (the three colour words of the defaults).
extern TARVO_DB_API int JgCdAnnoDimClr;

// Fills the record with the defaults, then the settings of the standard
// (1 ANSI, 2 ISO, 3 DIN, 4 JIS, 5 GB; 0 only marks the record, 6 and any
// other value leave the defaults). 0, or 1 (logged) for a null record.
TARVO_DB_API int dmAttrSet(int standard, JsDimAttr* attr);
TARVO_DB_API int dmAttrStdSet(int standard, JsDimAttr* attr);
