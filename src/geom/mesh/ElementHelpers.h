#pragma once
// Small helpers on mesh element records: centroid and mean value by element
// type, stepping around an element, slots, deletion with orphaned nodes,
// marks, joining triangles into quadrilaterals, and list order.

struct elementrec;
struct noderec;
struct NodeList;
struct ElementList;
struct NodeStringList;

namespace uvo {

// Sets the element's centroid and mean value by its type. For a nine-node
// quadrilateral with `recomputeCentre` clear the centre node gives both;
// otherwise the centre node is moved to the eight-node centroid.
void elComputeCentroid(elementrec* element, NodeList* nodes, bool recomputeCentre);
// The element value from one value per node slot by the same rules; -999
// for no element, 0 for an unknown type.
float elValueFromNodeValues(const elementrec* element, const float* values);
// Recomputes the mean value only.
void elComputeMeanValue(elementrec* element, NodeList* nodes);

int elPreviousNode(const elementrec* element, int k);
int meshNextEdgeIndex(const elementrec* element, int k);
int elNextCorner(const elementrec* element, int k);
int elPreviousCorner(const elementrec* element, int k);
// The slot 0 to 7 holding `node`, 8 when none does.
int elNodeSlot(const elementrec* element, const noderec* node);
bool elIsTriangle(const elementrec* element);

// Deletes the element and those of its nodes that are marked (non-zero mark
// word) and used by no other element.
void elDeleteElement(NodeList* nodes, ElementList* elements, elementrec* element);
void elSetMarks(ElementList* elements, unsigned char value);

// Joins two neighbouring triangles into one quadrilateral at the head of the
// list; true on success.
bool elMergeTwoTriangles(elementrec* first, elementrec* second, ElementList* elements,
                         NodeList* nodes);
// Joins marked triangles pairwise in ten passes of falling angle threshold
// down to `minAngle` degrees; returns the number of joins. No pair is joined
// across an edge along one of `nodestrings`.
int elMergeTrianglesToQuads(ElementList* elements, NodeList* nodes, double minAngle,
                            const NodeStringList* nodestrings = nullptr);

// Reverses a doubly linked element list in place; `head` becomes the old
// last element.
void elReverseList(elementrec*& head);
// Relinks the list in ascending id order (ids 1 .. count); false when memory
// runs out.
bool elSortListById(ElementList* elements);

}  // namespace uvo
