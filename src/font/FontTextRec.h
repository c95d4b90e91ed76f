#pragma once
// The records one text is laid out with: the text attributes the caller
// fills and the control codes change, and the layout context of one text.
#include <cstddef>
#include <cstdint>

// Text attributes (196 bytes).
struct JsFnTextAttr {
  uint8_t horMode;      // horizontal alignment reference
  uint8_t horAlign;     // 0 none, 1 left, 2 centre, 3 right
  uint8_t verMode;      // vertical alignment reference: 1 from the whole text's height
  uint8_t verAlign;     // 0 none, 1 to 5 (T, C, H, BA, BT)
  uint8_t arcQuality;   // segments per flattened arc: 0 16, 1 24, 2 32
  uint8_t boxKind;      // placement of the finished text, 0 to 5
  uint8_t pitchMode;    // 0 proportional, 1 glyph box, 2 fixed width
  uint8_t bold;         // bit 0: bold
  uint8_t lineFlags;    // bit 0 underline, bit 1 overline, bit 2 strike-through
  uint8_t italic;       // bit 0: italic
  char font[37];        // font name of the text
  char font2[37];       // second font
  uint8_t fitMode;      // 1: lines wrap at the available width; 2: squeezed into the frame when too long
  uint8_t pad85[3];     // unused
  float angle;          // text direction, degrees, -360 to 360
  float aspect;         // width-to-height ratio of the characters
  float spacing;        // character spacing, as a fraction of height
  float height;         // character height, above 0
  float charAngle;      // rotation of each character, degrees
  float lineSpacing;    // line spacing, as a fraction of height
  float slant;          // slant, degrees, -90 to 90
  float taper;          // end-to-start height ratio along a line, 0 or more; 1 none
  float firstIndent;    // indent of the first run of a line
  float hangIndent;     // indent of the following runs
  float rightIndent;    // right indent
  uint8_t mapPoints;    // 1: every point is mirrored across mirrorFrom-mirrorTo
  uint8_t pad133[3];    // unused
  float arcRadius;      // radius of the arc the text follows; below 0.001 in size straight
  float scale;          // common scale of the text
  float point1[2];      // first placement point
  float point2[2];      // second placement point
  float mirrorFrom[2];  // the mirror line's first point
  float mirrorTo[2];    // its second point
  float frame[4];       // x min, y min, x max, y max: the frame, or the text's box received
  float boxWidth;       // width available to a line
};
static_assert(sizeof(JsFnTextAttr) == 196, "the text attribute record is 196 bytes");
static_assert(offsetof(JsFnTextAttr, font) == 10 && offsetof(JsFnTextAttr, font2) == 47 &&
                  offsetof(JsFnTextAttr, fitMode) == 84 && offsetof(JsFnTextAttr, angle) == 88 &&
                  offsetof(JsFnTextAttr, mapPoints) == 132 && offsetof(JsFnTextAttr, scale) == 140 &&
                  offsetof(JsFnTextAttr, point1) == 144 && offsetof(JsFnTextAttr, frame) == 176 &&
                  offsetof(JsFnTextAttr, boxWidth) == 192,
              "text attribute fields at their places");

// The layout context of one text, zeroed for each text.
struct JsFnTextLayout {
  int32_t runTotal;      // runs of the text
  int32_t runCount;      // runs placed so far
  uint32_t arcMode;      // 0, 1 or 2
  uint32_t inRun;        // 1 while a run is drawn
  uint32_t isStacked;    // the character is stacked text
  uint32_t isSpecial;    // the character is a special character
  uint32_t isImage;      // the character is an image
  float baseShift;       // height of the font below the baseline, in text units
  float runAdvance;      // distance advanced along the current run
  float textWidth;       // width of the text
  float textHeight;      // height of the text
  float angleSin;        // sine of the text direction
  float angleCos;        // its cosine
  float charSin;         // sine of the character rotation
  float charCos;         // its cosine
  float slantSin;        // sine of the slant
  float slantCos;        // its cosine
  float xScale;          // font units to text units across: height x aspect / width scale
  float yScale;          // and up: height / height scale up
  float commonScale;     // the attributes' scale
  float arcRadiusNow;    // radius of the current line's arc
  float arcStart;        // angle at which that arc starts
  float arcValue;        // the second number of an arc code
  float xformOrigin[2];  // the point slant, taper and rotation act about
  float origin[2];       // insertion point of the text
  float lineStart[2];    // start of the current line
  float pen[2];          // origin of the current character
  float nextPen[2];      // origin of the next character
  float arcCentre[2];    // centre of the arc
};
static_assert(sizeof(JsFnTextLayout) == 140, "the layout context is 140 bytes");
