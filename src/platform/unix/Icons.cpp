#include "Platform.h"

namespace zelvato {

// Executables here carry no icon resources.
bool ExecutableIcon::load(QStringView /*name*/) {
    return false;
}

void ExecutableIcon::release() {}

} // namespace zelvato
