#pragma once
// The records of the annotation styles (leader notes, balloons, datum
// features and targets, feature control frames, centre lines and marks,
// intersection symbols) and of the symbol styles (welds, caterpillars, end
// treatments, surface finishes), in their stored field order.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "style/YsStyTextBlk.h"

// Leader note style (type code 2).
struct TARVO_DB_API YsLabelSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Layer;           // layer of the objects drawn with it, -1 none
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Text_Pos;        // text position code, 1 to 5
  int32_t Dim_Ln_Color;    // line colour
  int32_t Trm_Type;        // terminator type
  int32_t Supp_Trm;        // terminator suppression
  int32_t Config_Version;  // version of the record's attribute set
  char Style_Name[256];    // name
  YsStyTextBlk Text;       // text settings and text-style reference
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t Text_Align;      // text alignment against the leader
  uint8_t Bent_Leader;     // 1: the leader has a bend
  uint8_t Dim_Ln_Type;     // line type
  uint8_t Dim_Ln_Size;     // line width
  uint8_t state;           // bit 0 used by the document, bit 1 from the standard style library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  double Trm_Size;         // terminator size
  double Trm_Aux;          // second terminator value; no attribute
  double Bent_Length;      // length of the bend
  double Above_DimLin;     // distance of the text above the line
  double DimLin_Len;       // line length
  double Scale;            // scale
  char Description[256];   // free text
};
static_assert(sizeof(YsLabelSty) == 1056 && offsetof(YsLabelSty, Style_Name) == 40 &&
                  offsetof(YsLabelSty, state) == 749,
              "YsLabelSty fields at their places");

// Balloon style (type code 3).
struct TARVO_DB_API YsBlnSty {
  int32_t ID;                  // slot number plus 1; below 1 a free slot
  int32_t Create_Time;         // creation stamp (JkTime)
  int32_t Base_Standard;       // drafting standard the style belongs to
  int32_t Layer;               // layer, -1 none
  int32_t Ref_Num;             // how many standards reference the style
  int32_t Text_Pos;            // text position code
  int32_t Dim_Ln_Color;        // line colour
  int32_t Trm_Type;            // terminator type
  int32_t Supp_Trm;            // terminator suppression
  int32_t Config_Version;      // version of the record's attribute set
  int32_t Quantity_Placement;  // where the quantity stands
  char Quantity_Symbol[8];     // quantity symbol text
  char Style_Name[256];        // name
  YsStyTextBlk Text;           // text settings and text-style reference
  uint8_t Default;             // non-zero: a style of the default set
  uint8_t Bent_Leader;         // 1: the leader has a bend
  uint8_t Balloon_Type;        // balloon shape
  uint8_t Size_Type;           // balloon size kind
  uint8_t Bln_Aux1;            // balloon byte carried to and from the attribute record; no attribute
  uint8_t Bln_Aux2;            // second such byte; no attribute
  uint8_t Dim_Ln_Type;         // line type
  uint8_t Dim_Ln_Size;         // line width
  uint8_t state;               // bit 0 used, bit 1 library
  uint8_t replaced;            // 2 when a read style replaced one of the same name
  double Trm_Size;             // terminator size
  double Trm_Aux;              // second terminator value; no attribute
  double Bent_Length;          // length of the bend
  double Balloon_Size;         // balloon size
  double Scale;                // scale
  char Description[256];       // free text
};
static_assert(sizeof(YsBlnSty) == 1072 && offsetof(YsBlnSty, Style_Name) == 52 && offsetof(YsBlnSty, state) == 768,
              "YsBlnSty fields at their places");

// Datum feature style (type code 4).
struct TARVO_DB_API YsDtmFSty {
  int32_t ID;                // slot number plus 1; below 1 a free slot
  int32_t Create_Time;       // creation stamp (JkTime)
  int32_t Base_Standard;     // drafting standard the style belongs to
  int32_t Layer;             // layer, -1 none
  int32_t Ref_Num;           // how many standards reference the style
  int32_t Text_Pos;          // text position code
  int32_t Ext_Ln_Color;      // extension line colour
  int32_t Dim_Ln_Color;      // line colour
  int32_t Config_Version;    // version of the record's attribute set
  char Style_Name[256];      // name
  YsStyTextBlk Text;         // text settings and text-style reference
  uint8_t Default;           // non-zero: a style of the default set
  uint8_t Dtm_Feature_Type;  // 1: the symbol is given by Triangle_Type, 2: by BLin_Align
  uint8_t Triangle_Type;     // triangle kind
  uint8_t BLin_Align;        // base-line alignment
  uint8_t Ext_Ln_Type;       // extension line type
  uint8_t Ext_Ln_Size;       // extension line width
  uint8_t Dim_Ln_Type;       // line type
  uint8_t Dim_Ln_Size;       // line width
  uint8_t state;             // bit 0 used, bit 1 library
  uint8_t replaced;          // 2 when a read style replaced one of the same name
  double Break_Len;          // break length
  double Overrun;            // overrun length
  double Trm_Size;           // terminator size
  double Trm_Aux;            // second terminator value; no attribute
  double Bent_Length;        // length of the bend
  double Scale;              // scale
  char Description[256];     // free text
};
static_assert(sizeof(YsDtmFSty) == 1064 && offsetof(YsDtmFSty, Style_Name) == 36 && offsetof(YsDtmFSty, state) == 752,
              "YsDtmFSty fields at their places");

// Datum target style (type code 5).
struct TARVO_DB_API YsDtmTSty {
  int32_t ID;                 // slot number plus 1; below 1 a free slot
  int32_t Create_Time;        // creation stamp (JkTime)
  int32_t Base_Standard;      // drafting standard the style belongs to
  int32_t Layer;              // layer, -1 none
  int32_t Ref_Num;            // how many standards reference the style
  int32_t Dim_Ln_Color;       // line colour
  int32_t Trm_Type;           // terminator type
  int32_t Supp_Trm;           // terminator suppression
  int32_t Dtm_Point_Color;    // colour of the target point
  int32_t Config_Version;     // version of the record's attribute set
  char Style_Name[256];       // name
  YsStyTextBlk Text;          // text settings and text-style reference
  uint8_t Default;            // non-zero: a style of the default set
  uint8_t Bent_Leader;        // 1: the leader has a bend
  uint8_t Dim_Ln_Type;        // line type
  uint8_t Dim_Ln_Size;        // line width
  uint8_t DatumT_Size_Fit;    // 1: the target size is fitted
  uint8_t state;              // bit 0 used, bit 1 library
  uint8_t replaced;           // 2 when a read style replaced one of the same name
  double Trm_Size;            // terminator size
  double Trm_Aux;             // second terminator value; no attribute
  double Dtm_Point_Size;      // size of the target point
  double DatumT_Size;         // target size
  double Bent_Length;         // length of the bend
  double Scale;               // scale
  double DatumT_Hat_Spacing;  // spacing of the target's hatch lines
  double DatumT_Hat_Angle;    // angle of the target's hatch lines
  char Description[256];      // free text
};
static_assert(sizeof(YsDtmTSty) == 1072 && offsetof(YsDtmTSty, Style_Name) == 40 && offsetof(YsDtmTSty, state) == 749,
              "YsDtmTSty fields at their places");

// Feature control frame style (type code 6).
struct TARVO_DB_API YsFCSSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Layer;           // layer, -1 none
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Dim_Ln_Color;    // line colour
  int32_t Trm_Type;        // terminator type
  int32_t Trm_Type_2;      // terminator of the second end, 1 to 5
  int32_t Supp_Trm;        // terminator suppression
  int32_t Config_Version;  // version of the record's attribute set
  char Style_Name[256];    // name
  YsStyTextBlk Text;       // text settings (Hor_Align without attribute) and text-style reference
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t All_Around;      // 1: all-around symbol
  uint8_t Comp_Symbol;     // 1: composite frame symbol
  uint8_t Enable_Tol2;     // 1: second tolerance
  uint8_t Bent_Leader;     // 1: the leader has a bend
  uint8_t Dim_Ln_Type;     // line type
  uint8_t Dim_Ln_Size;     // line width
  uint8_t Vert_Align;      // vertical alignment
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  double Trm_Size;         // terminator size
  double Trm_Size_2;       // terminator size of the second end
  double Trm_Aux;          // second terminator value; no attribute
  double Bent_Length;      // length of the bend
  double Scale;            // scale
  char Description[256];   // free text
};
static_assert(sizeof(YsFCSSty) == 1056 && offsetof(YsFCSSty, Style_Name) == 40 && offsetof(YsFCSSty, state) == 752,
              "YsFCSSty fields at their places");

// Centre line and centre mark style (type code 7).
struct TARVO_DB_API YsCLCMSty {
  int32_t ID;                 // slot number plus 1; below 1 a free slot
  int32_t Create_Time;        // creation stamp (JkTime)
  int32_t Base_Standard;      // drafting standard the style belongs to
  int32_t Layer;              // layer, -1 none
  int32_t Center_Mark_Type;   // centre mark type
  int32_t CenMark_Lin_Color;  // centre line colour
  int32_t Hidden_Layer;       // layer of hidden centre lines, -1 none
  int32_t Hidden_Color;       // colour of hidden centre lines
  int32_t Ref_Num;            // how many standards reference the style
  int32_t Config_Version;     // version of the record's attribute set
  char Style_Name[256];       // name
  uint8_t Default;            // non-zero: a style of the default set
  uint8_t CenLin_Size;        // line width
  uint8_t Hidden_Size;        // width of hidden centre lines
  uint8_t NoCenMark;          // 1: no centre mark
  uint8_t Extension_Flag;     // 1: centre lines extend
  uint8_t state;              // bit 0 used, bit 1 library
  uint8_t replaced;           // 2 when a read style replaced one of the same name
  double CenLin_ELen;         // extension length of centre lines
  double Center_Mark_Size;    // centre mark size
  double CenLin_Gap;          // gap of centre lines
  double Scale;               // scale
  char Description[256];      // free text
};
static_assert(sizeof(YsCLCMSty) == 592 && offsetof(YsCLCMSty, Style_Name) == 40 && offsetof(YsCLCMSty, state) == 301,
              "YsCLCMSty fields at their places");

// Intersection symbol style (type code 31).
struct TARVO_DB_API YsIntSecSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Layer;           // layer, -1 none
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Config_Version;  // version of the record's attribute set
  char Style_Name[256];    // name
  uint8_t Dim_Ln_Color;    // line colour (one byte in this type)
  uint8_t Dim_Ln_Type;     // line type
  uint8_t Dim_Ln_Size;     // line width
  double Break_Len;        // break length
  double OverRun;          // overrun length
  double Scale;            // scale
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  char Description[256];   // free text
};
static_assert(sizeof(YsIntSecSty) == 576 && offsetof(YsIntSecSty, Style_Name) == 24 &&
                  offsetof(YsIntSecSty, state) == 313,
              "YsIntSecSty fields at their places");

// Weld symbol style (type code 27).
struct TARVO_DB_API YsWeldSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Layer;           // layer, -1 none
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Config_Version;  // version of the record's attribute set
  char Style_Name[256];    // name
  double Trm_Size;         // terminator size
  int32_t Trm_Type;        // terminator type
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  YsStyTextBlk Text;       // text settings and text-style reference
  JsWireAt Line;           // Dim_Ln_Color, Dim_Ln_Type, Dim_Ln_Size and a byte that travels with them
  char Description[256];   // free text
};
static_assert(sizeof(YsWeldSty) == 1008 && offsetof(YsWeldSty, Style_Name) == 24 && offsetof(YsWeldSty, state) == 293,
              "YsWeldSty fields at their places");

// Caterpillar (bead symbol) style (type code 28).
struct TARVO_DB_API YsCatplSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Layer;           // layer, -1 none
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Config_Version;  // version of the record's attribute set
  int32_t Bead_Type;       // bead type
  int32_t Shape;           // bead shape
  int32_t Position;        // bead position
  double Bead_Size;        // bead size
  double Bead_Length;      // bead length
  double Bead_Pitch;       // bead pitch
  double Angle;            // bead angle
  JsWireAt Line;           // Dim_Ln_Color, line type (not stored), Dim_Ln_Size, a fourth byte
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  char Style_Name[256];    // name
  char Description[256];   // free text
};
static_assert(sizeof(YsCatplSty) == 592 && offsetof(YsCatplSty, Style_Name) == 79 && offsetof(YsCatplSty, state) == 77,
              "YsCatplSty fields at their places");

// End treatment style (type code 29).
struct TARVO_DB_API YsEndTtSty {
  int32_t ID;                // slot number plus 1; below 1 a free slot
  int32_t Create_Time;       // creation stamp (JkTime)
  int32_t Base_Standard;     // drafting standard the style belongs to
  int32_t Layer;             // layer, -1 none
  int32_t Ref_Num;           // how many standards reference the style
  int32_t Config_Version;    // version of the record's attribute set
  char Style_Name[256];      // name
  int32_t Thickness;         // 1: the thickness is given
  int32_t Solid;             // 1: solid fill
  uint8_t Equal_Leg_Length;  // 1: both legs equal
  double Leg_Length1;        // first leg length
  double Leg_Length2;        // second leg length
  JsWireAt Line;             // Dim_Ln_Color (the only byte stored) and three bytes that travel with it
  uint8_t Default;           // non-zero: a style of the default set
  uint8_t state;             // bit 0 used, bit 1 library
  uint8_t replaced;          // 2 when a read style replaced one of the same name
  char Description[256];     // free text
};
static_assert(sizeof(YsEndTtSty) == 576 && offsetof(YsEndTtSty, Style_Name) == 24 && offsetof(YsEndTtSty, state) == 317,
              "YsEndTtSty fields at their places");

// Surface finish style (type code 30).
struct TARVO_DB_API YsSurFSty {
  int32_t ID;               // slot number plus 1; below 1 a free slot
  int32_t Create_Time;      // creation stamp (JkTime)
  int32_t Base_Standard;    // drafting standard the style belongs to
  int32_t Layer;            // layer, -1 none
  int32_t Ref_Num;          // how many standards reference the style
  int32_t Config_Version;   // version of the record's attribute set
  char Style_Name[256];     // name
  double Trm_Size;          // terminator size
  int32_t Trm_Type;         // terminator type
  JsWireAt Line;            // Dim_Ln_Color, Dim_Ln_Type, Dim_Ln_Size and a fourth byte
  int32_t All_Around;       // 1: all-around symbol
  int32_t Extend_Line;      // 1: extension line
  double Extend_Line_Size;  // extension line size
  int32_t Orientation;      // orientation
  uint8_t Default;          // non-zero: a style of the default set
  uint8_t state;            // bit 0 used, bit 1 library
  uint8_t replaced;         // 2 when a read style replaced one of the same name
  YsStyTextBlk Text;        // text settings and text-style reference
  char Description[256];    // free text
};
static_assert(sizeof(YsSurFSty) == 1024 && offsetof(YsSurFSty, Style_Name) == 24 && offsetof(YsSurFSty, state) == 317,
              "YsSurFSty fields at their places");
