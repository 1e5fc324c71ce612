#pragma once
// The OpenGL display list that the graphics core has open for recording.

#include <memory>

namespace uvo {
class DISPLIST;
}

// Null when no display list is open. The graphics core sets it when it opens
// a list and clears it when it ends the list; redraw requests are not posted
// while a list records.
extern std::shared_ptr<uvo::DISPLIST> guCurrentDisplayList;
