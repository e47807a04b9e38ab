#include "Platform.h"

namespace zelvato {

// AT-SPI carries the program's notices as they are: a shown widget of the notification role is
// spoken by Orca at once.
void AnnounceToScreenReaders(QWidget* /*source*/, Announcement /*kind*/, const QString& /*text*/) {}

bool ScreenReadersHearAppearingNotices() {
    return true;
}

} // namespace zelvato
