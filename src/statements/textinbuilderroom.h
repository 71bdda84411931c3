#pragma once

class frmtextin;

// Room for the textin builder's texts with the installed fonts: where a
// caption or a font name would be cut, the window grows to the right and
// the controls along the pages' right edge with it; every control keeps
// its place otherwise.
namespace TextinBuilderRoom {

// Widens and moves the builder's controls as its texts need, and returns
// the window's width in pixels; widthTwips is its width before.
int makeRoomForText(frmtextin &builder, int widthTwips);

}  // namespace TextinBuilderRoom
