#pragma once
// The window as a UI Automation client reads it, through UI Automation's node functions
// (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue): what a Windows screen reader gets of
// each element. Free of Qt, as a screen reader is.

#include <windows.h>

#include <string>
#include <vector>

namespace zelvato::test {

// One element: how deep in the window's tree, its control type (UIA_*ControlTypeId) and name,
// and what its value pattern says where it has one: whether it is read-only (-1: no answer)
// and its value (where the system gives it).
struct UiaElement {
    int depth = 0;
    int controlType = 0;
    std::wstring name;
    int readOnly = -1;
    bool hasValue = false;
    std::wstring value;
};

// The window's element alone (depth 0), or its whole tree; empty when UI Automation has no
// element for the window. Each element is handed to `seen` as it is read, so that a reader that
// never returns still shows how far it got.
std::vector<UiaElement> ReadUiaTree(HWND window, bool wholeTree,
                                    void (*seen)(const UiaElement&) = nullptr);

// The same through UI Automation's COM client, the one screen readers use (IUIAutomation, in
// UiaCom.cpp): FindAll over the window's descendants, a flat list (each at depth 1), or a tree
// walker on the true condition. Control types and names alone: Wine 10 answers no other
// property there (GetCurrentPropertyValue is not implemented).
enum class ComRead { FindAll, TreeWalker };
std::vector<UiaElement> ReadUiaTreeThroughCom(HWND window, ComRead how);

// What was read: the window's element alone, its tree (with depths), or a flat list of the
// elements under it (FindAll's).
enum class Reading { WindowOnly, Tree, FlatList };

// What is wrong with the converter window as read, fresh from its start: each control a person
// uses there once, with the control type and name a screen reader speaks; the date fields
// editable and empty, the result fields read-only, where the system says; in a tree, no element
// without elements under it left unnamed. One line each, none when all is well.
std::vector<std::string> TreeFaults(const std::vector<UiaElement>& elements,
                                    Reading reading = Reading::Tree);

// The text in UTF-8, for printing.
std::string Utf8(const std::wstring& text);

} // namespace zelvato::test
