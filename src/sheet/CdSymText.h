#pragma once
// The text form of surface-finish and weld symbols: the texts and numbers of
// one symbol written one after the other into one string, each field ended
// by the separator character, as a symbol object stores them.
#include "DbApi.h"
#include "style/JsStyAttr.h"

// The field separator of the text form.
constexpr char kCdSymTextSep = 19;
// Fields of the surface-finish form (the fifth is always empty) and of the
// weld form (fifteen numbers and twelve texts).
constexpr int kCdSymSurfFields = 9;
constexpr int kCdSymWeldFields = 27;
// Numbers of a weld form: written whole, at most this many characters.
constexpr int kCdSymWeldNums = 15;

// Directions of the two routines.
enum : int {
  kCdSymTextPack = 0,    // fields to a new text form
  kCdSymTextUnpack = 1,  // any other value: a text form to the fields
};

// Packs or unpacks the text form of a surface-finish symbol (kind 1).
// Direction 0: text is not used; *result receives a new JkMemAlloc text
// (freed with JkMemFree) holding the nine fields. Returns 0; 1 (logged)
// when memory runs out or a text holds the separator, with *result null.
// Any other direction: text is the form, cut up in place (pass a copy);
// result is not used. The eight texts are filled, each cut to 64
// characters. Returns 0, 0 with nothing changed for a null text, 1 when one
// of the nine separators is missing (the eight texts then empty).
TARVO_DB_API int CdSymSurfTextForm(int direction, char* text, char** result, JsCdSymSurF* fields);

// Packs or unpacks the text form of a weld symbol (kind 2): numbers 1 to 8,
// 13, 14, 9 to 12, texts 1 to 11, text 12 and number 15, in that order.
// Direction 0 as above (1 also when a text holds the separator). Unpacking
// cuts texts 1 to 11 to 32 characters and text 12 to 64; a form that ends
// after text 12 reads number 15 as 0. Returns 1 when a separator among the
// first 26 fields is missing or text follows the 26th without its own
// separator: the fifteen numbers and twelve texts are then cleared.
TARVO_DB_API int CdSymWeldTextForm(int direction, char* text, char** result, JsCdSymWeld* fields);
