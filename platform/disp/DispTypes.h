#pragma once
// Records the display layer takes from its callers: drawing-entry records,
// wire and face attributes, views. Pointer-free records have their sizes
// asserted; their layouts are the ones the callers fill byte by byte.
#include <cstddef>
#include <cstdint>

#include "core/JsGeom.h"
#include "disp/DispApi.h"

// A colour of three bytes.
struct DiColor {
  uint8_t r;  // red, 0 to 255
  uint8_t g;  // green
  uint8_t b;  // blue
};
static_assert(sizeof(DiColor) == 3, "a colour is three bytes");

// Wire attribute as the display takes it: a flag byte (colour kind), the
// colour, the line style and the width.
struct DiWireAttr {
  uint8_t flag;    // colour kind
  uint8_t rgb[3];  // the colour
  uint8_t style;   // line style
  uint8_t width;   // line width
};
static_assert(sizeof(DiWireAttr) == 6, "the wire attribute is six bytes");

// The shaded edges of one face handed to the display: six attribute bytes
// (the colour index and line bytes of the caller; byte 0 is 9 for a plain
// draw), the kind byte 1, the edge flag byte, then the words of one level.
struct DiShEdgeRec {
  uint8_t attr[6];      // the caller's attribute bytes
  uint8_t kind;         // 1: shaded edges
  uint8_t edgeFlag;     // the creator's edge flag byte, 0 for older data
  int32_t count;        // words in data
  const int32_t* data;  // the level's words (owned by the caller)
};

// Display face attribute (22 bytes): bytes 0-3 constant 0, 0, 1, 0; byte 4
// open or transparent shell; byte 5 material byte; byte 6 transparency
// (percent); bytes 7-15 lighting bytes; bytes 16-18 the back colour;
// bytes 19-21 the front colour.
struct DiFaceAttr {
  uint8_t bytes[22];  // the bytes as laid out above
};
static_assert(sizeof(DiFaceAttr) == 22, "the display face attribute is 22 bytes");

// Point marker (3D): flag (0 drawing, 1 pick drawing), colour, line type,
// width, then the position as floats at bytes 8, 12, 16.
struct DiMarkerRec {
  uint8_t flag;      // 0 drawing, 1 pick drawing
  uint8_t rgb[3];    // marker colour
  uint8_t lineType;  // marker line type
  uint8_t width;     // marker line width
  uint8_t kind;      // marker shape, 0 the plain point (17 a constraint's coincidence mark)
  uint8_t pad;       // unused, keeps the position at byte 8
  float x;           // position
  float y;
  float z;
};
static_assert(sizeof(DiMarkerRec) == 20, "the marker record is 20 bytes");
static_assert(offsetof(DiMarkerRec, x) == 8, "marker position at byte 8");

// Point marker (2D), 16 bytes: as the 3D one without z.
struct DiMarker2Rec {
  uint8_t flag;      // 0 drawing, 1 pick drawing
  uint8_t rgb[3];    // marker colour
  uint8_t lineType;  // marker line type
  uint8_t width;     // marker line width
  uint8_t kind;      // marker shape, as in the 3D record
  uint8_t pad;       // unused, keeps the position at byte 8
  float x;           // position in the plane
  float y;
};
static_assert(sizeof(DiMarker2Rec) == 16, "the 2D marker record is 16 bytes");

// Named icon: a small picture from an image file put beside an anchor, on
// the side the side code gives, shifted along the direction by the slot
// offset in icon steps (the constraint icons).
struct DiIconRec {
  uint8_t kind;       // the constraint kind the icon shows
  uint8_t anchorCls;  // low byte of the anchor curve's class (0 a point anchor)
  uint8_t pad0[2];    // unused
  int32_t serial;     // tells apart the icons of one constraint (0 for one icon)
  const char* path;   // image file
  float x;            // anchor (sketch coordinates, device ones when screen is set)
  float y;
  float depth;    // 0.001
  float slot;     // slot offset along the direction, in icon steps
  int32_t side;   // side code of the placement
  int32_t width;  // picture size in pixels (12)
  int32_t height;
  uint8_t flags;    // bit 0 picking, bit 1 highlighted
  uint8_t rgb[3];   // colour of the picture
  uint8_t one;      // 1
  uint8_t pad1[7];  // unused, keeps the angle on 8 bytes
  double angle;     // direction angle, radians
  int32_t screen;   // x and y are device coordinates
  int32_t colored;  // the colour is a highlight or status colour
};
static_assert(offsetof(DiIconRec, x) == 16 && offsetof(DiIconRec, angle) == 56, "icon record layout");

// A picture laid into the drawing plane (an image symbol of a sheet): the
// image file, its placement (the picture's lower left corner at the origin,
// its width along x and height along y), its size, the part of the image
// shown (texture coordinates), its colour and line bytes, and the symbol's
// stored value word.
struct DiPictureRec {
  const char* path;  // image file
  JsMat3 place;      // placement of the picture in the drawing
  double size[2];    // width and height
  float tex[4];      // texture coordinates: u0, v0, u1, v1
  uint8_t rgb[3];    // colour of the picture
  uint8_t lineType;  // line type byte of the symbol's wire attribute
  uint8_t width;     // line width byte of the symbol's wire attribute
  uint8_t pad[3];    // unused
  uint32_t value;    // the symbol's stored 32-bit value, as stored
};

// A picture drawn at a point, facing the viewer (a light's icon): the image
// file, its size in pixels and the colour it is drawn with.
struct DiImageRec {
  const char* path;  // image file
  float pos[3];      // anchor point (local coordinates)
  int32_t width;     // picture size in pixels (16)
  int32_t height;
  uint8_t flags;   // bit 0 picking, bit 1 highlighted
  uint8_t rgb[3];  // colour of the picture
};

// Segment: flag 1, then the two end points as floats.
struct DiLineRec {
  uint8_t flag;    // 1
  uint8_t pad[3];  // unused
  float p0[3];     // first end point
  float p1[3];     // second end point
};
static_assert(sizeof(DiLineRec) == 28, "the line record is 28 bytes");

// Polyline (3D or 2D by the entry): flag, precision of the values (1 float,
// 2 double), point count, the box as two single-precision corners, then the
// values (count * 3, or count * 2 for the 2D entry).
struct DiPlineRec {
  uint8_t flag;        // drawing flag of the entry
  uint8_t precision;   // 1 float values, 2 double values
  uint8_t pad[2];      // unused
  int32_t count;       // number of points
  float boxMin[3];     // box of the points, lower corner
  float boxMax[3];     // box of the points, upper corner
  const void* points;  // count * 3 (2D entry: count * 2) values, not owned
};

// Framed arc (136 bytes): byte 0 flags (bit 0 set), byte 5 = 1; the frame
// (x axis towards the start of the angle range, z the normal, origin the
// centre); radius; start and end angle in radians about z from x.
struct DiArcRec {
  uint8_t flags;    // bit 0 set
  uint8_t head[7];  // byte 5 (head[4]) is 1, the others 0
  JsMat3 frame;     // x towards the start of the range, z the normal, origin the centre
  double radius;    // arc radius
  double start;     // start angle, radians about z from x
  double end;       // end angle, radians about z from x
};
static_assert(sizeof(DiArcRec) == 136, "the arc record is 136 bytes");
static_assert(offsetof(DiArcRec, frame) == 8 && offsetof(DiArcRec, radius) == 112, "arc record layout");

// Circle: flag 1, a form flag, the frame as a 3 by 4 matrix of doubles
// (columns x, y, z axes and the centre), radius.
struct DiCircleRec {
  uint8_t flag;    // 1
  uint8_t form;    // form flag of the circle
  uint8_t pad[6];  // unused
  double m[3][4];  // frame: columns x, y, z axes and the centre
  double radius;   // circle radius
};
static_assert(sizeof(DiCircleRec) == 112, "the circle record is 112 bytes");

// Plane square: flag, its frame and the side length.
struct DiPlaneRec {
  uint8_t flag;    // drawing flag
  uint8_t pad[7];  // unused
  JsMat3 frame;    // the square's frame, origin its centre
  double size;     // side length
};
static_assert(sizeof(DiPlaneRec) == 120, "the plane record is 120 bytes");

// Triangle-strip descriptor of a pre-triangulated face (80 bytes where
// pointers are four bytes; here the pointers are native and the fields keep
// their order): head word 65536, flag byte, lighting, material and colour
// bytes of the face's surface attribute, the texture flag, the strip list
// (a count, then the indices; a negative count marks a fan), the box as
// float minimum and maximum corners, and the vertex, normal and
// texture-coordinate floats. Nothing it points at is owned.
struct DiTripRec {
  int32_t head;           // 65536
  uint8_t flag;           // 1 (0 for a highlighted edge draw of some callers, 1 there too)
  uint8_t light[6];       // surface attribute bytes 34-39
  uint8_t matl[2];        // surface attribute bytes 32-33
  uint8_t colors[9];      // surface attribute bytes 40-48: front, back, third colour
  uint8_t one;            // 1
  uint8_t texFlag;        // 2 when texture coordinates are supplied, else 0
  int32_t nStrips;        // strips in the strip list
  int32_t nVtx;           // vertices
  const int32_t* strips;  // the strip list
  float box[6];           // x, y, z minimum, then x, y, z maximum
  const float* vtx;       // 3 floats per vertex
  const float* nrm;       // 3 floats per vertex normal
  const void* spare;      // null
  const float* tex;       // 2 floats per vertex, or null
  int32_t last;           // 0
};
static_assert(offsetof(DiTripRec, nStrips) == 24 && offsetof(DiTripRec, strips) == 32, "trip record head");

// Arrow (44 bytes): flags (bit 3 a screen arrow; 1 when picking), colour,
// style, byte 5 = 1, the size as a float at byte 8, tail at 16, tip at 28.
struct DiArrowRec {
  uint8_t flags;    // bit 3 a screen arrow; 1 when picking
  uint8_t rgb[3];   // arrow colour
  uint8_t style;    // arrow style
  uint8_t one;      // 1
  uint8_t pad[2];   // unused
  float size;       // head size
  uint8_t pad2[4];  // unused, keeps the tail at byte 16
  float tail[3];    // tail point
  float tip[3];     // tip point
  uint8_t pad3[4];  // unused
};
static_assert(sizeof(DiArrowRec) == 44, "the arrow record is 44 bytes");
static_assert(offsetof(DiArrowRec, tail) == 16 && offsetof(DiArrowRec, tip) == 28, "arrow record layout");

// Grid: spacing, the spanned area, its lower-left corner and first-line
// offset, the kind and its colour.
struct DiGridRec {
  double spacingX;  // distance between grid lines along x
  double spacingY;  // distance between grid lines along y
  double width;     // spanned area, along x
  double height;    // spanned area, along y
  double cornerX;   // lower-left corner of the area
  double cornerY;
  double offsetX;  // offset of the first line from the corner
  double offsetY;
  int32_t kind;    // grid kind
  uint8_t rgb[3];  // grid colour
  uint8_t pad;     // unused
};
static_assert(sizeof(DiGridRec) == 72, "the grid record is 72 bytes");

// Echo primitive: flags, colour, line style, width, the primitive kind
// (2 a polyline), the point count, the box (min x, y, z, max x, y, z), the
// float points (count * 3), a final word 0.
struct DiEchoPrim {
  uint8_t flags;        // drawing flags
  uint8_t rgb[3];       // colour
  uint8_t style;        // line style
  uint8_t width;        // line width
  uint16_t kind;        // primitive kind, 2 a polyline
  int32_t count;        // number of points
  float box[6];         // min x, y, z, max x, y, z
  const float* points;  // count * 3 floats, not owned
  int32_t last;         // final word, 0
};

// One view: its frame in world coordinates (x right, y up, z towards the
// eye, origin the view centre), the world height shown, the depth range,
// and the device rectangle in pixels (x0, y0, x1, y1; y up).
struct DiViewRec {
  JsMat3 frame;        // x right, y up, z towards the eye, origin the view centre
  double size;         // world height shown
  double depth;        // depth range
  int32_t devRect[4];  // device rectangle in pixels: x0, y0, x1, y1 (y up)
  float refPnt[3];     // view reference point
  int32_t refSet;      // 1 when the reference point is set
};

// View-parameter block of one view as handed to diSetVuParam (184 bytes):
// three small codes of the view, a further code at byte 8, the view matrix
// as three rows of four doubles at byte 16 and four scalars at byte 112; the
// other bytes are not carried and stay 0.
struct JsDview3 {
  uint8_t codes[3];  // the three small codes of the view
  uint8_t pad0[5];   // not carried, 0
  uint8_t code8;     // the further code at byte 8
  uint8_t pad1[7];   // not carried, 0
  double m[12];      // view matrix, three rows of four
  float scalars[4];  // the four scalars at byte 112
  uint8_t pad2[56];  // not carried, 0
};
static_assert(sizeof(JsDview3) == 184, "the view-parameter block is 184 bytes");
static_assert(offsetof(JsDview3, m) == 16 && offsetof(JsDview3, scalars) == 112, "view block layout");

// One entry of the display's light table (92 bytes, eight in a display
// record): the light in force as the display draws with it.
struct DiLight {
  uint8_t on;            // non-zero: the light is switched on
  uint8_t type;          // 1 ambient, 2 directional, 3 point, 4 spot, 5 eye light, 6 and 7 at the view
  uint8_t rgb[3];        // colour: red, green, blue
  uint8_t pad0[3];       // unused
  float factor;          // intensity factor
  float spotAngle;       // cone angle of a spot light
  float spotExponent;    // fall-off exponent of a spot light
  float atten[3];        // attenuation of point and spot lights
  float pos[3];          // position
  float dir[3];          // direction
  int32_t displayWord;   // the display's own word of the light
  int32_t objIdx;        // index of the light object the entry came from, -1 none
  uint8_t reserved[28];  // unused by the library
};
static_assert(sizeof(DiLight) == 92, "a display light entry is 92 bytes");
static_assert(offsetof(DiLight, rgb) == 2 && offsetof(DiLight, factor) == 8 && offsetof(DiLight, pos) == 32 &&
                  offsetof(DiLight, displayWord) == 56 && offsetof(DiLight, objIdx) == 60,
              "display light entry layout");
constexpr int kDiLightCount = 8;  // entries of the light table
