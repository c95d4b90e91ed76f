#pragma once
// The records of the seven dimension styles (linear, angular, diameter and
// radius, arc length, chamfer, hole callout, ordinate), in their stored
// field order. A field stored in the style element bears its attribute's
// name.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "style/YsStyTextBlk.h"

// Linear dimension style (type code 8).
struct TARVO_DB_API YsDimLnrSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Precision;       // decimals of the value
  int32_t Ref_Num;         // how many standards reference the style
  char Style_Name[256];    // name
  int32_t Ext_Ln_Color;    // extension line colour
  int32_t Dim_Ln_Color;    // dimension line colour
  int32_t Trm_Type_1;      // terminator type, end 1
  int32_t Trm_Type_2;      // terminator type, end 2
  int32_t Supp_Ln_1;       // 1: extension line 1 suppressed
  int32_t Supp_Ln_2;       // 1: extension line 2 suppressed
  int32_t Supp_OD_Line;    // 1: dimension lines outside the extension lines suppressed
  int32_t Supp_Trm_1;      // suppression switch of terminator 1
  int32_t Supp_Trm_2;      // suppression switch of terminator 2
  uint8_t Use_Same_Trm;    // 1: the same terminator at both ends
  uint8_t Ext_Ln_Type;     // extension line type
  uint8_t Ext_Ln_Size;     // extension line width
  uint8_t Dim_Ln_Type;     // dimension line type
  uint8_t Dim_Ln_Size;     // dimension line width
  double Break_Len;        // break length
  double Overrun;          // overrun length
  double Trm_Size_1;       // terminator size, end 1
  double Trm_Aux_1;        // second terminator value of end 1; no attribute
  double Trm_Size_2;       // terminator size, end 2
  double Trm_Aux_2;        // second terminator value of end 2; no attribute
  YsStyTextBlk Text;       // text settings and text-style reference
  char Prefix[32];         // text before the value
  char Suffix[32];         // text after the value
  uint8_t Show_Unit;       // 1: the unit follows the value
  uint8_t Leader_Align;    // alignment of text and leader
  int32_t Zero_Supp;       // zero suppression of the value
  int32_t Text_Pos;        // text placement code
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  double Scale;            // scale
  double Above_DimLin;     // distance of the text above the dimension line
  double DimLin_Len;       // dimension line length
  char Description[256];   // free text
  uint8_t Tol_Type;        // tolerance type code 0 to 9
  uint8_t Inspect;         // 1: inspection dimension
  char Tol_Plus[128];      // upper deviation
  char Tol_Minus[128];     // lower deviation
  int32_t Tol_Zone_Fmt;    // tolerance zone format
  int32_t Tol_Fit_Fmt;     // fit tolerance format
  int32_t Tol_Prec;        // decimals of the tolerances
  int32_t Tol_Zero_Supp;   // zero suppression of the tolerances
  int32_t Tol_Zero;        // display of a zero tolerance
  double Tol_Text_HScale;  // tolerance text height against the value text
  uint8_t Alt_Show_Unit;   // 1: the unit follows the alternate value
  uint8_t Alt_Pos;         // position of the alternate value
  int32_t Alt_Flag;        // alternate-unit display mode
  int32_t Alt_Prec;        // decimals of the alternate value
  int32_t Alt_Tol_Prec;    // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;   // zero suppression of the alternate value
  int32_t Alt_Unit;        // unit of the alternate value
  char Alt_Suffix[8];      // text after the alternate value
  double Alt_Fac;          // factor from the value to the alternate value
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t Bent_Leader;     // 1: the leader has a bend
  uint8_t DimLin_Flip;     // 1: the dimension line is flipped
  uint8_t DimLin_Force;    // 1: the dimension line is forced
  uint8_t Lnr_Aux;         // linear switch carried to and from the attribute record; no attribute
  uint8_t Def_Space_Flag;  // default spacing switch
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  uint8_t Leader_Type;     // leader type
  double Bent_Length;      // length of the leader bend
  double Linear_Scale;     // factor applied to measured lengths
  double BaseLn_Spcing;    // spacing of baseline dimensions
  double Ext_Ln_Angle;     // angle of the extension lines
};
static_assert(sizeof(YsDimLnrSty) == 1560 && offsetof(YsDimLnrSty, Style_Name) == 20 &&
                  offsetof(YsDimLnrSty, state) == 1518,
              "YsDimLnrSty fields at their places");

// Angular dimension style (type code 9).
struct TARVO_DB_API YsDimAngSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Precision;       // decimals of the angle
  int32_t Ref_Num;         // how many standards reference the style
  char Style_Name[256];    // name
  int32_t Ext_Ln_Color;    // extension line colour
  int32_t Dim_Ln_Color;    // dimension line colour
  int32_t Trm_Type_1;      // terminator type, end 1
  int32_t Trm_Type_2;      // terminator type, end 2
  int32_t Supp_Ln_1;       // 1: extension line 1 suppressed
  int32_t Supp_Ln_2;       // 1: extension line 2 suppressed
  int32_t Supp_OD_Line;    // 1: dimension lines outside the extension lines suppressed
  int32_t Supp_Trm_1;      // suppression switch of terminator 1
  int32_t Supp_Trm_2;      // suppression switch of terminator 2
  uint8_t Use_Same_Trm;    // 1: the same terminator at both ends
  uint8_t Ext_Ln_Type;     // extension line type
  uint8_t Ext_Ln_Size;     // extension line width
  uint8_t Dim_Ln_Type;     // dimension line type
  uint8_t Dim_Ln_Size;     // dimension line width
  double Break_Len;        // break length
  double Overrun;          // overrun length
  double Trm_Size_1;       // terminator size, end 1
  double Trm_Aux_1;        // second terminator value of end 1; no attribute
  double Trm_Size_2;       // terminator size, end 2
  double Trm_Aux_2;        // second terminator value of end 2; no attribute
  YsStyTextBlk Text;       // text settings and text-style reference
  char Prefix[32];         // text before the value
  char Suffix[32];         // text after the value
  uint8_t Show_Unit;       // 1: the unit follows the value
  uint8_t Leader_Align;    // alignment of text and leader
  int32_t Zero_Supp;       // zero suppression of the value
  int32_t Text_Pos;        // text placement code
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  double Scale;            // scale
  double Above_DimLin;     // distance of the text above the dimension line
  double DimLin_Len;       // dimension line length
  char Description[256];   // free text
  uint8_t Tol_Type;        // tolerance type code 0 to 9
  uint8_t Inspect;         // 1: inspection dimension
  char Tol_Plus[128];      // upper deviation
  char Tol_Minus[128];     // lower deviation
  int32_t Tol_Prec;        // decimals of the tolerances
  int32_t Tol_Zero_Supp;   // zero suppression of the tolerances
  int32_t Tol_Zero;        // display of a zero tolerance
  double Tol_Text_HScale;  // tolerance text height against the value text
  uint8_t Alt_Show_Unit;   // 1: the unit follows the alternate value
  uint8_t Alt_Pos;         // position of the alternate value
  int32_t Alt_Flag;        // alternate-unit display mode
  int32_t Alt_Prec;        // decimals of the alternate value
  int32_t Alt_Tol_Prec;    // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;   // zero suppression of the alternate value
  int32_t Alt_Unit;        // unit of the alternate value
  double Alt_Fac;          // factor from the value to the alternate value
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t Angular_Type;    // angular dimension type
  uint8_t DimLin_Flip;     // 1: the dimension line is flipped
  uint8_t DimLin_Force;    // 1: the dimension line is forced
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  uint8_t Leader_Type;     // leader type
};
static_assert(sizeof(YsDimAngSty) == 1504 && offsetof(YsDimAngSty, Style_Name) == 20 &&
                  offsetof(YsDimAngSty, state) == 1500,
              "YsDimAngSty fields at their places");

// Diameter and radius dimension style (type code 10).
struct TARVO_DB_API YsDimDiaRadSty {
  int32_t ID;                // slot number plus 1; below 1 a free slot
  int32_t Create_Time;       // creation stamp (JkTime)
  int32_t Base_Standard;     // drafting standard the style belongs to
  int32_t Precision;         // decimals of the value
  int32_t Ref_Num;           // how many standards reference the style
  char Style_Name[256];      // name
  int32_t Ext_Ln_Color;      // extension line colour
  int32_t Dim_Ln_Color;      // dimension line colour
  int32_t Trm_Type_1;        // terminator type, end 1
  int32_t Trm_Type_2;        // terminator type, end 2
  int32_t Supp_Ln_1;         // 1: extension line 1 suppressed
  int32_t Supp_Ln_2;         // 1: extension line 2 suppressed
  int32_t Supp_OD_Line;      // 1: dimension lines outside the extension lines suppressed
  int32_t Supp_Trm_1;        // suppression switch of terminator 1
  int32_t Supp_Trm_2;        // suppression switch of terminator 2
  uint8_t Use_Same_Trm;      // 1: the same terminator at both ends
  uint8_t Ext_Ln_Type;       // extension line type
  uint8_t Ext_Ln_Size;       // extension line width
  uint8_t Dim_Ln_Type;       // dimension line type
  uint8_t Dim_Ln_Size;       // dimension line width
  double Break_Len;          // break length
  double Overrun;            // overrun length
  double Trm_Size_1;         // terminator size, end 1
  double Trm_Aux_1;          // second terminator value of end 1; no attribute
  double Trm_Size_2;         // terminator size, end 2
  double Trm_Aux_2;          // second terminator value of end 2; no attribute
  YsStyTextBlk Text;         // text settings and text-style reference
  char Prefix[32];           // text before the value
  char Suffix[32];           // text after the value
  uint8_t Show_Unit;         // 1: the unit follows the value
  uint8_t Leader_Align;      // alignment of text and leader
  int32_t Zero_Supp;         // zero suppression of the value
  int32_t Text_Pos;          // text placement code
  int32_t Layer;             // layer, -1 none
  int32_t Config_Version;    // version of the record's attribute set
  double Scale;              // scale
  double Above_DimLin;       // distance of the text above the dimension line
  double DimLin_Len;         // dimension line length
  char Description[256];     // free text
  uint8_t Tol_Type;          // tolerance type code 0 to 9
  uint8_t Inspect;           // 1: inspection dimension
  char Tol_Plus[128];        // upper deviation
  char Tol_Minus[128];       // lower deviation
  int32_t Tol_Zone_Fmt;      // tolerance zone format
  int32_t Tol_Fit_Fmt;       // fit tolerance format
  int32_t Tol_Prec;          // decimals of the tolerances
  int32_t Tol_Zero_Supp;     // zero suppression of the tolerances
  int32_t Tol_Zero;          // display of a zero tolerance
  double Tol_Text_HScale;    // tolerance text height against the value text
  uint8_t Alt_Show_Unit;     // 1: the unit follows the alternate value
  uint8_t Alt_Pos;           // position of the alternate value
  int32_t Alt_Flag;          // alternate-unit display mode
  int32_t Alt_Prec;          // decimals of the alternate value
  int32_t Alt_Tol_Prec;      // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;     // zero suppression of the alternate value
  int32_t Alt_Unit;          // unit of the alternate value
  char Alt_Suffix[8];        // text after the alternate value
  double Alt_Fac;            // factor from the value to the alternate value
  uint8_t Default;           // non-zero: a style of the default set
  uint8_t DimLin_Flip;       // 1: the dimension line is flipped
  uint8_t DimLin_Force;      // 1: the dimension line is forced
  uint8_t Bent_Leader;       // 1: the leader has a bend
  uint8_t Show_Center_Mark;  // 1: the centre mark is drawn
  uint8_t Center_Mark_Type;  // centre mark type
  uint8_t Rad_Pre;           // prefix code of radius values
  uint8_t Dia_Pre;           // prefix code of diameter values
  uint8_t state;             // bit 0 used, bit 1 library
  uint8_t replaced;          // 2 when a read style replaced one of the same name
  double Linear_Scale;       // factor applied to measured lengths
  double Bent_Length;        // length of the leader bend
  double Center_Mark_Size;   // centre mark size
};
static_assert(sizeof(YsDimDiaRadSty) == 1552 && offsetof(YsDimDiaRadSty, Style_Name) == 20 &&
                  offsetof(YsDimDiaRadSty, state) == 1520,
              "YsDimDiaRadSty fields at their places");

// Arc length dimension style (type code 11).
struct TARVO_DB_API YsDimArcLSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Precision;       // decimals of the value
  int32_t Ref_Num;         // how many standards reference the style
  char Style_Name[256];    // name
  int32_t Ext_Ln_Color;    // extension line colour
  int32_t Dim_Ln_Color;    // dimension line colour
  int32_t Trm_Type_1;      // terminator type, end 1
  int32_t Trm_Type_2;      // terminator type, end 2
  int32_t Supp_Ln_1;       // 1: extension line 1 suppressed
  int32_t Supp_Ln_2;       // 1: extension line 2 suppressed
  int32_t Supp_OD_Line;    // 1: dimension lines outside the extension lines suppressed
  int32_t Supp_Trm_1;      // suppression switch of terminator 1
  int32_t Supp_Trm_2;      // suppression switch of terminator 2
  uint8_t Use_Same_Trm;    // 1: the same terminator at both ends
  uint8_t Ext_Ln_Type;     // extension line type
  uint8_t Ext_Ln_Size;     // extension line width
  uint8_t Dim_Ln_Type;     // dimension line type
  uint8_t Dim_Ln_Size;     // dimension line width
  double Break_Len;        // break length
  double Overrun;          // overrun length
  double Trm_Size_1;       // terminator size, end 1
  double Trm_Aux_1;        // second terminator value of end 1; no attribute
  double Trm_Size_2;       // terminator size, end 2
  double Trm_Aux_2;        // second terminator value of end 2; no attribute
  YsStyTextBlk Text;       // text settings and text-style reference
  char Prefix[32];         // text before the value
  char Suffix[32];         // text after the value
  uint8_t Show_Unit;       // 1: the unit follows the value
  uint8_t Leader_Align;    // alignment of text and leader
  int32_t Zero_Supp;       // zero suppression of the value
  int32_t Text_Pos;        // text placement code
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  double Scale;            // scale
  double Above_DimLin;     // distance of the text above the dimension line
  double DimLin_Len;       // dimension line length
  char Description[256];   // free text
  uint8_t Tol_Type;        // tolerance type code 0 to 9
  uint8_t Inspect;         // 1: inspection dimension
  char Tol_Plus[128];      // upper deviation
  char Tol_Minus[128];     // lower deviation
  int32_t Tol_Prec;        // decimals of the tolerances
  int32_t Tol_Zero_Supp;   // zero suppression of the tolerances
  int32_t Tol_Zero;        // display of a zero tolerance
  double Tol_Text_HScale;  // tolerance text height against the value text
  uint8_t Alt_Show_Unit;   // 1: the unit follows the alternate value
  uint8_t Alt_Pos;         // position of the alternate value
  int32_t Alt_Flag;        // alternate-unit display mode
  int32_t Alt_Prec;        // decimals of the alternate value
  int32_t Alt_Tol_Prec;    // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;   // zero suppression of the alternate value
  int32_t Alt_Unit;        // unit of the alternate value
  char Alt_Suffix[8];      // text after the alternate value
  double Alt_Fac;          // factor from the value to the alternate value
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t DimLin_Flip;     // 1: the dimension line is flipped
  uint8_t DimLin_Force;    // 1: the dimension line is forced
  uint8_t PreArcFlg;       // 1: the arc symbol stands before the value
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  uint8_t Leader_Type;     // leader type
  double Linear_Scale;     // factor applied to measured lengths
};
static_assert(sizeof(YsDimArcLSty) == 1520 && offsetof(YsDimArcLSty, Style_Name) == 20 &&
                  offsetof(YsDimArcLSty, state) == 1508,
              "YsDimArcLSty fields at their places");

// Chamfer dimension style (type code 12).
struct TARVO_DB_API YsDimChmfSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Text_Format;     // format of the chamfer text
  int32_t Precision;       // decimals of the value
  int32_t Ang_Precision;   // decimals of the chamfer angle
  int32_t Ref_Num;         // how many standards reference the style
  char Style_Name[256];    // name
  int32_t Ext_Ln_Color;    // extension line colour
  int32_t Dim_Ln_Color;    // dimension line colour
  int32_t Trm_Type_1;      // terminator type, end 1
  int32_t Trm_Type_2;      // terminator type, end 2
  int32_t Supp_Ln_1;       // 1: extension line 1 suppressed
  int32_t Supp_Ln_2;       // 1: extension line 2 suppressed
  int32_t Supp_OD_Line;    // 1: dimension lines outside the extension lines suppressed
  int32_t Supp_Trm_1;      // suppression switch of terminator 1
  int32_t Supp_Trm_2;      // suppression switch of terminator 2
  uint8_t Use_Same_Trm;    // 1: the same terminator at both ends
  uint8_t Ext_Ln_Type;     // extension line type
  uint8_t Ext_Ln_Size;     // extension line width
  uint8_t Dim_Ln_Type;     // dimension line type
  uint8_t Dim_Ln_Size;     // dimension line width
  double Break_Len;        // break length
  double Overrun;          // overrun length
  double Trm_Size_1;       // terminator size, end 1
  double Trm_Aux_1;        // second terminator value of end 1; no attribute
  double Trm_Size_2;       // terminator size, end 2
  double Trm_Aux_2;        // second terminator value of end 2; no attribute
  YsStyTextBlk Text;       // text settings and text-style reference
  char Prefix[32];         // text before the value
  char Suffix[32];         // text after the value
  uint8_t Show_Unit;       // 1: the unit follows the value
  uint8_t Leader_Align;    // alignment of text and leader
  int32_t Zero_Supp;       // zero suppression of the value
  int32_t Text_Pos;        // text placement code
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  double Scale;            // scale
  double Above_DimLin;     // distance of the text above the dimension line
  double DimLin_Len;       // dimension line length
  char Description[256];   // free text
  uint8_t Tol_Type;        // tolerance type code 0 to 9
  uint8_t Inspect;         // 1: inspection dimension
  char Tol_Plus[128];      // upper deviation
  char Tol_Minus[128];     // lower deviation
  int32_t Tol_Prec;        // decimals of the tolerances
  int32_t Tol_Zero_Supp;   // zero suppression of the tolerances
  int32_t Tol_Zero;        // display of a zero tolerance
  double Tol_Text_HScale;  // tolerance text height against the value text
  uint8_t Alt_Show_Unit;   // 1: the unit follows the alternate value
  uint8_t Alt_Pos;         // position of the alternate value
  int32_t Alt_Flag;        // alternate-unit display mode
  int32_t Alt_Prec;        // decimals of the alternate value
  int32_t Alt_Tol_Prec;    // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;   // zero suppression of the alternate value
  int32_t Alt_Unit;        // unit of the alternate value
  char Alt_Suffix[8];      // text after the alternate value
  double Alt_Fac;          // factor from the value to the alternate value
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t C_Prefix;        // 1: the C prefix
  uint8_t All_Around;      // 1: all around
  uint8_t DimLin_Flip;     // 1: the dimension line is flipped
  uint8_t DimLin_Force;    // 1: the dimension line is forced
  uint8_t Bent_Leader;     // 1: the leader has a bend
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  double Linear_Scale;     // factor applied to measured lengths
  double Bent_Length;      // length of the leader bend
};
static_assert(sizeof(YsDimChmfSty) == 1536 && offsetof(YsDimChmfSty, Style_Name) == 28 &&
                  offsetof(YsDimChmfSty, state) == 1518,
              "YsDimChmfSty fields at their places");

// Hole callout dimension style (type code 13). The element carries one
// terminator (end 1) and neither Alt_Pos nor Alt_Suffix; the record keeps
// them all.
struct TARVO_DB_API YsDimHLCallSty {
  int32_t ID;                // slot number plus 1; below 1 a free slot
  int32_t Create_Time;       // creation stamp (JkTime)
  int32_t Base_Standard;     // drafting standard the style belongs to
  int32_t Precision;         // decimals of the value
  int32_t Ang_Precision;     // decimals of angles
  int32_t Ref_Num;           // how many standards reference the style
  char Style_Name[256];      // name
  int32_t Ext_Ln_Color;      // extension line colour
  int32_t Dim_Ln_Color;      // dimension line colour
  int32_t Trm_Type_1;        // terminator type ("Trm_Type")
  int32_t Trm_Type_2;        // terminator type, end 2; no attribute
  int32_t Supp_Ln_1;         // 1: extension line 1 suppressed; no attribute
  int32_t Supp_Ln_2;         // 1: extension line 2 suppressed; no attribute
  int32_t Supp_OD_Line;      // 1: outer dimension lines suppressed; no attribute
  int32_t Supp_Trm_1;        // suppression switch of the terminator ("Supp_Trm")
  int32_t Supp_Trm_2;        // suppression switch, end 2; no attribute
  uint8_t Use_Same_Trm;      // 1: the same terminator at both ends; no attribute
  uint8_t Ext_Ln_Type;       // extension line type
  uint8_t Ext_Ln_Size;       // extension line width
  uint8_t Dim_Ln_Type;       // dimension line type
  uint8_t Dim_Ln_Size;       // dimension line width
  double Break_Len;          // break length
  double Overrun;            // overrun length
  double Trm_Size_1;         // terminator size ("Trm_Size")
  double Trm_Aux_1;          // second terminator value of end 1; no attribute
  double Trm_Size_2;         // terminator size, end 2; no attribute
  double Trm_Aux_2;          // second terminator value of end 2; no attribute
  YsStyTextBlk Text;         // text settings and text-style reference
  char Prefix[32];           // text before the value
  char Suffix[32];           // text after the value
  uint8_t Show_Unit;         // 1: the unit follows the value
  uint8_t Leader_Align;      // alignment of text and leader
  int32_t Zero_Supp;         // zero suppression of the value
  int32_t Text_Pos;          // text placement code
  int32_t Layer;             // layer, -1 none
  int32_t Config_Version;    // version of the record's attribute set
  double Scale;              // scale
  double Above_DimLin;       // distance of the text above the dimension line
  double DimLin_Len;         // dimension line length
  char Description[256];     // free text
  uint8_t Tol_Type;          // tolerance type code 0 to 9
  uint8_t Inspect;           // 1: inspection dimension
  char Tol_Plus[128];        // upper deviation
  char Tol_Minus[128];       // lower deviation
  int32_t Tol_Zone_Fmt;      // tolerance zone format
  int32_t Tol_Fit_Fmt;       // fit tolerance format
  int32_t Tol_Prec;          // decimals of the tolerances
  int32_t Tol_Zero_Supp;     // zero suppression of the tolerances
  int32_t Tol_Zero;          // display of a zero tolerance
  double Tol_Text_HScale;    // tolerance text height against the value text
  uint8_t Alt_Show_Unit;     // 1: the unit follows the alternate value
  uint8_t Alt_Pos;           // position of the alternate value; no attribute
  int32_t Alt_Flag;          // alternate-unit display mode
  int32_t Alt_Prec;          // decimals of the alternate value
  int32_t Alt_Tol_Prec;      // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;     // zero suppression of the alternate value
  int32_t Alt_Unit;          // unit of the alternate value
  char Alt_Suffix[8];        // text after the alternate value; no attribute
  double Alt_Fac;            // factor from the value to the alternate value
  uint8_t Default;           // non-zero: a style of the default set
  uint8_t Bent_Leader;       // 1: the leader has a bend
  uint8_t Show_Center_Mark;  // 1: the centre mark is drawn
  uint8_t Center_Mark_Type;  // centre mark type
  uint8_t DimLin_Force;      // 1: the dimension line is forced
  uint8_t Tol_From_Part;     // 1: the tolerance is taken from the part
  uint8_t state;             // bit 0 used, bit 1 library
  uint8_t replaced;          // 2 when a read style replaced one of the same name
  double Bent_Length;        // length of the leader bend
  double Center_Mark_Size;   // centre mark size
};
static_assert(sizeof(YsDimHLCallSty) == 1544 && offsetof(YsDimHLCallSty, Style_Name) == 24 &&
                  offsetof(YsDimHLCallSty, state) == 1526,
              "YsDimHLCallSty fields at their places");

// Ordinate dimension style (type code 14).
struct TARVO_DB_API YsDimOrdSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Precision;       // decimals of the value
  int32_t Ref_Num;         // how many standards reference the style
  char Style_Name[256];    // name
  int32_t Ext_Ln_Color;    // extension line colour
  int32_t Dim_Ln_Color;    // dimension line colour
  int32_t Trm_Type_1;      // terminator type, end 1
  int32_t Trm_Type_2;      // terminator type, end 2
  int32_t Supp_Ln_1;       // 1: extension line 1 suppressed
  int32_t Supp_Ln_2;       // 1: extension line 2 suppressed
  int32_t Supp_OD_Line;    // 1: dimension lines outside the extension lines suppressed
  int32_t Supp_Trm_1;      // suppression switch of terminator 1
  int32_t Supp_Trm_2;      // suppression switch of terminator 2
  uint8_t Use_Same_Trm;    // 1: the same terminator at both ends
  uint8_t Ext_Ln_Type;     // extension line type
  uint8_t Ext_Ln_Size;     // extension line width
  uint8_t Dim_Ln_Type;     // dimension line type
  uint8_t Dim_Ln_Size;     // dimension line width
  double Break_Len;        // break length
  double Overrun;          // overrun length
  double Trm_Size_1;       // terminator size, end 1
  double Trm_Aux_1;        // second terminator value of end 1; no attribute
  double Trm_Size_2;       // terminator size, end 2
  double Trm_Aux_2;        // second terminator value of end 2; no attribute
  YsStyTextBlk Text;       // text settings and text-style reference
  char Prefix[32];         // text before the value
  char Suffix[32];         // text after the value
  uint8_t Show_Unit;       // 1: the unit follows the value
  uint8_t Leader_Align;    // alignment of text and leader
  int32_t Zero_Supp;       // zero suppression of the value
  int32_t Text_Pos;        // text placement code
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  double Scale;            // scale
  double Above_DimLin;     // distance of the text above the dimension line
  double DimLin_Len;       // dimension line length
  char Description[256];   // free text
  uint8_t Tol_Type;        // tolerance type code 0 to 9
  uint8_t Inspect;         // 1: inspection dimension
  char Tol_Plus[128];      // upper deviation
  char Tol_Minus[128];     // lower deviation
  int32_t Tol_Zone_Fmt;    // tolerance zone format
  int32_t Tol_Fit_Fmt;     // fit tolerance format
  int32_t Tol_Prec;        // decimals of the tolerances
  int32_t Tol_Zero_Supp;   // zero suppression of the tolerances
  int32_t Tol_Zero;        // display of a zero tolerance
  double Tol_Text_HScale;  // tolerance text height against the value text
  uint8_t Alt_Show_Unit;   // 1: the unit follows the alternate value
  uint8_t Alt_Pos;         // position of the alternate value
  int32_t Alt_Flag;        // alternate-unit display mode
  int32_t Alt_Prec;        // decimals of the alternate value
  int32_t Alt_Tol_Prec;    // decimals of the alternate tolerances
  int32_t Alt_Zero_Supp;   // zero suppression of the alternate value
  int32_t Alt_Unit;        // unit of the alternate value
  char Alt_Suffix[8];      // text after the alternate value
  double Alt_Fac;          // factor from the value to the alternate value
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t Auto_Dogleg;     // 1: automatic dogleg
  uint8_t Origin_Dim;      // 1: the origin is dimensioned
  uint8_t Arrows_Show;     // 1: arrows are drawn
  uint8_t Origin_Type;     // origin kind, 1 or 2
  uint8_t All_Positive;    // 1: all values positive
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  double Linear_Scale;     // factor applied to measured lengths
};
static_assert(sizeof(YsDimOrdSty) == 1528 && offsetof(YsDimOrdSty, Style_Name) == 20 &&
                  offsetof(YsDimOrdSty, state) == 1518,
              "YsDimOrdSty fields at their places");
