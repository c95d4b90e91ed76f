#pragma once
// The numbered messages of the object manager: one name per method number a
// class registers a handler for (OmMethodSet) or a sender puts into a
// message (JsObjMsgInit). The argument words of each are beside JsObjMsg.

// ---- sent by the manager itself ------------------------------------------
constexpr int kOmMethodSize = 0;       // stored record size at the object's revision
constexpr int kOmMethodDump = 1;       // dump the record (arg1 the FILE*)
constexpr int kOmMethodRemap = 2;      // remap stored indices, ids and names after a copy or merge
constexpr int kOmMethodNetMsg = 5;     // pass the message on to the object's dependents
constexpr int kOmMethodTrav = 11;      // apply a function to each object reached (the manager answers it)
constexpr int kOmMethodIdxCheck = 14;  // check and repair stored indices
constexpr int kOmMethodUid = 15;       // read, give or clear the unique id
constexpr int kOmMethodDelete = 22;    // delete the records the object owns, then the object

// ---- display and picking ---------------------------------------------------
constexpr int kOmMethodDisp = 6;         // the plain display pass
constexpr int kOmMethodDispFaces = 114;  // display pass 1 (faces of a boundary representation)
constexpr int kOmMethodDispPass3 = 115;  // display pass 3
constexpr int kOmMethodDispMode = 116;   // display pass of display modes 7, 9, 11 and 17
constexpr int kOmMethodDispEdges = 117;  // display pass 2 (edges of a boundary representation)
constexpr int kOmMethodVboAdd = 118;     // add the object to a vertex-buffer set
constexpr int kOmMethodIconPrep = 113;   // place the object's icons before a drawing, without drawing
constexpr int kOmMethodPick = 25;        // pick (99999: the traversal decides)
constexpr int kOmMethodSnap = 28;        // the object's point nearest to the pick
constexpr int kOmMethodSnapEnd = 90;     // the object's end point nearest to the pick
constexpr int kOmMethodSnapEnd2 = 92;    // the same in a second snap mode
constexpr int kOmMethodSnapMid = 102;    // the key point nearest to the pick, the middle among them
constexpr int kOmMethodFindName = 40;    // pick-name check of a find by name
constexpr int kOmMethodFiltFwd = 74;     // pass on to an object that passes a filter
constexpr int kOmMethodFiltTrav = 65;    // traversal of the objects the message's filter passes
constexpr int kOmMethodShellTrav = 70;   // shell traversal: layer and mode bytes for the faces
constexpr int kOmMethodBodyFwd = 79;     // a body request the shells of a brep answer
constexpr int kOmMethodDrawWire = 93;    // draw a face-level object as wire
constexpr int kOmMethodPpathTestB = 83;  // pick-path filter test
constexpr int kOmMethodClearDisp = 96;   // clear the object's display data
constexpr int kOmMethodZeroDisp = 101;   // invalidate the object's display data
constexpr int kOmMethodDelTemp = 59;     // delete the target's temporary objects
constexpr int kOmMethodAln = 106;        // align the target's display

// ---- names, links and ownership ------------------------------------------
constexpr int kOmMethodOwnerMsg = 8;       // pass the message on to the object's owner
constexpr int kOmMethodClassName = 9;      // the class's display name
constexpr int kOmMethodLink = 13;          // the linked object
constexpr int kOmMethodUpdName = 16;       // update the stored name
constexpr int kOmMethodUpdPath = 24;       // push the path matrix
constexpr int kOmMethodAddTo = 31;         // attach a member to an owner
constexpr int kOmMethodName = 32;          // the object's name (automatic, read or set)
constexpr int kOmMethodParent = 33;        // the parent's handle
constexpr int kOmMethodActive = 34;        // set the target active (0) or not active (1)
constexpr int kOmMethodSetParent = 36;     // set the parent
constexpr int kOmMethodLblMake = 47;       // make the object's topological label from its neighbours
constexpr int kOmMethodLblMatch = 48;      // label search: compare and log (arg1 the search)
constexpr int kOmMethodCvtLbl = 49;        // persistent data and label conversion: arg1 the mode word
                                           // (0 paths to labels, else labels to paths), arg2 the list or 0
constexpr int kOmMethodDep = 53;           // the dependency word
constexpr int kOmMethodPent = 57;          // the profile entity
constexpr int kOmMethodFeature = 63;       // the owning feature
constexpr int kOmMethodSetFeature = 68;    // set the owning feature
constexpr int kOmMethodGrpName = 71;       // search a group for a named member
constexpr int kOmMethodReleaseGrp = 104;   // hand the members of an owned group to the target (arg2 the index list)
constexpr int kOmMethodVisit = 86;         // component tree walk
constexpr int kOmMethodBlank = 65;         // blank command (blank, show, toggle)
constexpr int kOmMethodCompFilt = 78;      // a component's filtered pass to its referenced part
constexpr int kOmMethodCompMsgShown = 87;  // a component's message pass unless it is blanked
constexpr int kOmMethodDetachMat = 89;     // hand out the placement matrix index and detach it
constexpr int kOmMethodUnlink = 95;        // unlink the object
constexpr int kOmMethodUnblank = 80;       // show a blanked object, counted in the message
constexpr int kOmMethodOption = 121;       // a class's option byte: stored (arg1) or read (arg2)

// ---- data and geometry -----------------------------------------------------
constexpr int kOmMethodTtAdd = 20;        // write the object into a topology table
constexpr int kOmMethodGeom = 21;         // borrow the NURBS geometry
constexpr int kOmMethodGetMat = 23;       // the placement matrix
constexpr int kOmMethodVar = 27;          // read (negative number) or write a numbered variable
constexpr int kOmMethodRelease = 29;      // release geometry borrowed by kOmMethodGeom
constexpr int kOmMethodCritPnt = 30;      // a critical point
constexpr int kOmMethodGenAt = 35;        // generic attributes: colour, style, layer
constexpr int kOmMethodBrep = 37;         // the boundary representation
constexpr int kOmMethodData = 38;         // the object's data
constexpr int kOmMethodNum = 41;          // a numeric value (a curve's length)
constexpr int kOmMethodSetMatIdx = 42;    // set the material index
constexpr int kOmMethodTtRef = 44;        // the topology-table reference
constexpr int kOmMethodGeomIdx = 50;      // the geometry index
constexpr int kOmMethodDim = 54;          // 2 for a 2D object, 3 for a 3D one
constexpr int kOmMethodToFrac = 60;       // a point as a fraction along the object
constexpr int kOmMethodLimits = 62;       // the box: asked (first word null) or applied
constexpr int kOmMethodWire = 64;         // the wire attributes
constexpr int kOmMethodHasHistDims = 66;  // whether the part holds history dimensions
constexpr int kOmMethodPartMatrix = 72;   // the part's matrix of a kind: identity, display, target
constexpr int kOmMethodHasGeom = 67;      // whether the object has geometry
constexpr int kOmMethodSetMat = 69;       // set the placement matrix
constexpr int kOmMethodBox = 73;          // merge the object's extent into a box
constexpr int kOmMethodIsLine = 75;       // line test
constexpr int kOmMethodIsPlane = 76;      // plane test
constexpr int kOmMethodXform = 77;        // transform by a matrix
constexpr int kOmMethodIsCircle = 84;     // circle test
constexpr int kOmMethodIsArc = 85;        // arc test
constexpr int kOmMethodIsCnLn = 100;      // construction-line test
constexpr int kOmMethodGeomLim = 109;     // the geometry's limits
constexpr int kOmMethodCop = 110;         // the copy data
constexpr int kOmMethodGetMatIdx = 119;   // the material index
constexpr int kOmMethodShlLim = 120;      // the shell limits
constexpr int kOmMethodArcFrame = 43;     // the arc or circle form: placement, radius, angles
constexpr int kOmMethodEnsureBox = 126;   // rebuild a box that is all zeros

// ---- state -------------------------------------------------------------------
constexpr int kOmMethodRegen = 39;        // regenerate
constexpr int kOmMethodIsMod = 51;        // modified
constexpr int kOmMethodLastMod = 52;      // the last modification mark
constexpr int kOmMethodLastRegen = 55;    // the last regeneration mark
constexpr int kOmMethodSuppress = 56;     // suppress
constexpr int kOmMethodStartMod = 58;     // the start of a modification
constexpr int kOmMethodLockEdit = 88;     // the edit lock
constexpr int kOmMethodSetMode = 91;      // set the mode, with an undo step
constexpr int kOmMethodFrozen = 121;      // frozen
constexpr int kOmMethodSuppState = 124;   // the configuration suppression state
constexpr int kOmMethodCfgRequest = 125;  // an attribute item of a configuration
