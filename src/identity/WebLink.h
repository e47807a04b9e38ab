#pragma once

#include "HiddenText.h"

class QWidget;

namespace zelvato {

// Decodes the address and hands it to the operating system to open, once, without waiting for
// the page. Whether the system could open it is not reported: the caller has nothing to do
// about it.
void OpenWebPage(QWidget* owner, const HiddenText& address);

} // namespace zelvato
