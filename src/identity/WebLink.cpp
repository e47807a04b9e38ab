#include "WebLink.h"

#include "Platform.h"

namespace zelvato {

void OpenWebPage(QWidget* owner, const HiddenText& address) {
    OpenUrl(owner, DecodeHiddenText(address));
}

} // namespace zelvato
