#pragma once
// The style text block: the text settings embedded whole in every style
// record that draws text, with the reference to the text style they follow.
#include <cstddef>
#include <cstdint>

// Fields a style type does not use stay zero; the text style itself uses
// every one.
struct YsStyTextBlk {
  int32_t Text_ID;           // the text style followed: its id, 0 the standard's, below 0 the default
  char Text_Name[256];       // that text style's name; empty for 0 and below
  int32_t Text_Color;        // text colour code
  int32_t Text_Aux;          // text word carried to and from the dimension attribute record; no attribute
  char Font_Name[37];        // font
  char Font_Name2[37];       // second font
  uint8_t Font_Type;         // font type
  uint8_t Precision;         // decimals of numbers in the text
  uint8_t Text_Size;         // text size setting of the style
  uint8_t Bold;              // 1: bold
  uint8_t Underline;         // 1: underlined
  uint8_t Italic;            // 1: italic
  uint8_t Hor_Align;         // horizontal alignment
  uint8_t Hor_Align_Type;    // horizontal alignment kind
  uint8_t Ver_Align;         // vertical alignment
  uint8_t Ver_Align_Type;    // vertical alignment kind
  uint8_t Word_Wrap;         // 1: lines wrap at the frame width
  double Character_Aspect;   // character width against height
  double Character_Spacing;  // spacing between characters
  double Char_Height;        // character height
  double Text_Ang;           // text angle
  double Line_Spacing;       // spacing between lines
  double Slant_Angle;        // character slant
  double Text_Path;          // text path
  double Text_Expansion;     // width factor of the characters
  double First_Line_Indent;  // indent of a paragraph's first line
  double Hanging_Indent;     // indent of a paragraph's other lines
  double Right_Indent;       // indent from the right edge
};
static_assert(sizeof(YsStyTextBlk) == 448, "the style text block is 448 bytes");
static_assert(offsetof(YsStyTextBlk, Text_Color) == 260 && offsetof(YsStyTextBlk, Font_Name) == 268 &&
                  offsetof(YsStyTextBlk, Font_Type) == 342 && offsetof(YsStyTextBlk, Character_Aspect) == 360,
              "style text block fields at their places");
