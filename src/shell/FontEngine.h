#pragma once

namespace zelvato {

// Chooses how text is rasterised, before the application object exists (the choice is made
// when Qt loads its platform plugin). Under Wine, Qt's GDI glyph images lose a column of pixels
// at some sizes (a stem, the left of an "o", the top of a "j"), so there the program draws
// with Qt's FreeType engine and teaches it the system's font aliases. On Windows and Linux
// nothing changes.
void PrepareFontEngine();

} // namespace zelvato
