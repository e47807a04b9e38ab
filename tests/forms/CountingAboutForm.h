#pragma once

#include "AboutU.h"

namespace zelvato::test {

// The about box with the window system's side stood in for: it counts the moves it asks the
// window system for, in place of the system drag itself, and says what the window system would
// say of its activation.
class CountingAboutForm : public TAboutForm {
public:
    using TAboutForm::TAboutForm;
    int moves = 0;
    bool activeForWindowSystem = false;

protected:
    void BeginSystemMove() override { ++moves; }
    bool ActiveForWindowSystem() override { return activeForWindowSystem; }
};

} // namespace zelvato::test
