#pragma once
// Internal: the text settings a style text block shares with the text
// attribute record (the text style's and the table styles' cell texts),
// both ways.
#include <cstdint>

#include "style/CdStyElem.h"
#include "style/JsStyAttr.h"
#include "style/YsStyTextBlk.h"

namespace CdStyElem {

// Colour (its low byte), bold, underline, italic, font type, both fonts,
// word wrap, the six reals (narrowed) and the three indents.
inline void TextToTextAt(const YsStyTextBlk& t, JsCdTextAt& a) {
  a.color = static_cast<uint8_t>(t.Text_Color);
  a.bold = t.Bold;
  a.underline = t.Underline;
  a.italic = t.Italic;
  a.fontType = t.Font_Type;
  CopyText(a.fontName, t.Font_Name);
  CopyText(a.fontName2, t.Font_Name2);
  a.wordWrap = t.Word_Wrap;
  a.charAspect = static_cast<float>(t.Character_Aspect);
  a.charSpace = static_cast<float>(t.Character_Spacing);
  a.charHeight = static_cast<float>(t.Char_Height);
  a.txtAngle = static_cast<float>(t.Text_Ang);
  a.lineSpace = static_cast<float>(t.Line_Spacing);
  a.slantAngle = static_cast<float>(t.Slant_Angle);
  a.firstIndent = static_cast<float>(t.First_Line_Indent);
  a.hangIndent = static_cast<float>(t.Hanging_Indent);
  a.rightIndent = static_cast<float>(t.Right_Indent);
}

// The same fields back (the colour zero-extended, the reals widened).
inline void TextFromTextAt(const JsCdTextAt& a, YsStyTextBlk& t) {
  t.Text_Color = a.color;
  t.Bold = a.bold;
  t.Underline = a.underline;
  t.Italic = a.italic;
  t.Font_Type = a.fontType;
  CopyText(t.Font_Name, a.fontName);
  CopyText(t.Font_Name2, a.fontName2);
  t.Word_Wrap = a.wordWrap;
  t.Character_Aspect = a.charAspect;
  t.Character_Spacing = a.charSpace;
  t.Char_Height = a.charHeight;
  t.Text_Ang = a.txtAngle;
  t.Line_Spacing = a.lineSpace;
  t.Slant_Angle = a.slantAngle;
  t.First_Line_Indent = a.firstIndent;
  t.Hanging_Indent = a.hangIndent;
  t.Right_Indent = a.rightIndent;
}

// The paragraph settings of a text element: italic, word wrap and the
// three indents.
inline void ParagraphWrite(StyXmlWriter& w, const YsStyTextBlk& t) {
  w.setInt("Italic", t.Italic);
  w.setInt("Word_Wrap", t.Word_Wrap);
  w.setDouble("First_Line_Indent", t.First_Line_Indent);
  w.setDouble("Hanging_Indent", t.Hanging_Indent);
  w.setDouble("Right_Indent", t.Right_Indent);
}

inline void ParagraphRead(StyXmlReader& rd, YsStyTextBlk& t) {
  rd.getUChar("Italic", &t.Italic);
  rd.getUChar("Word_Wrap", &t.Word_Wrap);
  rd.getDouble("First_Line_Indent", &t.First_Line_Indent);
  rd.getDouble("Hanging_Indent", &t.Hanging_Indent);
  rd.getDouble("Right_Indent", &t.Right_Indent);
}

}  // namespace CdStyElem
