#pragma once
// Internal to the folder: the drawing (methods 6 and 117) and the pick (25)
// of a piece of a broken drawing table, which the class's registrar
// installs, and the cell text the export pass hands over.
#include <string>

#include "om/OmTypes.h"

// The text without its first "[JkMTHBOX]" and then without its first
// "[JkIMG" through the next "]" (kept when no "]" follows).
std::string CdBrkDataCellText(const char* text);
// Draws the piece: nothing under a pre-highlight of an object other than
// the piece or its table (the application's function 177); in the export pass its cell texts and image
// pass; else its display (made from the table's rows first while it is a
// placeholder) in the table's attributes inside one nesting level, and
// while highlighted the table's indicator for the piece. A failed build is
// reported and the message answers 0.
int CdBrkDataDisp(JsObjHandle* h, JsObjMsg* msg);
// Picks the piece of a table (class 144): its display, then, when the
// application's function 174 accepts the table, the indicator; a display
// that answers 99999 makes the table the hit, offered to the pick record's
// test with the table locked (a non-zero answer stands), then reported
// with the piece and the pick record to the application's function 176.
int CdBrkDataPick(JsObjHandle* h, JsObjMsg* msg);
