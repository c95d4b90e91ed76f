#pragma once
// Screen notes: the balloon record the display draws in screen space (a
// text or an image in a box tied to a model point), the settings that say
// when notes are drawn or collected, and the entries that draw, pick and
// collect them, with the screen polyline of a highlight frame.
#include <cstdint>

#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// Display passes the notes read.
constexpr int32_t kDiNotePassMain = 0;      // the main pass
constexpr int32_t kDiNotePassPrint = 5;     // notes are not drawn
constexpr int32_t kDiNotePassCollect = 11;  // notes are collected, not drawn
constexpr int32_t kDiNoteColorEcho = 3;     // the colour mode of echo display

// What the display settings hold for screen notes.
struct DiNoteSettings {
  int32_t pass;          // the current display pass
  int32_t noteMode;      // screen-note mode: 0 none, 1 only image notes in the main pass, else all
  int32_t notesDrawn;    // set when a screen note was drawn
  int32_t hiliteStyle;   // 2: highlighted image notes get a frame
  int32_t colorMode;     // 3 echo display
  int32_t viewHasNotes;  // set when the view holds screen notes (image notes and notes of the third style)
  int32_t labelMode;     // 17: measures draw their geometry only, no label
  int32_t labelAtModel;  // non-zero: measure labels sit at their model point's screen projection
};
extern TARVO_DISP_API DiNoteSettings JgDiNoteSettings;

// The balloon record (the pointers are the caller's for the call).
struct DiBalloonRec {
  const char* text;     // the text, or the image path; null none
  float anchor[3];      // the model point the note is tied to
  float xFrac, yFrac;   // position as fractions of the view width and height (from the top)
  uint8_t screen;       // lives in screen space
  uint8_t style[4];     // first to fourth style bytes
  uint8_t sheet;        // drawn as on a sheet
  uint8_t flags;        // the caller's flags (bit 0 image, bit 3 image entry)
  DiColor fill;         // fill colour
  int32_t height;       // box height, pixels
  int32_t width;        // box width, pixels
  const char* font;     // font name
  DiColor textColor;    // text colour
  int32_t charHeight;   // character height
  uint8_t hilited;      // drawn highlighted
  DiColor frameColor;   // frame colour
  uint8_t frameWidth;   // frame line width
  uint8_t hiliteFrame;  // 1: an image note with a highlight frame
  uint32_t callerWord;  // passed through
};

// Draws (pick 0) or tests (pick 1: non-zero a hit) a balloon or an image balloon.
TARVO_DISP_API int diDrawBalloon(const DiBalloonRec* rec, int pick);
TARVO_DISP_API int diDrawImageBalloon(const DiBalloonRec* rec, int pick);
// The label record of a measure (the path is the caller's for the call).
struct DiMeasureLabel {
  const char* path;   // the label bitmap's path, empty when there is none
  float point[3];     // the label's model point
  float x, y;         // label position in pixels
  int32_t height;     // label height in pixels
  int32_t width;      // label width in pixels
  uint8_t hilited;    // drawn highlighted
  DiColor color;      // label colour
  uint8_t lineWidth;  // label line width
  float depth;        // depth of the label in the view, -1 near to 1 far
  uint8_t form;       // 0 a bitmap file, else drawn by the display without one
};
// Draws (pick 0) or tests (pick 1: non-zero a hit) a measure's label.
TARVO_DISP_API int diDrawMeasureLabel(const DiMeasureLabel* rec, int pick);

// Hands a balloon to the note collection of the collecting pass.
TARVO_DISP_API int diNoteCollect(const DiBalloonRec* rec, int mode);
// A polyline of n screen points (pixels, x and y pairs), closed when asked.
TARVO_DISP_API int diDrawScreenPolyline(int n, const float* xy, int closed, const DiColor* color);

// What the note entries were given since the last reset: calls of each
// entry (0 balloon, 1 image balloon, 2 collection, 3 screen polyline), the
// last balloon record with a copy of its text, and the answer a pick gets.
struct DiNoteLog {
  int calls[4];
  DiBalloonRec last;
  char lastText[256];
  char lastFont[40];
  int pickAnswer;
  int polyPoints;
  float polyXy[16];
  int measureCalls;            // calls of the measure-label entry
  DiMeasureLabel lastMeasure;  // its last record (path null)
  char lastMeasurePath[256];   // a copy of its path
};
#ifdef TARVO_TEST_HOOKS
TARVO_DISP_API DiNoteLog* DiTestNoteLog();
#endif
