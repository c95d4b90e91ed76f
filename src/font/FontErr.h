#pragma once
// Internal: the font module's alerts of this build ("Font.ALERT", relative to
// fnErrBaseGet) and the one helper through which the module logs them.

// Numbers of "Font.ALERT".
enum FnErr : int {
  kFnErrNoTableFile = 103,  // neither table file is in "supp"
  kFnErrTableSize = 104,    // the table file's size cannot be read
  kFnErrTableText = 105,    // no memory for its text
  kFnErrTableOpen = 106,    // it cannot be opened
  kFnErrTableRead = 107,    // fewer bytes read than its size
  kFnErrTableFirst = 108,   // no memory for the first 20 records
  kFnErrTableGrow = 109,    // no memory to grow the records
  kFnErrTableLoad = 110,    // the start-up's table load failed
  kFnErrNameList = 111,     // no memory for a list of names
  kFnErrFontMissing = 113,  // "%s": a stroke font file found under neither name
  kFnErrFontOpen = 114,     // "%s": it cannot be opened
  kFnErrFontShort = 115,    // "%s": shorter than its header (or its size)
  kFnErrFontName = 116,     // the name of its header cannot be read
  kFnErrFontKind = 117,     // its byte kind cannot be read
  kFnErrNoFonts = 118,      // the table holds no font
  kFnErrCache = 119,        // no memory for the font cache
  kFnErrFontFile = 120,     // a stroke font file found under neither name (at its load)
  kFnErrFontSize = 122,     // the size of a font file cannot be read
  kFnErrFontImage = 123,    // no memory for a font file's image
  kFnErrTextFont = 124,     // a text without a font name
  kFnErrTextHeight = 126,   // a text height not above 0
  kFnErrTextAngle = 127,    // a text angle outside -360 to 360
  kFnErrCharAngle = 128,    // a character angle outside -360 to 360 (reduced)
  kFnErrTextSlant = 129,    // a slant outside -90 to 90
  kFnErrTextTaper = 130,    // a taper below 0
  kFnErrTextLoad = 131,     // the text's font cannot be loaded
  kFnErrTextLayout = 132,   // the text cannot be laid out
  // The diagnostics of this build.
  kFnErrNullArg = 9001,    // "%s: a required argument is missing"
  kFnErrNoMemory = 9003,   // "%s: out of memory"
  kFnErrBadBuffer = 9010,  // "%s: the text buffer does not hold its items" (op: type and word)
  kFnErrBadFont = 9011,    // "%s: the stroke font is damaged" (op: what and where)
  kFnErrTTFace = 9012,     // "%s: the glyph ranges of a TrueType face cannot be read" (op: the failure)
};

// Logs font alert n with a detail text (the operation, what failed) and
// returns 1.
int FnErrLog(int n, const char* detail);
