#pragma once

namespace zelvato {

// Has Qt describe every LineEdit to assistive technology through the program's own interface:
// Qt's own for a line edit reports no text attributes, not even how far a run of them reaches,
// and a screen reader that builds the line it speaks from those runs then drops the last
// character of the value. Here the whole text is one run, in the language it is written in
// (Persian for Arabic-script letters and Persian digits, English for Latin letters, none for
// Latin digits alone), and read-only fields refuse edits from assistive technology as they
// refuse the keyboard's. LineEdit's constructor calls it.
void UseAccessibleLineEdit();

} // namespace zelvato
