#pragma once

#include <QFont>
#include <QString>

namespace zelvato {

// Chooses how text is rasterised, before the application object exists (the choice is made
// when Qt loads its platform plugin). Under Wine, Qt's GDI glyph images lose a column of pixels
// at some sizes (a stem, the left of an "o", the top of a "j"), so there the program draws
// with Qt's FreeType engine and teaches it the system's font aliases. On Windows and Linux
// nothing changes.
void PrepareFontEngine();

// How the program's fonts are hinted. Under Wine, Qt's FreeType engine hints fully by default,
// and at 144 dpi the rounded advances space letters unevenly ("Sola r-Hijri") and can swallow a
// space; vertical hinting keeps the design's advances. Elsewhere: the platform's choice.
[[nodiscard]] QFont::HintingPreference ProgramHinting();

// A font file of this machine named by its Linux path, as this program opens it: the path itself
// on Linux; under Wine the same file by its DOS name (a path without a drive letter would be
// taken on the current drive, which for a program started from its Start menu entry is C:);
// on Windows itself, where no such file exists, nothing.
[[nodiscard]] QString HostFontFile(const QString& linuxPath);

} // namespace zelvato
