#pragma once
// What the edge query and table exchange files share: the coedge list of an
// edge record, the face of a coedge and a face's record. Internal to the
// folder.
#include <vector>

#include "part/CdEdge.h"
#include "part/CdFace.h"

namespace Halvern::Tarvo::Db::EdgeQ {

// The numbered entries of an index list in order; 1 when it cannot be read.
int ListEntries(int list, std::vector<int>* out);
// The entries of the edge's coedge list in order (those below 1 too); 1
// when there is no list or it cannot be read.
int PedgeEntries(const JsCdEdge& r, std::vector<int>* out);
// The entries above 0; 1 as PedgeEntries.
int LiveCoedges(const JsCdEdge& r, std::vector<int>* out);
// The face of the coedge's loop; -1 when the coedge or its loop cannot be
// read (reported as a class error when report is set).
int PedgeFace(int pedge, bool report);
// A copy of the face's record (quiet check); false for no face.
bool FaceRec(int face, JsCdFace* out);

// Message 47: the edge's label from its two faces, ordered (a face with a
// single loop first when the other has more; from label method 6, two single-loop faces by their
// labels' lexical order), unless the edge has a label or object-manager
// flag 4. 1 when it cannot be made.
int LabelFromFaces(JsObjHandle* h);

}  // namespace Halvern::Tarvo::Db::EdgeQ
