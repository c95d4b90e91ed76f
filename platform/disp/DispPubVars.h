#pragma once
// The display record of a document: settings the library reads and sets
// while drawing and picking, and the table of drawing entries.

// YeDispPubVars::get(doc) keeps one record per document (created on first
// use); get(0) gives the active document's, or the application's own record
// while no document is active.
#include <cstdint>

#include "disp/DispApi.h"
#include "disp/DispColorBuf.h"
#include "disp/DispMaterial.h"
#include "disp/DispTypes.h"

struct JsObjDoc;  // a document of the object manager

namespace YE::OSR {
class RTDepth;  // depth render target (off-screen rendering)
}

// Drawing entries. Each returns 0 when it drew; while a pick pass runs
// (YeDispPubVars::pickMode non-zero) it returns non-zero for a hit.
struct DiDrawFuncs {
  int (*marker)(const DiMarkerRec* rec);            // 3D point marker
  int (*marker2)(const DiMarker2Rec* rec);          // 2D point marker
  int (*line)(int id, const DiLineRec* rec);        // segment
  int (*polyline)(int id, const DiPlineRec* rec);   // 3D polyline
  int (*polyline2)(int id, const DiPlineRec* rec);  // 2D polyline
  int (*arc)(int id, const DiArcRec* rec);          // framed arc
  int (*circle)(int id, const DiCircleRec* rec);
  int (*plane)(int id, const DiPlaneRec* rec);     // plane square
  int (*arrow)(int vboId, const DiArrowRec* rec);  // arrow through an arrow buffer
  int (*grid)(const DiGridRec* rec);
  int (*text)(const float pos[3], int mode, const char* text);
  int (*wireAt)(const DiWireAttr* at);  // sets the line attributes in force
  int (*faceAt)(const DiFaceAttr* at);  // sets the face attributes in force
  int (*background)(int mode, int fill, int kind, const DiColor* c1, const DiColor* c2);
  int (*pick)(int id, const DiPlineRec* rec);          // polyline in a pick pass
  int (*primitive)(int mode, const DiEchoPrim* prim);  // echo primitive
  int (*icon)(const DiIconRec* rec);                   // named icon beside an anchor
  int (*markerPick)(const DiMarkerRec* rec);           // 3D point marker of a pick pass
  int (*pointList2)(int id, const DiPlineRec* rec);    // 2D point list (count and values)
  int (*image)(int id, const DiImageRec* rec);         // picture at a point (id: the pick name)
  // Triangle strips of a face (file number, object index, descriptor); in a
  // pick pass the number (from 1) of the vertex hit, 0 for none.
  int (*trip)(int file, int id, const DiTripRec* rec);
  int (*shEdge)(int id, const DiShEdgeRec* rec);    // shaded edges of a face
  int (*polygon)(int id, const DiPolygonRec* rec);  // polygon (kDiPolygonTriangles: a triangle list)
  int (*point)(const DiPointRec* rec);              // point (a colour pick's identifier in its colour)
  int (*lineAt)(const DiLineAttrRec* rec);          // sets the line attributes of the next lines
  int (*picture)(const DiPictureRec* rec);          // picture laid into the drawing plane
};

// A viewport of the layout.
struct DiViewport {
  DiViewRec view;
  uint8_t ownView;  // the viewport has its own view
  uint8_t overlay;  // overlay drawing
  uint8_t pad[2];
  int32_t state;
};

// State of the dynamic section: up to three planes n . p + d = 0; a point is
// clipped when it lies on the positive side of a plane that is on.
struct DiSectionState {
  int32_t enabled;
  int32_t edgeMode;  // section edge mode (1 or 3 draws edges)
  int32_t planeOn[3];
  double plane[3][4];  // nx, ny, nz, d
  int32_t showPlanes;  // section-plane display flag
  int32_t capIndex;
  int32_t mode;     // section mode: 3 the section tool's echo, 4 one cap per plane
  int32_t toolIdx;  // object index of the section tool, -1 none
  int32_t baseIdx;  // index of the section base, -1 none
  double box[6];    // the box the caps fill (xmin, xmax, ymin, ymax, zmin, zmax)
};

// The dynamic section of the active document's display record.
class TARVO_DISP_API DynSection {
 public:
  static int isEnabled();
  static void setEnabled(int on);
  // 1 when the section cuts the point away (a null point: 0, logged).
  static int isClipped(const double p[3]);
  static int isClipped(const float p[3]);
  // 1 when plane i (0..2) is on; 0, logged, for another i.
  static int plane2IsOn(int i);
  // Sets plane i (0..2) to n . p + d = 0 and switches it on or off.
  static int setPlane(int i, const double n[3], double d, int on);
  // Draws the section planes (recorded).
  static int drawClipPlanes();
  // The box (xmin, xmax, ymin, ymax, zmin, zmax) the section's caps fill;
  // 1, logged, for a null box.
  static int boundingBox(double box[6]);
};
// The same question as a free function.
TARVO_DISP_API int DynSection_isClipped(const double p[3]);

// The draw kind of the export pass: objects hand their texts and streams to
// the export entries of the display record instead of drawing.
constexpr int kDiDrawKindExport = 11;

// A text handed to the export pass's text entry before it is drawn.
struct DiExportText {
  const void* attr;    // the text's attribute record, as its class keeps it
  int32_t attrSize;    // its size in bytes
  const char* text;    // the text
  DiColor color;       // its colour, resolved through the layer and the palette
  uint8_t strokeFont;  // 1 when the text is drawn in the library's own stroke font
};

// The model limits' xmin while no limits were set: the float nearest 1e12.
constexpr float kDiModelLimNone = 1e12f;

struct TARVO_DISP_API YeDispPubVars {
  // Viewports.
  int32_t curVport;  // current viewport index
  int32_t activeVport;
  int32_t sectionVport;  // the section viewport, -1 none
  int32_t sectionVportActive;
  int32_t nVports;  // viewports of the layout (1..12)
  int32_t drawOrder[12];
  DiViewport vports[12];
  DiViewRec* curView;  // view of the current viewport
  JsMat3 curMat;       // current matrix (top of the matrix stack)
  int32_t winW;        // window size in pixels
  int32_t winH;
  // The pass being drawn.
  int32_t drawKind;    // 5 forces wireframe; 8 the pick pass where objects answer 99999
  int32_t outputMode;  // 0 screen; 5 no vertex buffers
  int32_t drawOp;      // 1 draw, 2 erase
  int32_t renderStyle;
  int32_t passStage;
  int32_t drawPhase;  // 1 faces, 2 edges, 3 colour pick
  int32_t drawContext;
  int32_t analysisKind;
  int32_t entityDrawMode;
  int32_t redraw;  // redraw request word
  // Switches.
  uint8_t echoOnly;
  uint8_t skipFilter;
  uint8_t filter2;     // the second display filter is on
  int32_t filtEcho;    // filtered echo: with a filter on and draw context 17 objects answer 117
  int32_t msgPhase;    // the render pass's phase that picks the display message: 1 faces, 2 edges, 3 colour pick, 0
                       // outside a pass
  uint8_t colorPick;   // colour-pick pass switch
  uint8_t compRender;  // component render
  uint8_t transparency;
  uint8_t sketch;
  uint8_t edgeSwitch;
  int8_t faceSwitch;    // -1: never the hidden passes; 0: on sheets only
  uint8_t hilite;       // highlight switch (the highlight-drawing byte)
  uint8_t sectionView;  // a section view is drawn
  uint8_t hatchPass;    // hatch pass of a drawing sheet
  uint8_t textPass;     // text pass of a drawing sheet
  uint8_t sectionCap;
  uint8_t composeFlag;
  uint8_t viewDepthFlag;
  uint8_t shadersStale;
  uint8_t darkBackground;
  uint8_t sheetRedraw;
  uint8_t noShadow;  // the setting that a drawing's paper casts no shadow
  // Picking.
  int32_t pickMode;      // 0 not picking; 1, 2 window picks; 8 object pass
  int32_t pickCount[2];  // the two pick counters
  int32_t curObject;     // object index being drawn (pick hits by object)
  float pickCenter[3];
  float pickRect[4];    // x0, x1, y0, y1 in device pixels
  float aperture;       // pick aperture in pixels
  int32_t pickSegment;  // the segment of the last polyline hit, from 1 (1 joins the first two points)
  int32_t pickPrevVtx;  // the vertex (from 1) before the one the last strip hit answered
  int32_t limitFrameMode;
  int32_t paperFrame;  // 1 while a drawing's paper box is outlined
  DiSectionState dynSection;
  // Real-time echo.
  int32_t rteState;
  int32_t rteLayers;
  int32_t rteBoolean;
  int32_t echoOpacity;  // percent
  DiColor echoColor;
  uint8_t pad0;
  // Shader parameter defaults.
  float shdrAmbient;
  float shdrDiffuse;
  float shdrSpecular;
  float shdrShininess;
  YsDi::_DfaceAt shdrFaceAt;  // the face being drawn, as the material shaders read it
  DiShdrDefaults shdrDef;     // the material shaders' parameter defaults
  uint8_t noEmbedImages;      // shader images are never taken from the document's embedded files
  int32_t nLights;
  DiLight lights[kDiLightCount];  // the light table: the lights in force
  int32_t liteCur;                // the current entry of the light table
  int32_t litesChanged;           // lights-changed word: set when the library rewrote a light
  // Installs entry n of the light table (the host's light callback; null:
  // nothing to install). Status.
  int (*liteCb)(int n, DiLight* entry);
  int32_t labelCount;
  JsDview3 viewParams[12];
  int32_t activeViewParam;
  DiDrawFuncs fn;        // drawing entries, filled with the recording ones
  uint8_t freezeColor;   // frozen parts are drawn in their own colour
  uint8_t hide2DCurves;  // 2D lines, arcs and circles of the sketch plane are not drawn
  uint8_t hideCurves;    // NURBS curves are not drawn
  double crvQuality;     // curve-quality factor: the curve tolerance is multiplied by it while a curve draws (1)
  int32_t hiObject;      // the object whose drawing is the highlight echo, 0 none
  int32_t hiPathCount;   // the displayed path of a picked component: its word count, 0 none
  int32_t hiPath[200];   // its words (kind -1, then the components above the object)
  uint8_t targShaded;    // the active target is shown shaded
  uint8_t pmiHide;       // manufacturing information: the entities are not drawn (0 at start)
  uint8_t hatchInBuf;    // hatches go into the buffer set being filled (0 at start)
  uint8_t pmiPlanOnly;   // manufacturing information: outside rendering drawn only on a drawing plan while clear
  // The model limits box (xmin, xmax, ymin, ymax, zmin, zmax); xmin at
  // kDiModelLimNone while no limits were set.
  float modelLim[6];
  // The draw direction of the undercut analysis and the two
  // projection-model-view matrices its shader reads (along it, against it).
  double drawDir[3];
  float undercutMat[2][16];
  // The render pass pipeline's switches.
  uint8_t analysisOnly;      // only the analysis pass draws
  uint8_t singlePass;        // one pass: no transparent faces, hidden or see-through passes
  uint8_t seeThru;           // see-through drawing (with JgVisualEnv.seeThrough)
  uint8_t seeThru2;          // the frame's second see-through flag (with seeThrough2)
  uint8_t silhouette;        // the frame's silhouette flag
  uint8_t transSeen;         // a transparent face was drawn in this frame
  uint8_t transPrevFrame;    // transSeen of the previous frame
  uint8_t facetTrans;        // facets are drawn transparent
  uint8_t facetFrontForced;  // the transparent front facet pass always draws
  uint8_t sketchShade;       // a sketch's shaded state
  uint8_t analysisShader;    // the analysis pass draws with shader 10
  uint8_t rteEnabled;        // real-time echo on
  uint8_t rteBaseViewDepth;  // the echo's base view-depth flag
  uint8_t outOfScopeReset;   // the out-of-scope state is reset by the next redraw
  uint8_t overlayOff[2];     // the two overlay-suppress flags
  int32_t rteDepthMap;       // texture of the echo's depth map
  int32_t rteUid[3];         // the uid of the echo's base object last drawn
  double rteMat[16];         // the projection-model-view matrix of that drawing
  int32_t rteFrame[26];      // the echo section frame handed to diOSRViewDepth
  float triadScale;          // scale of the coordinate triad (1 normal)
  // The two factors by which a drawing table whose stored sizes are in
  // display units divides its column widths and row heights (1 at start).
  float tblScaleX;   // horizontal: column widths
  float tblScaleY;   // vertical: row heights
  int32_t partDisp;  // the part-display word: parts drawn whole (not from their buffers)
  uint8_t echoSkip;  // the shaded echo skips the model's faces (cleared with the skip list)
  // Face-attribute overrides.
  int32_t attrNest;      // the attribute nesting count: override levels open
  int32_t attrLock;      // with attrNest set, overrides count levels and push nothing
  uint8_t inactiveFace;  // inactive entities take the inactive face attribute whole
  uint8_t fastEcho;      // the fast echo takes each face attribute set
  uint8_t curTrans;      // transparency of the override in force
  DiColor curColor;      // colour of the override in force
  // Highlighted wires.
  uint8_t thickHilite;  // thick-highlight mode (1: highlighted wires start from width 1)
  uint8_t keepWidth;    // with it, highlighted wires keep their width
  // The triad's corner.
  uint8_t cornerOffset;      // the corner lies at a fraction of the viewport, not 56 pixels in
  int32_t cornerFactor[2];   // x and y factors of that fraction
  int32_t cornerDivisor[2];  // and their divisors
  double cornerDepth;        // depth factor of the corner point
  // Shaders, the pick-all switch and the override word of mesh blocks and
  // block references.
  int32_t shaderState;   // 1 objects draw through shaders, 3 the shader pass (message 116); 0 none
  uint8_t geomShaders;   // geometry shaders are enabled: a mesh block without pin draws its mesh buffer
  uint8_t pickAll;       // a primitive the pick entries miss still counts as hit
  int32_t overrideWord;  // positive while the display's attribute override holds
  // The callback CdDispPubCallback hands its arguments on to (null: none).
  int (*pubCallback)(int code, void* data);
  // What a drawing view's drawing reads of the display (0 at start).
  uint8_t hiddenLineSw;  // the hidden-line switch: shaded drawing views are drawn in wire
  uint8_t regenFlag;     // the regeneration flag: with task code 0 wire views are not drawn
  uint8_t noDetailBnd;   // detail boundaries are suppressed: no view dimensions either
  uint8_t assocEntSw;    // raised while a view's associated entities are drawn
  int32_t taskCode;      // the display's task code
  int32_t pickEcho;      // pick-echo mode: 3 highlights a view's boundary lines
  // The highlight mode of texts and dimension members (0 at start): 2 a
  // highlighted text is drawn at the second highlight level, 3 texts and
  // datums are drawn highlighted, texts also while the limits frame is drawn.
  uint8_t hiliteMode;
  // What the symbols of a drawing sheet read (0 at start, the scale 1).
  uint8_t sheetPass;   // the pass of a sheet's pictures: 2 the outline pass, 3 the image pass
  uint8_t noEvalSyms;  // evaluated symbols (all but block and image symbols) are not drawn
  uint8_t imageFlag;   // set to 1 before a picture is handed to the picture entry
  double viewScale;    // the scale of the view being drawn
  // The export pass (kDiDrawKindExport) entries (null: none). The text
  // entry: 0 ends that text's pass, else the text is drawn as well.
  int (*exportText)(const DiExportText* text);
  // The stream entry: a display stream (count floats) and its highlight
  // attribute. Status.
  int (*exportStream)(const DiWireAttr* hilite, int count, const float* data);
  // The window mapping of the drawing views' box tests: a sheet point is
  // mapped by curMat (rows 0 and 1 give x and y, row 2 the depth w), then
  // window x = x * winScale[0] + winOffset[0], window y = winOffset[1] - y * winScale[1].
  float winScale[2];    // x and y scale (1 at start)
  float winOffset[2];   // window x and y offsets (0 at start)
  uint8_t perspective;  // perspective display: mapped x and y times eyeDist / (eyeDist - w)
  float eyeDist;        // the eye distance of a perspective display
  int32_t vuLimFilter;  // the view-limit filter mode of the views' display: which test results pass (0 at start)
  // What arrows and the screen offsets of annotations read.
  float arrowScale;       // arrows are drawn at their size times this (1 at start)
  float screenScale;      // pixels a unit of a screen offset moves (1 at start)
  int32_t axisFactor[2];  // device x and y direction of a positive screen offset (1, 1 at start)

  // The record of a document (created on first use); get(0) the active one's.
  static YeDispPubVars* get(const JsObjDoc* doc);
  // Makes a document's record the one get(0) answers (0: the application's).
  static void setActive(const JsObjDoc* doc);
  static const JsObjDoc* active();
  // Drops a document's record (when the document closes).
  static void release(const JsObjDoc* doc);
  // Puts every field back to its start value.
  void reset();
};

struct TARVO_DISP_API YeDispPriVars {
  int32_t curTexture;  // identifier of the texture bound last
  int32_t pad;
  YE::OSR::RTDepth* rtDepth[2];  // depth render targets, null until first use

  static YeDispPriVars* get(const JsObjDoc* doc = nullptr);
};
