#pragma once
// The symbol object (class 123): the stored record of every drafting symbol
// placed on a sheet, a drawing page or in a part, and the operations that
// make, read and change one from the symbol data record JsCdSym.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdSymbolRevision = 10;
constexpr int kCdSymbolRecBytes = 296;
constexpr int kCdSymbolIdxListKind = 253;   // the kind of a symbol's index lists
constexpr int kCdSymbolErrBlockRef = 199;   // Db alert: a block reference that is not a block
constexpr int kCdSymbolVarTableLock = 209;  // a table's variable: 2 keeps its circles

// Bits of the flag byte (offset 103).
enum : uint8_t {
  kCdSymbolFlagKind = 1,    // kind 1 bracket, kind 2 flag17
  kCdSymbolFlagCommon = 2,  // the common flag of JsCdSym
  kCdSymbolFlag25 = 4,      // kind 2 flag25
};

// The stored record: class 123, revision 10, 296 bytes, stored raw. "index"
// fields are object indices of the symbol's bin, -1 for none.
struct JsCdSymbolRec {
  int32_t blockObj;     // 0: kind 0 block object (class 86) not converted yet; else -1
  int32_t dispObj;      // 4: display data (kinds 1, 2, 4, 5, 6; placeholder at creation)
  int32_t gripObj;      // 8: second placeholder, the grip graphics of weld symbols
  int32_t members;      // 12: kind 0 block group; 4 table; 5, 6 index list of the entities
  int32_t text;         // 16: string: kind 0 block name, 1 and 2 the text form, 3 the path
  int32_t anchorCount;  // 20: kinds 1, 2 anchor points (0 to 2); kind 4: 1
  int32_t list1Count;   // 24: kind 2 points of the first point list
  int32_t list2Count;   // 28: kind 2 points of the second point list
  int32_t value32;      // 32: kind 3 value9; 5 position; 6 corner
  int32_t value36;      // 36: kind 3 mirror mode; 5 bit 0 flip, bit 1 reverse
  int32_t values1;      // 40: kind 5 first value array (one double per entity)
  int32_t values2;      // 44: kind 5 second value array
  int32_t extraList;    // 48: kind 5 index list of the extra identifiers
  int32_t matObj;       // 52: matrix object of a 3D placement
  int32_t parent;       // 56: parent object (messages 33 and 36)
  int32_t assoc;        // 60: associated object (variable 152)
  int32_t list1;        // 64: kind 2 real array of the first point list
  int32_t list2;        // 68: kind 2 real array of the second point list
  int32_t styleId;      // 72: the symbol style it was made with on a sheet; else -1
  int32_t colour;       // 76: text colour (kinds 1, 2); else the wire colour at creation
  int32_t fontType;     // 80: font type (kinds 1, 2); 1 for the others
  int32_t reserved;     // 84: 0
  uint8_t kind;         // 88: kCdSymBlock ... kCdSymEndTt (variable 183)
  uint8_t layer;        // 89: layer number
  uint8_t attr3;        // 90: third generic attribute byte (message 35)
  uint8_t opt91;        // 91: kind 1 symType; kind 5 bead type
  uint8_t opt92;        // 92: kind 1 layDir
  uint8_t allAround;    // 93: kind 1 all-around switch
  uint8_t trmType;      // 94: kinds 1, 2 terminator type; kind 5 bead shape
  uint8_t extLine;      // 95: kind 1 extension-line switch
  uint8_t orient;       // 96: kind 1 orientation mode
  uint8_t opt97;        // 97: kind 1 letterG
  uint8_t opt98;        // 98: kind 1 option6
  uint8_t bold;         // 99: kinds 1, 2 bold
  uint8_t underline;    // 100: kinds 1, 2 underline
  uint8_t opt101;       // 101: kind 5 value-array switch; kind 6 size type
  uint8_t solid;        // 102: kind 6 solid switch
  uint8_t flags;        // 103: kCdSymbolFlag* bits
  uint8_t state;        // 104: 0 normal, 1 lost (drawn in JgDangDimColor)
  uint8_t kept105;      // 105: kept from revision 8; 0 when new
  uint8_t pad106[2];    // 106: padding
  float size108;        // 108: kind 0 x scale; 3 width; 4 radius
  float size112;        // 112: kind 0 y scale; 3 height; 4 radius again
  float angle;          // 116: rotation, degrees (variable 22)
  float size120;        // 120: kinds 1, 2 terminator size; 5 bead size; 6 first leg
  float extSize;        // 124: kind 1 extension-line size
  float charHeight;     // 128: kinds 1, 2 character height
  uint32_t bits132;     // 132: kind 3 value6, bit for bit
  float size136;        // 136: kind 5 bead length; 6 second leg
  float size140;        // 140: kind 5 bead pitch; 6 spare
  float scale;          // 144: kind 1 scale factor; 1.0 when new
  float charAspect;     // 148: kinds 1, 2 character aspect
  float charSpace;      // 152: kinds 1, 2 character spacing
  uint8_t kept156[12];  // 156: kept from revision 8; 0 when new
  uint16_t fontNum;     // 168: font number of kinds 1, 2 (old records)
  uint16_t value170;    // 170: kind 6 flag
  char fontName[37];    // 172: text font name (kinds 1, 2)
  char fontName2[37];   // 209: second font name (kinds 1, 2)
  uint16_t kept246[5];  // 246: kept from revision 8; 0 when new
  double p1[2];         // 256: kind 0 position; 1, 2 first anchor; 3 corner; 4 centre; 6 point 1
  double p2[2];         // 272: kinds 1, 2 second anchor; 3 opposite corner; 6 point 2
  JsWireAt wire;        // 288: colour, line type, width, blank byte of the lines
  uint8_t pad292[4];    // 292: padding
};
static_assert(sizeof(JsCdSymbolRec) == kCdSymbolRecBytes, "the symbol record is 296 bytes");
static_assert(offsetof(JsCdSymbolRec, kind) == 88 && offsetof(JsCdSymbolRec, size108) == 108 &&
                  offsetof(JsCdSymbolRec, fontNum) == 168 && offsetof(JsCdSymbolRec, fontName2) == 209 &&
                  offsetof(JsCdSymbolRec, kept246) == 246 && offsetof(JsCdSymbolRec, p1) == 256 &&
                  offsetof(JsCdSymbolRec, wire) == 288,
              "the symbol fields at their offsets");

// Creates a symbol of data's kind in the current bin: *sym is cleared first
// and receives the new object. The entities of a block symbol (kind 0),
// given in block coordinates, take the symbol's placement. 1 for a null
// argument, a negative block group, a null image path, a weld bead without
// entities (nothing made), or any later failure: then everything made is
// deleted again and *sym stays cleared (a block's entities already
// transformed keep their placement).
TARVO_DB_API int CdSymbolCreate(const JsCdSym* data, JsObjHandle* sym);
// Clears *data and fills it from the symbol; the pointers it returns (an
// image path, weld point lists, a bead's entities, reference words, value
// arrays and identifier list) are the caller's, released with CdSymFree.
// The class check's status for another object; 0 with only the common tail
// when the label cannot be read; else the first failing read (what was
// filled stays). Lists longer than their stored arrays come back cut to
// what is stored.
TARVO_DB_API int CdSymbolGet(JsObjHandle* sym, JsCdSym* data);
// Writes data into the symbol of the same kind (the stored kind decides)
// and clears its display. The reference words replace the label. Returns
// the touch's status for another object (nothing written); at the first
// failure the changes made so far stay (the object is touched for undo).
TARVO_DB_API int CdSymbolSet(JsObjHandle* sym, const JsCdSym* data);
// Sends msg to every entity of a block symbol's group (the block reference
// converted first). 1 for another object or a failed conversion; else the
// group's answer.
TARVO_DB_API int CdSymbolTravObj(JsObjHandle* sym, void* msg);
// 1 when the symbol must not be deleted by itself: a table circle whose
// table (index 1 or more, class 144) has variable 209 at 2. 0 otherwise,
// also for another object or a failed read.
TARVO_DB_API int CdSymbolDelReject(JsObjHandle* sym);
// Touches the symbol, writes state into its state byte and clears its
// display; 1 (nothing written) for another object or a failed touch.
TARVO_DB_API int CdClass123FlagSet(JsObjHandle* sym, uint8_t state);
// Converts a block symbol's reference to a block object (offset 0) into the
// block's group and name; the block object is deleted. 0 and nothing done
// for another object or kind, or no reference; a reference that is not a
// block logs Db alert 199 and is kept (0). The name's status otherwise.
// msg is not used.
TARVO_DB_API int CdSymbolBlockToName(JsObjHandle* sym, void* msg);
// The placement of a block symbol's entities from its record: x and y
// scale, rotation about the position, then the move to the position.
TARVO_DB_API void CdSymbolBlockMat(const JsCdSymbolRec* rec, JsMat3* mat);

// The upgrade of a stored symbol of revision 0 to 9 on load: nothing when
// the descriptor's flags carry bit 16 (value 16); revisions 0 to 8 are laid
// out anew in a 296-byte record (every byte no move fills is 0, also those
// of revision 8), revision 9 is kept in place; then the defaults of the
// fields the revision lacked, revision 10 and flag bits 0 and 1. 1 when the
// new record cannot be made or the stored record is shorter than its
// revision's size (the old record kept).
TARVO_DB_API int CdSymbolRevise(intptr_t, JsOmObj* head);
// The defaults of the fields a record of revision rev lacked (each step
// whose revision lies above rev, in order). 1 when the grip placeholder of
// a record below revision 7 cannot be made: offset 8 is then -1 and the
// other defaults are set.
TARVO_DB_API int CdSymbolReviseDefaults(int rev, JsCdSymbolRec* rec);
// Method 0: the stored size of the record's revision (80, 152, 232, 248,
// 264, 280, else 296).
TARVO_DB_API int CdSymbolRecSize(JsObjHandle* h, int* size);

// The request of the symbol's message 82 (word 1): the 2D copy of a 3D
// surface-finish symbol under a manufacturing-information entity, made into
// another bin of the document when the display looks straight along the z
// axis.
constexpr int kCdSymbolMethodPmiCopy = 82;
struct JsCdSymPmiCopyReq {
  char bin[256];     // the destination bin's name
  int32_t keepRefs;  // non-zero: the copy keeps the source's label words in an id object (kind 3)
  int32_t list;      // the container in the destination bin the copy is added to
};
// The class's registrar (class 123): the upgrade, the stored sizes and the
// handlers of its messages.
TARVO_DB_API void CdClass123Setup();

// The resolved path of the last image symbol drawn (256 bytes, library-wide).
constexpr int kCdSymImagePathBytes = 256;
TARVO_DB_API extern char JgCdSymImagePath[kCdSymImagePathBytes];
// Reads the image path of the string object index into JgCdSymImagePath
// (255 characters at most). A path beginning with "*" names an image
// embedded in the document: the name (cut to 32 characters) becomes its
// file in the temporary folder, written there when missing (CdEmbedTemp2).
// 0 when the path is ready; 1 for an empty path, a string that cannot be
// read or an embedded image that cannot be written (the buffer empty).
TARVO_DB_API int CdSymbolImagePath(int index);
// Marks the critical point of a surface-finish symbol with two anchors, its
// extension line on and orientation mode 0: two squares of half-size 4 / s
// and 3 / s (s the view's scale; none for a scale within 1e-12 of 0) about
// the end of its extension line, in grey (91, 91, 91) then (0, 127, 255).
// Other symbols draw nothing.
TARVO_DB_API void CdSymHiCritPnt(JsObjHandle* sym);
