#pragma once
// The window as a UI Automation client reads it, through UI Automation's node functions
// (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue): what a Windows screen reader gets of
// each element. Free of Qt, as a screen reader is.

#include <windows.h>

#include <string>
#include <vector>

namespace zelvato::test {

// One element: how deep in the window's tree, its control type (UIA_*ControlTypeId) and name.
struct UiaElement {
    int depth;
    int controlType;
    std::wstring name;
};

// The window's element alone (depth 0), or its whole tree; empty when UI Automation has no
// element for the window. Each element is handed to `seen` as it is read, so that a reader that
// never returns still shows how far it got.
std::vector<UiaElement> ReadUiaTree(HWND window, bool wholeTree,
                                    void (*seen)(const UiaElement&) = nullptr);

// What is missing of the controls a person uses of the converter window, by control type and
// name as a screen reader speaks them: one line each, none when every one is there. With
// `windowOnly`, only the window itself is looked for.
std::vector<std::string> MissingControls(const std::vector<UiaElement>& elements,
                                         bool windowOnly = false);

// The text in UTF-8, for printing.
std::string Utf8(const std::wstring& text);

} // namespace zelvato::test
