#pragma once
// The records of the plain styles (points and lines, texts, hatches), of
// the six table styles and of the six view styles, in their stored field
// order.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "style/YsStyTextBlk.h"

// Point style (type code 34) and line style (type code 35): no base
// standard and no reference count; no standard references them.
struct TARVO_DB_API YsPointSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  char Style_Name[256];    // name
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t Color;           // colour code
  uint8_t Type;            // marker kind (points) or line type (lines)
  uint8_t Size;            // width
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  char Description[256];   // free text
};
static_assert(sizeof(YsPointSty) == 536 && offsetof(YsPointSty, Style_Name) == 16 && offsetof(YsPointSty, state) == 276,
              "YsPointSty fields at their places");

// Text style (type code 32).
struct TARVO_DB_API YsTextSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Base_Standard;   // drafting standard the style belongs to
  char Style_Name[256];    // name
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  YsStyTextBlk Text;       // every text setting; Text_ID and Text_Name hold the style's own id and name
  char Description[256];   // free text
};
static_assert(sizeof(YsTextSty) == 992 && offsetof(YsTextSty, Style_Name) == 24 && offsetof(YsTextSty, state) == 281,
              "YsTextSty fields at their places");

// Hatch style (type code 33).
struct TARVO_DB_API YsHatSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Layer;           // layer, -1 none
  int32_t Config_Version;  // version of the record's attribute set
  int32_t Ref_Num;         // how many standards reference the style
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Pattern;         // hatch pattern number
  char Style_Name[256];    // name
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t Color;           // line colour code
  uint8_t Size;            // line width
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  double Angle;            // hatch angle
  double Spacing;          // distance between the hatch lines
  double X_Origin;         // pattern origin x
  double Y_Origin;         // pattern origin y
  char Description[256];   // free text
};
static_assert(sizeof(YsHatSty) == 584 && offsetof(YsHatSty, Style_Name) == 28 && offsetof(YsHatSty, state) == 287,
              "YsHatSty fields at their places");

// Table style: one record for the user, bill-of-materials, hole, EDM,
// weld-segment and weld table styles (type codes 15 to 20).
struct TARVO_DB_API YsTblUsrSty {
  int32_t ID;              // slot number plus 1; below 1 a free slot
  int32_t Create_Time;     // creation stamp (JkTime)
  int32_t Base_Standard;   // drafting standard the style belongs to
  int32_t Ref_Num;         // how many standards reference the style
  uint8_t Default;         // non-zero: a style of the default set
  uint8_t state;           // bit 0 used, bit 1 library
  uint8_t replaced;        // 2 when a read style replaced one of the same name
  char Style_Name[256];    // name
  YsStyTextBlk Text;       // cell text settings and text-style reference
  int32_t Config_Version;  // version of the record's attribute set
  int32_t Layer;           // layer, -1 none
  uint8_t Orientation;     // orientation of the table
  uint8_t Caption;         // caption flag (user tables)
  uint8_t Origin;          // origin of the table
  uint8_t Precision;       // decimals of the numbers in the cells
  uint8_t Zero_Supp;       // zero suppression of the numbers in the cells
  double Scale;            // scale of the table
  double Horz_Margin;      // horizontal cell margin
  double Vert_Margin;      // vertical cell margin
  JsWireAt Border;         // outer border; top bit of the last byte: not drawn
  JsWireAt Horz_Grid;      // lines between rows
  JsWireAt Vert_Grid;      // lines between columns
  char Description[256];   // free text
};
static_assert(sizeof(YsTblUsrSty) == 1040 && offsetof(YsTblUsrSty, Style_Name) == 19 &&
                  offsetof(YsTblUsrSty, state) == 17,
              "YsTblUsrSty fields at their places");

// The view line table of a view style: a line attribute and a layer per
// view line type 0 to 17.
constexpr int kStyViewLines = 18;

// Base view style (type code 21) and projection view style (type code 22).
struct TARVO_DB_API YsViewBasSty {
  int32_t ID;                          // slot number plus 1; below 1 a free slot
  int32_t Create_Time;                 // creation stamp (JkTime)
  int32_t Base_Standard;               // drafting standard the style belongs to
  int32_t Layer;                       // layer, -1 none
  int32_t Ref_Num;                     // how many standards reference the style
  int32_t Config_Version;              // version of the record's attribute set
  char Style_Name[256];                // name
  uint8_t Default;                     // non-zero: a style of the default set
  uint8_t state;                       // bit 0 used, bit 1 library
  uint8_t replaced;                    // 2 when a read style replaced one of the same name
  YsStyTextBlk Text;                   // label text settings and text-style reference
  uint8_t Show_Label;                  // 1: the label is shown
  uint8_t Show_Scale;                  // 1: the scale is shown
  uint8_t Label_Prefix;                // label prefix kind
  uint8_t Scale_Prefix;                // scale prefix kind
  uint8_t Label_Format;                // label format
  uint8_t Scale_Format;                // scale format
  uint8_t Scale_Type;                  // scale type
  uint8_t Note_Alignment;              // note alignment
  uint8_t Note_Location;               // note location
  JsWireAt Lines[kStyViewLines];       // line attribute per view line type
  int32_t Line_Layers[kStyViewLines];  // layer per view line type
};
static_assert(sizeof(YsViewBasSty) == 896 && offsetof(YsViewBasSty, Style_Name) == 24 &&
                  offsetof(YsViewBasSty, state) == 281,
              "YsViewBasSty fields at their places");

// Auxiliary view style (type code 23).
struct TARVO_DB_API YsViewAuxSty {
  int32_t ID;                          // slot number plus 1; below 1 a free slot
  int32_t Create_Time;                 // creation stamp (JkTime)
  int32_t Base_Standard;               // drafting standard the style belongs to
  int32_t Layer;                       // layer, -1 none
  int32_t Ref_Num;                     // how many standards reference the style
  int32_t Config_Version;              // version of the record's attribute set
  char Style_Name[256];                // name
  uint8_t Default;                     // non-zero: a style of the default set
  uint8_t state;                       // bit 0 used, bit 1 library
  uint8_t replaced;                    // 2 when a read style replaced one of the same name
  YsStyTextBlk Text;                   // label text settings and text-style reference
  uint8_t Show_Label;                  // 1: the label is shown
  uint8_t Show_Scale;                  // 1: the scale is shown
  uint8_t Label_Prefix;                // label prefix kind
  uint8_t Scale_Prefix;                // scale prefix kind
  uint8_t Label_Format;                // label format
  uint8_t Scale_Format;                // scale format
  uint8_t Scale_Type;                  // scale type
  uint8_t Note_Alignment;              // note alignment
  uint8_t Note_Location;               // note location
  uint8_t Show_Arrow;                  // 1: the arrow is shown
  uint8_t Arrow_Format;                // arrow format
  uint8_t Use_Same_Arrow;              // 1: both arrows take the first one's settings
  uint8_t Arrow_Type_1;                // first arrow type
  double Arrow_Size_1;                 // first arrow size
  double Arrow_Len_1;                  // first arrow length
  uint8_t Arrow_Type_2;                // second arrow type
  double Arrow_Size_2;                 // second arrow size
  double Arrow_Len_2;                  // second arrow length
  YsStyTextBlk Arrow_Text;             // arrow text settings and text-style reference
  JsWireAt Lines[kStyViewLines];       // line attribute per view line type (7: the arrow line)
  int32_t Line_Layers[kStyViewLines];  // layer per view line type
};
static_assert(sizeof(YsViewAuxSty) == 1384 && offsetof(YsViewAuxSty, Style_Name) == 24 &&
                  offsetof(YsViewAuxSty, state) == 281,
              "YsViewAuxSty fields at their places");

// Section view style (type code 24).
struct TARVO_DB_API YsViewSecSty {
  int32_t ID;                          // slot number plus 1; below 1 a free slot
  int32_t Create_Time;                 // creation stamp (JkTime)
  int32_t Base_Standard;               // drafting standard the style belongs to
  int32_t Layer;                       // layer, -1 none
  int32_t Ref_Num;                     // how many standards reference the style
  int32_t Config_Version;              // version of the record's attribute set
  char Style_Name[256];                // name
  uint8_t Default;                     // non-zero: a style of the default set
  uint8_t state;                       // bit 0 used, bit 1 library
  uint8_t replaced;                    // 2 when a read style replaced one of the same name
  YsStyTextBlk Text;                   // label text settings and text-style reference
  uint8_t Show_Label;                  // 1: the label is shown
  uint8_t Show_Scale;                  // 1: the scale is shown
  uint8_t Label_Prefix;                // label prefix kind
  uint8_t Scale_Prefix;                // scale prefix kind
  uint8_t Label_Format;                // label format
  uint8_t Scale_Format;                // scale format
  uint8_t Scale_Type;                  // not written or read by section styles
  uint8_t Note_Alignment;              // note alignment
  uint8_t Note_Location;               // note location
  uint8_t Show_Entire_Line;            // 1: the whole section line is drawn
  uint8_t Arrow_Format;                // arrow format
  uint8_t Use_Same_Arrow;              // 1: both arrows take the first one's settings
  uint8_t Arrow_Type_1;                // first arrow type
  double Arrow_Size_1;                 // first arrow size
  double Arrow_Len_1;                  // first arrow length
  uint8_t Arrow_Type_2;                // second arrow type
  double Arrow_Size_2;                 // second arrow size
  double Arrow_Len_2;                  // second arrow length
  YsStyTextBlk Arrow_Text;             // arrow text settings and text-style reference
  int8_t HiddenLn;                     // hidden line setting
  JsWireAt Bondary_Line;               // boundary line: colour, type, size and a fourth byte
  int32_t Bondary_Line_Layer;          // boundary line layer
  JsWireAt Lines[kStyViewLines];       // line attribute per view line type (3: the arrow line)
  int32_t Line_Layers[kStyViewLines];  // layer per view line type
};
static_assert(sizeof(YsViewSecSty) == 1400 && offsetof(YsViewSecSty, Style_Name) == 24 &&
                  offsetof(YsViewSecSty, state) == 281,
              "YsViewSecSty fields at their places");

// Detail view style (type code 25).
struct TARVO_DB_API YsViewDetSty {
  int32_t ID;                          // slot number plus 1; below 1 a free slot
  int32_t Create_Time;                 // creation stamp (JkTime)
  int32_t Base_Standard;               // drafting standard the style belongs to
  int32_t Layer;                       // layer, -1 none
  int32_t Ref_Num;                     // how many standards reference the style
  int32_t Config_Version;              // version of the record's attribute set
  char Style_Name[256];                // name
  uint8_t Default;                     // non-zero: a style of the default set
  uint8_t state;                       // bit 0 used, bit 1 library
  uint8_t replaced;                    // 2 when a read style replaced one of the same name
  int8_t Label_Type;                   // label type
  int8_t Border_Type;                  // border type
  YsStyTextBlk Text;                   // label text settings and text-style reference
  uint8_t Show_Label;                  // 1: the label is shown
  uint8_t Show_Scale;                  // 1: the scale is shown
  uint8_t Label_Prefix;                // label prefix kind
  uint8_t Scale_Prefix;                // scale prefix kind
  uint8_t Label_Format;                // label format
  uint8_t Scale_Format;                // scale format
  uint8_t Scale_Type;                  // not written or read by detail styles
  uint8_t Note_Alignment;              // note alignment
  uint8_t Note_Location;               // note location
  YsStyTextBlk Bondary_Text;           // boundary text settings and text-style reference
  JsWireAt Bondary_Line;               // boundary line
  int32_t Bondary_Line_Layer;          // boundary line layer
  uint8_t Arrow_Type;                  // arrow type
  double Arrow_Size;                   // arrow size
  JsWireAt Lines[kStyViewLines];       // line attribute per view line type (4: the border line)
  int32_t Line_Layers[kStyViewLines];  // layer per view line type
};
static_assert(sizeof(YsViewDetSty) == 1368 && offsetof(YsViewDetSty, Style_Name) == 24 &&
                  offsetof(YsViewDetSty, state) == 281,
              "YsViewDetSty fields at their places");

// Break view style (type code 26).
struct TARVO_DB_API YsViewBrkSty {
  int32_t ID;                   // slot number plus 1; below 1 a free slot
  int32_t Create_Time;          // creation stamp (JkTime)
  int32_t Base_Standard;        // drafting standard the style belongs to
  int32_t Layer;                // layer of the break lines, -1 none
  int32_t Ref_Num;              // how many standards reference the style
  int32_t Config_Version;       // version of the record's attribute set
  char Style_Name[256];         // name
  uint8_t Default;              // non-zero: a style of the default set
  uint8_t state;                // bit 0 used, bit 1 library
  uint8_t replaced;             // 2 when a read style replaced one of the same name
  int8_t Break_Line_Cut_Style;  // cut style of the break lines
  JsWireAt Break_Line;          // colour, type, width and a byte only the conversions carry
};
static_assert(sizeof(YsViewBrkSty) == 288 && offsetof(YsViewBrkSty, Style_Name) == 24 &&
                  offsetof(YsViewBrkSty, state) == 281,
              "YsViewBrkSty fields at their places");
