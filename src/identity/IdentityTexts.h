#pragma once

#include "HiddenText.h"

// The product's and the maker's identity as the program shows it. None of these texts stands in
// plain in the executable: tools/hide_text.py makes the stored form, DecodeHiddenText reads it.

namespace zelvato {

// Main window title. 48 characters.
extern const HiddenText MainCaption;
// First status bar panel. 16 characters.
extern const HiddenText StatusPanel1;
// Second status bar panel. 48 characters.
extern const HiddenText StatusPanel2;
// The maker's web page, as the main window's "&WWW" opens it. 30 characters.
extern const HiddenText MainWebAddress;
// The same page, as the about box's link opens it. 30 characters.
extern const HiddenText AboutWebAddress;
// About box, application line: name. 10 characters.
extern const HiddenText AboutApplicationA;
// About box, application line: edition, shown in parentheses. 6 characters.
extern const HiddenText AboutApplicationB;
// About box, application line: what it does. 37 characters.
extern const HiddenText AboutApplicationC;
// About box, maker line: the maker. 14 characters.
extern const HiddenText AboutMakerA;
// About box, maker line: the link's words. 10 characters.
extern const HiddenText AboutMakerB;
// About box, build line. 23 characters.
extern const HiddenText AboutBuildLine;

} // namespace zelvato
