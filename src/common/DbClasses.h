#pragma once
// The class numbers of the library's objects: one name per class id a
// module registers handlers for, creates or tests an object against. The
// object manager's own classes (strings, lists, arrays) are in om/OmArray.h.

// ---- documents and targets -------------------------------------------------
constexpr int kCdClsTargView = 13;           // the target view (index 3 of the target's bin)
constexpr int kCdClsImage = kCdClsTargView;  // an image embedded in a text is of the same class
constexpr int kCdClsInData = 24;             // input data
constexpr int kCdClsTargData = 97;           // the target data
constexpr int kCdClsTag = 101;               // a tag
constexpr int kCdClsSketch = 70;             // a 2D sketch (a target)
constexpr int kCdClsPart = 89;               // a part (a target)
constexpr int kCdClsSheet = 90;              // a drawing sheet (a target)
constexpr int kCdClsAnim = 163;              // an animation (a target)
constexpr int kCdClsSketch3 = 192;           // a 3D sketch (a target)
constexpr int kCdClsPlan = 200;              // a plan (a target)
constexpr int kCdClsPlan2 = 203;             // a plan of the second kind (a target)
constexpr int kCdClsDrawing = 91;            // a drawing (a target)
constexpr int kCdClsBlock = 86;              // a block (a target)
constexpr int kCdClsComp = 88;               // a component of an assembly
constexpr int kCdClsCompCfg = 303;           // the data of a component in one configuration
constexpr int kCdClsCompCfgV1 = 13;          // older per-configuration component data: a count, then triples
constexpr int kCdClsView = 87;               // a view of a drawing sheet
constexpr int kCdClsAssyOwnAt = 196;         // the overrides an assembly keeps for a component instance
constexpr int kCdClsCfg = 174;               // a configuration of a part
constexpr int kCdClsCfgEntry = 175;          // an entry (one override) of a configuration
constexpr int kCdClsCfgKey = 304;            // a configuration key (a configurable parameter of a part)
constexpr int kCdClsAlign = 114;             // an alignment of an assembly
constexpr int kCdClsCompExp = 188;           // a component's explosion in one explosion view
constexpr int kCdClsExpView = 187;           // an explosion view of an assembly

// ---- boundary representation ---------------------------------------------
constexpr int kCdClsBrep = 40;             // a brep container: the groups of one body's topology objects
constexpr int kCdClsShape = 41;            // a shape, made when a table becomes objects
constexpr int kCdClsShell = 42;            // a shell
constexpr int kCdClsFace = 43;             // a face
constexpr int kCdClsLoop = 44;             // a loop
constexpr int kCdClsCoedge = 45;           // a coedge (a loop's use of an edge)
constexpr int kCdClsEdge = 46;             // an edge
constexpr int kCdClsVertex = 47;           // a vertex
constexpr int kCdClsNurbSurf = 49;         // a NURBS surface
constexpr int kCdClsNurbCurve = 54;        // a NURBS curve
constexpr int kCdClsSurface = 49;          // a surface object (a face's geometry)
constexpr int kCdClsIdxList = 4;           // an index list (an edge's coedges)
constexpr int kCdClsNullDisp = 14;         // a null placeholder object
constexpr int kCdClsGroup = 15;            // a group object (the head of a nested group)
constexpr int kCdClsFacetSet = 66;         // a face's facet set
constexpr int kCdClsFacetObj = 157;        // a facet object
constexpr int kCdClsDire = 104;            // a direction sub-object: an origin and a vector shown as an arrow
constexpr int kCdClsLod = 158;             // a level of detail: a tolerance and a group of hierarchical strip trees
constexpr int kCdClsFacet158 = kCdClsLod;  // the same class, as a face's facet data names it
constexpr int kCdClsTriStrip = 155;        // triangle-strip shading data
constexpr int kCdClsTriStrip160 = 160;     // triangle-strip shading data, second kind
constexpr int kCdClsTriStrip161 = 161;     // triangle-strip shading data, third kind
constexpr int kCdClsTriVtx = 154;          // per-vertex data of a face's strips
constexpr int kCdClsShadeData = 151;       // shading display data (an edge's shaded sides)

// ---- curves ------------------------------------------------------------------
constexpr int kCdClsLine3 = 56;       // a 3D line
constexpr int kCdClsLine3F = 57;      // a 3D line in single precision
constexpr int kCdClsLine2 = 58;       // a 2D line of a sketch or sheet
constexpr int kCdClsPline = 59;       // a polyline
constexpr int kCdClsCircle3 = 60;     // a 3D circle
constexpr int kCdClsCircle2 = 61;     // a 2D circle
constexpr int kCdClsArc3 = 62;        // a 3D arc
constexpr int kCdClsArc2 = 63;        // a 2D arc
constexpr int kCdClsIcurv = 119;      // an interpolated curve
constexpr int kCdClsClip3 = 128;      // a 3D clip: a named feature group and a second group
constexpr int kCdClsClip2 = 136;      // a 2D clip: a named group with a base point
constexpr int kCdClsTextOnCrv = 185;  // a text along a curve of a sketch
constexpr int kCdClsBlkRef = 198;     // a block reference
constexpr int kCdClsCns2 = 98;        // a 2D constraint of a sketch
constexpr int kCdClsCns3 = 193;       // a 3D constraint of a 3D sketch
constexpr int kCdClsTrace = 133;      // a trace of a sketch: a chain of pieces of its curves
constexpr int kCdClsTrcvtx = 134;     // a trace vertex (a crossing of two sketch curves)
constexpr int kCdClsTrcedg = 135;     // a trace edge (a piece of one sketch curve)
constexpr int kCdClsOffsetGeom = 69;  // a trace's offset geometry (registered outside the library)
constexpr int kCdClsOnePntCrv = 117;  // a parameter-space curve counted as one control point
constexpr int kCdClsTexture = 180;    // a texture named on faces (the texture location is class 117)
constexpr int kCdClsChain = 68;       // a chain of curves
constexpr int kCdClsSmrtpnt = 141;    // a smart point: a drawing point tied to model geometry
constexpr int kCdClsSmrtcns = 142;    // a smart constraint of a smart point
constexpr int kCdClsCont = 112;       // a Cont object
constexpr int kCdClsPntStream3 = 75;  // a 3D point-list stream (an edge's display polyline)
constexpr int kCdClsPntStream2 = 74;  // a 2D picture: a stream of drawing commands
constexpr int kCdClsEref = 99;        // an edge reference
constexpr int kCdClsTriVtx2 = 159;    // the per-vertex record of a triangulation

// ---- model objects ---------------------------------------------------------
constexpr int kCdClsFeature = 48;     // a feature
constexpr int kCdClsTmat = 52;        // a transformation matrix
constexpr int kCdClsMatrix = 94;      // a position matrix object
constexpr int kCdClsPoint3 = 64;      // a 3D point of the model
constexpr int kCdClsPoint2 = 65;      // a 2D point of a sketch or sheet
constexpr int kCdClsLayer = 67;       // a layer
constexpr int kCdClsVector = 71;      // a displayed vector
constexpr int kCdClsPent = 72;        // a part entity
constexpr int kCdClsText = 76;        // a text of the model
constexpr int kCdClsDim = 77;         // a dimension
constexpr int kCdClsDim84 = 84;       // a dimension drawn only as its parent and display mode allow
constexpr int kCdClsHatch = 111;      // a hatch pattern
constexpr int kCdClsSymbol = 123;     // a drafting symbol
constexpr int kCdClsAnnoView = 125;   // an annotation view of a part (a standard or further view)
constexpr int kCdClsPMIMgr = 189;     // the manufacturing-information manager of a part
constexpr int kCdClsPMIEnt = 190;     // a manufacturing-information entity (a dimension or symbol it wraps)
constexpr int kCdClsPnt3 = 78;        // a point entity of inputs and labels
constexpr int kCdClsNumber = 81;      // a number
constexpr int kCdClsDatum = 95;       // a datum
constexpr int kCdClsSat = 103;        // an attribute hung on an owner
constexpr int kCdClsSfat = 108;       // a named surface attribute
constexpr int kCdClsDmat = 109;       // a named dimension attribute
constexpr int kCdClsKeyItem = 10;     // a configuration key item (a chain of them per object)
constexpr int kCdClsWindow = 115;     // a window
constexpr int kCdClsMtatInh = 116;    // an inherited material attribute
constexpr int kCdClsEquation = 120;   // an equation
constexpr int kCdClsEqns = 121;       // the equations of a part
constexpr int kCdClsHole = 147;       // a hole
constexpr int kCdClsHoleCls53 = 53;   // an object the part's hole test counts as a hole
constexpr int kCdClsPat = 149;        // a named point attribute
constexpr int kCdClsNameAt = 127;     // a name attribute, inherited by the object it names
constexpr int kCdClsIdSub = 73;       // an id sub-object, inherited by its object
constexpr int kCdClsExplRef = 191;    // an entry of a part's explicit brep (the object and its source)
constexpr int kCdClsThread = 156;     // a thread
constexpr int kCdClsBlock2d = 197;    // a 2D block
constexpr int kCdClsPartAt = 301;     // the attribute object of a part
constexpr int kCdClsCalcAttr = 199;   // the calculated physical properties of a part or shell
constexpr int kCdClsCgat = 124;       // a part's graphics attribute block (named part + "@CGAT")
constexpr int kCdClsBOMRef = 195;     // a bill-of-materials reference of a drawing table
constexpr int kCdClsPartExtra = 454;  // the extra object of a part (its display data groups)
constexpr int kCdClsMeasure = 451;    // a measure kept by a part extra
constexpr int kCdClsMarkup = 452;     // a markup (held by a markup comment)
constexpr int kCdClsMarkupCmt = 453;  // a markup comment kept by a part extra
constexpr int kCdClsDispShape = 456;  // a display shape (a shape kept for display only)
constexpr int kCdClsDispFace = 457;   // a display face (a pre-triangulated face of a display shape)
constexpr int kCdClsDispEdge = 458;   // a display edge (an edge polyline of a display shape)
constexpr int kCdClsDispDim = 459;    // a display dimension
constexpr int kCdClsDispTex = 460;    // a display texture
constexpr int kCdClsAtItem = 302;     // an attribute item (one property of a part)
constexpr int kCdClsAnimParam = 164;  // an animation parameter (one animated variable of one object)
constexpr int kCdClsAnimValue = 165;  // an animation value (a parameter's variable at one key)
constexpr int kCdClsAnimKey = 166;    // an animation key (one moment of an animation)
constexpr int kCdClsHistObj85 = 85;   // a history object an explicit move takes out of the history
constexpr int kCdClsEntAt = 178;      // an entity attribute (kept in the history feature group)

// ---- picking -----------------------------------------------------------------
constexpr int kCdClsPpath = 82;         // a pick path
constexpr int kCdClsPickList = 102;     // a pick list
constexpr int kCdClsPpathFilter = 131;  // a pick-path filter
// ---- drawing tables ----------------------------------------------------------
constexpr int kCdClsDrawTable = 144;  // a drawing table
constexpr int kCdClsBrkData = 176;    // one piece of a broken drawing table
