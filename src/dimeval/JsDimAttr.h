#pragma once
// The dimension attribute record: every display setting of a dimension or
// annotation, its defaults and its per-standard settings, and the three
// current default records of new dimensions.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"

struct JsDimAttr {
  char prefix[32];             // text before the value ("Prefix")
  char suffix[32];             // text after the value ("Suffix")
  uint8_t reserved3[64];       // reserved, zero; kept for the stored form
  char altSuffix[8];           // unit text of the alternate value ("Alt_Suffix")
  char tolPlus[128];           // upper tolerance text of linear styles ("Tol_Plus")
  char tolMinus[128];          // lower tolerance text of linear styles ("Tol_Minus")
  char angTolPlus[128];        // upper tolerance text of the angle style
  char angTolMinus[128];       // lower tolerance text of the angle style
  char qtySymbol[8];           // balloon quantity symbol text ("Quantity_Symbol")
  int32_t extLnColor;          // extension line colour code (default JgCdAnnoDimClr)
  int32_t dimLnColor;          // dimension line colour code (default JgCdAnnoDimClr)
  int32_t txtColor;            // text colour code (default JgCdAnnoDimClr)
  int32_t tolType;             // tolerance display form, 0 to 6 (default 1)
  int32_t zeroSupp;            // zero suppression of values; set by the standard
  int32_t precision;           // decimals of linear values (default 2)
  int32_t angPrecision;        // decimals of angular values; set by the standard
  int32_t altPrecision;        // decimals of alternate linear values (default 2)
  int32_t angAltPrecision;     // decimals of alternate angular values (default 2)
  int32_t txtAux;              // text style word, the style word after the text colour
  char fontName[37];           // text font (default JgFnDefName)
  char fontName2[37];          // second text font, for double-byte text (default JgFnDefName)
  int32_t altUnit;             // unit code of the alternate value (default 1)
  int32_t angAltUnit;          // unit code of the alternate angle (default 8)
  int32_t trmType1;            // terminator shape at the first end; set by the standard
  int32_t trmType2;            // terminator shape at the second end; set by the standard
  int32_t txtPosMode;          // text orientation: 1 horizontal, 2 vertical reading up, 3 reading
                               // down, 5 turned a quarter, else along the dimension line
  int32_t angTxtPosMode;       // text orientation of angular dimensions; set by the standard
  int32_t cenMarkType;         // centre-mark type; set by the standard
  int32_t angType;             // angular dimension type; set by the standard
  int32_t txtOffset;           // 1: the text is set off the line (a style's text placement
                               // flag); set by the standard
  int32_t defSpaceFlag;        // 1: default spacing ("Def_Space_Flag")
  int32_t txtPosFlag;          // 1: the text stays at the user's point
  int32_t dimlnForce;          // 1: the dimension line is always drawn; set by the standard
  int32_t lnrAux;              // linear style word, the style byte after "DimLin_Force"
  int32_t ordFlags;            // ordinate bits: 0 ordinate style, 1 origin dimension off,
                               // 2 all positive, 4 automatic dogleg
  int32_t altFlag;             // 1: the alternate value is shown
  int32_t suppLn1;             // 1: the first extension line is not drawn
  int32_t suppLn2;             // 1: the second extension line is not drawn
  int32_t suppTrm1;            // 1: no first terminator (nor the first leader line)
  int32_t suppTrm2;            // 1: no second terminator
  int32_t suppOdLine;          // 1: the outer dimension line is not drawn
  int32_t bentLeader;          // 1: the leader has a landing (shoulder)
  int32_t showCenMark;         // 1: the centre mark is drawn; set by the standard
  int32_t allAround;           // 1: all-around symbol of a feature control frame
  int32_t tolFrame;            // frame around the value: 1 basic, 2 inspection; cleared for
                               // leader, balloon, frame and datum types
  int32_t reference;           // 1: reference dimension (no name in the value label; a style's
                               // tolerance type 6)
  int32_t radPre;              // prefix code of radius values ("Rad_Pre"; default 1)
  int32_t diaPre;              // prefix code of diameter values ("Dia_Pre"; default 1)
  int32_t flagBits;            // bit 0 chamfer prefix, bit 1 chamfer all around (on a leader:
                               // a dot at the start of the landing); default bit 0
  int32_t dimlnFlip;           // 1: the dimension line is flipped
  int32_t dwgStd;              // 0 none, 1 ANSI, 2 ISO, 3 DIN, 4 JIS, 5 GB
  int32_t stdSet;              // 1 after the standard's settings were applied
  int32_t blnSizeType;         // balloon size type (default 1)
  int32_t styleId;             // id of the style the record came from, -1 none
  int32_t layer;               // layer of the dimension, -1 the active layer
  int32_t sameTrm;             // 1: both ends use the first terminator (default 1)
  int32_t bold;                // 1: bold text
  int32_t underline;           // 1: underlined text
  int32_t horAlign;            // horizontal alignment of the text (default 1)
  int32_t txtAlign;            // text against the leader line: 1 above, 2 middle, 3 below
  int32_t unitShow;            // unit text shown: 0 none, 1 value, 2 alternate, 3 both
  int32_t tolPrecision;        // decimals of linear tolerances (default the precision)
  int32_t angTolPrecision;     // decimals of angular tolerances (default the angular precision)
  int32_t tolZeroSupp;         // zero suppression of tolerances (default the zero suppression)
  int32_t tolZero;             // form of a zero tolerance; set by the standard
  int32_t altPos;              // place of the alternate value (default 1)
  int32_t altZeroSupp;         // zero suppression of alternate values
  int32_t altTolPrecision;     // decimals of alternate linear tolerances
  int32_t angAltTolPrecision;  // decimals of alternate angular tolerances
  int32_t reserved70;          // the jog shape of a jogged radius (2, 3, 5 a zigzag, else a
                               // step); no style fills it; kept for the stored form
  int32_t blnType;             // balloon shape (default 1)
  int32_t blnAux[2];           // the two balloon style words after "Size_Type"
  int32_t dtmSymType;          // datum symbol, 1 to 7 (default 1)
  int32_t compSymbol;          // 1: composite feature control frame symbol
  int32_t enableTol2;          // 1: second tolerance shown; set by the standard (ANSI 1)
  int32_t preArcFlag;          // arc-length symbol: 0 its code before the value, 1 the arc
                               // drawn over the value ("PreArcFlg")
  int32_t txtFormat;           // chamfer text format (default 1)
  int32_t extLnType;           // extension line type
  int32_t dimLnType;           // dimension line type
  int32_t extLnSize;           // extension line width (default 1)
  int32_t dimLnSize;           // dimension line width (default 1)
  int32_t tolType7;            // 1: tolerance form 7 was read from the style
  int32_t dtmPntColor;         // fourth colour: datum points (default the dimension line colour)
  int32_t dtmtNoFit;           // 1: datum target size not fitted
  int32_t valueLabelOff;       // 1: no value label on the dimension's members
  int32_t tolFromPart;         // 1: tolerances taken from the part (default 1)
  int32_t tolZoneFmt;          // tolerance zone format (default 1)
  int32_t tolFitFmt;           // tolerance fit format (default 1)
  int32_t objFlags;            // kept by the dimension object as a byte; bit 0: the member
                               // datums keep their own overrun
  int32_t clFlags;             // centre lines, kept by the dimension object as a byte: bit 0
                               // extended ("Extension_Flag"), bit 1 no centre mark ("NoCenMark")
  int32_t qtyPlace;            // place of the balloon quantity
  int32_t leaderType;          // leader type
  int32_t fontType;            // font type (default 1)
  double altFac;               // factor of the alternate value
  double angAltFac;            // factor of the alternate angle
  double tolTxtHScale;         // tolerance text height against the text height (default 0.7)
  double linearScale;          // factor of linear values (default 1.0)
  double scale;                // factor applied to every length of the record (default 1.0)
  double charHgt;              // character height
  double charAspect;           // character width against height (default 1.0)
  double charSpace;            // spacing between characters (default 0.5)
  double lineSpace;            // spacing between text lines (default 1.0)
  double gapLen;               // break length of the dimension line ("Break_Len")
  double overrun;              // extension line length beyond the dimension line
  double aboveDimln;           // text offset above the line, signed
  double baselnSpacing;        // spacing of the members of a baseline set
  double real106;              // carried, encoded and defaulted to 10 degrees in radians; no
                               // code reads it
  double trmSize1;             // terminator size at the first end
  double trmSize2;             // terminator size at the second end
  double trmAux1;              // terminator width at the first end
  double trmAux2;              // terminator width at the second end
  double cenMarkSize;          // centre-mark size
  double symSize;              // balloon and datum-target symbol size
  double dimlnLen;             // dimension line length
  double bentLen;              // landing length of a bent leader
  double dtmPntSize;           // second symbol size (datum targets)
  double slantAng;             // text slant angle
  double dtmtHatSpace;         // spacing of the hatch lines of datum targets (default 2.5)
  double dtmtHatAng;           // angle in degrees of those hatch lines (default 45.0)
  double extLnAngle;           // extension line angle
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
