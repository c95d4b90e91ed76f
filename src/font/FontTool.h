#pragma once
// The font compiler tool and the font file converter: the command line of
// options (compile a text stroke font into a binary one, extract a binary
// font back into text, optimise and verify a text font, convert an outline
// font into a stroke font) and the operations it runs. Messages go to the
// console (JkPrintf); those marked as progress and error detail only while
// the debug flag is 1.
#include "DbApi.h"

// The debug flag: 1 prints progress and error detail too. Set to 0 by each
// fnMain (1 with -fdbg) and kept until the next; the converter reads it
// also when the font table runs it.
extern TARVO_DB_API int JgFnDbgFlg;

// Runs the options of a command line (argc arguments, argv[argc] null):
// "-cf" text font, "-ef" binary font, "-of" text font, "-vf" text font,
// "-xf" source destination [keyword [keyword]], "-fdbg" (each also with
// "/", in any case). 0 ("Done, no errors.") when every operation succeeded;
// 2 ("Done, with errors.") at the first that failed, the rest not run.
TARVO_DB_API int fnMain(int argc, char** argv);

// Compiles a text font (".asc" or ".asc2") into the binary font of the same
// name with ".fnt". 0; 1 when the text cannot be accessed; 2 for any other
// failure (the number of symbols and the code total disagree, a code no
// range holds, a 65,536th item of a kind, the output cannot be written).
// More symbols declared than the text holds compile, their codes without
// record; a code given twice is reported and the later symbol kept.
TARVO_DB_API int fnFontCompile(const char* name);
// Extracts a binary font into the text font of the same name with ".asc",
// the records read through the index (entries 0 passed over). 0; 1 a file
// cannot be opened; 3 the binary font is short or damaged; 4 out of memory.
TARVO_DB_API int fnFontExtract(const char* name);
// Writes the optimised text (".asc2": chains of lines folded into
// polylines) of a text font. 0; 1 the text cannot be read, or a 65,536th
// item of a kind; 2 the output cannot be opened.
TARVO_DB_API int fnFontOptimize(const char* name);
// Prints a report on a text font: its header, each symbol's counts and box
// and whether it fits the design cell, the common box and the number of
// misfits. 0; 1 when it cannot be read or a symbol holds a 65,536th item of
// a kind.
TARVO_DB_API int fnFontVerify(const char* name);

// The conversion flags: the character-map code plus 100 for "double" and
// 200 for "status".
enum FnConvertFlag : int { kFnConvDouble = 100, kFnConvStatus = 200 };
// Sets *flags from a character-map keyword ("single", "default", "SYMBOL",
// "UNICODE", "LATIN1", "LATIN2", "SJIS", "GB2312", "BIG5", "WANSUNG",
// "JOHAB", "ADOBESTANDARD", "ADOBEEXPERT", "ADOBECUSTOM", "APPLEROMAN") and
// a mode keyword ("double" adds 100, "status" 200), starting from the value
// passed in; either may be null, and a word of neither table leaves it.
TARVO_DB_API void fnFontKeyword(const char* type, const char* mode, int* flags);
// Converts an outline font (any that FreeType opens, face 0) into the
// stroke font dst (a buffer of size bytes; ".fnt" is appended when it has
// no extension): the glyphs of one character map in font units, shifted
// into a non-negative frame, written as a text font, optimised and
// compiled. With the status flag only a summary is printed. 0, also when
// dst is found up to date; 1 on failure (a null argument, a file FreeType
// does not open, no map, fewer than two glyphs, a box of more than 65,535
// units, no room for ".fnt", a text that cannot be written, optimised or
// compiled).
TARVO_DB_API int fnFontConvert(const char* src, char* dst, int size, int flags);
