#pragma once

#include <QAccessible>
#include <QObject>

namespace zelvato {

// Has Qt describe every Widget to assistive technology through Interface, constructed from the
// widget. Installs the factory once, whatever the number of calls; call it from Widget's
// constructor, before Qt first asks about one.
template <typename Widget, typename Interface>
void UseAccessibleInterface() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* widget = qobject_cast<Widget*>(object))
                return new Interface(widget);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zelvato
