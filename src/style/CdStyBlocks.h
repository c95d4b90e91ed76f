#pragma once
// The attribute blocks every style element shares: the layer attribute,
// the text block with its reference to a text style, and the settling of
// that reference after a read.
#include "DbApi.h"
#include "style/CdStyFamily.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"
#include "style/YsStyTextBlk.h"

// The value of "Font_Name" (and "Font_Name2") that stands for the
// configured style font (and the font system's default font).
constexpr const char* kStyDefaultFont = "Tarvo_Default";

// Writes the layer attribute of the current element under base ("Layer",
// "Hidden_Layer" ...): in the full form base gets the number; in the short
// form base followed by "Name" (cut to 31 characters) gets the name of the
// target's layer of that number when it exists and its name can be read,
// else base gets -1. A number outside 0 to 255 names no layer. 0.
TARVO_DB_API int CdStyleWriteLayer(JK::STYMGR::StyXmlWriter& w, int layer, int full, const char* base);
// Reads it back: layer := -1, then the number of base, or else the number
// of the target's layer named by base followed by "Name" (-1 when the
// target has none of that name). false when the element has neither.
TARVO_DB_API bool CdStyleReadLayer(JK::STYMGR::StyXmlReader& r, int& layer, const char* base);

// Settles a read text-style reference against the text styles read so far:
// a name the map holds gives its id; a name it lacks is dropped (id -1);
// without a name an id of 0 stays and any other becomes -1.
TARVO_DB_API void CdStyTextRefResolve(YsStyTextBlk& text, const CdStyNameMap& textNames);

// The attributes of the text block a type carries besides "Text_Name",
// "Text_ID" (full form), "Font_Name", "Text_Color", "Text_Size", "Bold",
// "Underline" and the four reals "Character_Aspect", "Character_Spacing",
// "Char_Height", "Line_Spacing".
enum CdStyTextAttrs : unsigned {
  kStyTxFontName2 = 1,  // "Font_Name2", after "Font_Name"
  kStyTxHorAlign = 2,   // "Hor_Align", after "Underline"
  kStyTxSlant = 4,      // "Slant_Angle", after "Line_Spacing"
  kStyTxFontType = 8,   // "Font_Type", last (1 when missing)
  kStyTxVerAlign = 16,  // "Ver_Align", after "Hor_Align"
  kStyTxTextAng = 32,   // "Text_Ang", after "Slant_Angle"
};
// The text block of the dimension and annotation styles.
constexpr unsigned kStyTxDim = kStyTxHorAlign | kStyTxSlant | kStyTxFontType;

// Writes the text block in its order. The reference is written ":0" for an
// id of 0, ":-1" for a negative one, else as the stored name. A second text
// of an element names its reference attributes ("Text_Name", "Text_ID")
// with refPrefix and the others with prefix before them. 0.
TARVO_DB_API int CdStyTextBlkWrite(JK::STYMGR::StyXmlWriter& w, const YsStyTextBlk& text, int full, unsigned attrs,
                                   const char* refPrefix = "", const char* prefix = "");
// Reads it: the id -1 first; a "Text_Name" beginning with ":" is a code
// (0 for ":0" or no number after the colon, else -1) and leaves the name
// empty; the full form's "Text_ID" then stands over it. "Font_Name"
// "Tarvo_Default" becomes the style font YgStyDefFont; a missing
// "Font_Name2" a copy of the font, one of "Tarvo_Default" the default font
// JgFnDefName; a missing "Font_Type" 1. 0.
// The prefixes as for the writer.
TARVO_DB_API int CdStyTextBlkRead(JK::STYMGR::StyXmlReader& r, YsStyTextBlk& text, int full, unsigned attrs,
                                  const char* refPrefix = "", const char* prefix = "");
