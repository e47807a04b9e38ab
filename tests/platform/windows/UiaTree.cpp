/*
 * Reads a window's accessibility tree through UI Automation's node functions and checks such a
 * list against the controls the converter window should have. ReadUiaTree gets a node for the
 * window, and Walk records it and its descendants in preorder, using the property helpers for
 * contents and Step for moves. The functions are looked up once and shared through Functions;
 * ReadUiaTree confirms that all were found before anything calls them. TreeFaults works on the
 * finished list alone, so it also takes lists read in other ways, and reports each problem as a
 * line of text.
 */
#include "UiaTree.h"

#include "SystemFunction.h"

#include <oleauto.h>

namespace zelvato::test {

namespace {

// ---- UI Automation's node functions (uiautomationcoreapi.h), looked up at run time ----------

using HUIANODE = void*;
// This and UiaCacheRequest are passed by pointer to the system library, so the order and types of
// their fields must stay as the library lays them out.
struct UiaCondition {
    int conditionType; // ConditionType_True = 0
};
struct UiaCacheRequest {
    UiaCondition* viewCondition;
    int scope; // TreeScope_Element = 1
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode; // AutomationElementMode_Full = 1
};

using NodeFromHandle = HRESULT(WINAPI*)(HWND, HUIANODE*);
using GetPropertyValue = HRESULT(WINAPI*)(HUIANODE, int, VARIANT*);
using Navigate = HRESULT(WINAPI*)(HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**,
                                  BSTR*);
using NodeFromVariant = HRESULT(WINAPI*)(VARIANT*, HUIANODE*);
using NodeRelease = BOOL(WINAPI*)(HUIANODE);

constexpr int kNextSibling = 1;
constexpr int kFirstChild = 3;
constexpr int kControlTypeProperty = 30003;
constexpr int kNameProperty = 30005;
constexpr int kValueProperty = 30045;
constexpr int kValueIsReadOnlyProperty = 30046;
constexpr int kDeepest = 12;

// UI Automation's control types, written out from its documentation.
constexpr int kUiaButton = 50000;
constexpr int kUiaEdit = 50004;
constexpr int kUiaMenuBar = 50010;
constexpr int kUiaMenuItem = 50011;
constexpr int kUiaRadioButton = 50013;
constexpr int kUiaWindow = 50032;

struct Uia {
    NodeFromHandle nodeFromHandle;
    GetPropertyValue getPropertyValue;
    Navigate navigate;
    NodeFromVariant nodeFromVariant;
    NodeRelease nodeRelease;

    Uia()
        : nodeFromHandle(Find<NodeFromHandle>("UiaNodeFromHandle")),
          getPropertyValue(Find<GetPropertyValue>("UiaGetPropertyValue")),
          navigate(Find<Navigate>("UiaNavigate")),
          nodeFromVariant(Find<NodeFromVariant>("UiaHUiaNodeFromVariant")),
          nodeRelease(Find<NodeRelease>("UiaNodeRelease")) {}

    template <typename Function>
    static Function Find(const char* name) {
        return SystemFunction<Function>(L"uiautomationcore.dll", name);
    }

    // The helpers below call these pointers unchecked, so this must be true before any of them
    // runs.
    [[nodiscard]] bool complete() const {
        return nodeFromHandle && getPropertyValue && navigate && nodeFromVariant && nodeRelease;
    }
};

// The lookup happens on the first call; later calls reuse the same table.
const Uia& Functions() {
    static const Uia uia;
    return uia;
}

// Gives an empty string when the call fails, when the property is not a string or when the string
// is null; the caller can't tell these apart. TextProperty can.
std::wstring StringProperty(HUIANODE node, int property) {
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(Functions().getPropertyValue(node, property, &value)) && value.vt == VT_BSTR &&
        value.bstrVal)
        text.assign(value.bstrVal, SysStringLen(value.bstrVal));
    // Frees the string inside the variant, so the text has to be copied out before this.
    VariantClear(&value);
    return text;
}

// A yes or no, or -1 where the element gives none (no such pattern, or not told).
int BoolProperty(HUIANODE node, int property) {
    VARIANT value;
    VariantInit(&value);
    int answer = -1;
    // VARIANT_TRUE is -1, so the value is compared with VARIANT_FALSE and mapped to 1 or 0.
    // Storing it directly would make a yes look like the -1 that means no answer.
    if (SUCCEEDED(Functions().getPropertyValue(node, property, &value)) && value.vt == VT_BOOL)
        answer = value.boolVal != VARIANT_FALSE ? 1 : 0;
    VariantClear(&value);
    return answer;
}

// The text, where the element gives one.
bool TextProperty(HUIANODE node, int property, std::wstring& text) {
    VARIANT value;
    VariantInit(&value);
    const bool given =
        SUCCEEDED(Functions().getPropertyValue(node, property, &value)) && value.vt == VT_BSTR;
    // A null BSTR counts as an empty string: the property is still reported as given, and text is
    // left unchanged.
    if (given && value.bstrVal)
        text.assign(value.bstrVal, SysStringLen(value.bstrVal));
    VariantClear(&value);
    return given;
}

// Gives -1 when the call fails or the variant holds anything but a 32-bit integer.
int IntProperty(HUIANODE node, int property) {
    VARIANT value;
    VariantInit(&value);
    int number = -1;
    if (SUCCEEDED(Functions().getPropertyValue(node, property, &value)) && value.vt == VT_I4)
        number = value.lVal;
    VariantClear(&value);
    return number;
}

// The node next to this one in the given direction, or none.
HUIANODE Step(HUIANODE node, int direction) {
    UiaCondition all{0};
    // Asks for the element alone (scope 1), with no properties or patterns fetched ahead; the
    // helpers above query those one by one. The condition lets every element through.
    UiaCacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    HUIANODE next = nullptr;
    if (SUCCEEDED(Functions().navigate(node, direction, &all, &request, &data, &structure)) &&
        data) {
        // The result is a two-dimensional array, with the node reached in its first cell. Both
        // indices are zero, so their order makes no difference.
        LONG index[2] = {0, 0};
        VARIANT first;
        VariantInit(&first);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &first)))
            Functions().nodeFromVariant(&first, &next);
        // The node keeps its own reference; the array's goes with the array.
        VariantClear(&first);
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    // Null when there is no such node or a call failed. Otherwise the caller owns the node and
    // must give it to nodeRelease.
    return next;
}

// Records the node before its children, an order TreeFaults needs to recognise leaves. The node
// remains the caller's to release.
void Walk(HUIANODE node, int depth, bool wholeTree, void (*seen)(const UiaElement&),
          std::vector<UiaElement>& elements) {
    UiaElement element;
    element.depth = depth;
    element.controlType = IntProperty(node, kControlTypeProperty);
    element.name = StringProperty(node, kNameProperty);
    element.readOnly = BoolProperty(node, kValueIsReadOnlyProperty);
    element.hasValue = TextProperty(node, kValueProperty, element.value);
    elements.push_back(element);
    // Called as soon as the element is read, before its children. The reference points into the
    // vector and may dangle once another element is added, so the callback must copy what it wants
    // to keep.
    if (seen)
        seen(elements.back());
    // A node at depth 12 is still recorded, but its children are not. Without wholeTree only the
    // starting node is read.
    if (!wholeTree || depth >= kDeepest)
        return;
    for (HUIANODE child = Step(node, kFirstChild); child;) {
        Walk(child, depth + 1, wholeTree, seen, elements);
        // The sibling is found from the current child, so that child can be released only
        // afterwards.
        HUIANODE next = Step(child, kNextSibling);
        Functions().nodeRelease(child);
        child = next;
    }
}

// What an edit must be, fresh from the start in the first mode (Gregorian to Solar Hijri).
enum class Field { NotOne, Input, Result };

// One control to look for. Field matters only for edits: Input must be editable, Result read-only,
// and both empty.
struct Expected {
    int controlType;
    const wchar_t* name; // nullptr: any name, or none
    Field field = Field::NotOne;
};

// The converter window's controls, as a person uses them.
constexpr Expected kControls[] = {
    {kUiaMenuBar, nullptr},
    {kUiaMenuItem, L"Help"},
    {kUiaRadioButton, L"Gregorian To Solar-Hijri, Latin digits"},
    {kUiaRadioButton, L"Solar-Hijri To Gregorian, Latin digits"},
    {kUiaRadioButton, L"Gregorian To Solar-Hijri, Persian digits"},
    {kUiaRadioButton, L"Solar-Hijri To Gregorian, Persian digits"},
    {kUiaButton, L"="},
    {kUiaEdit, L"Gregorian year", Field::Input},
    {kUiaEdit, L"Gregorian month", Field::Input},
    {kUiaEdit, L"Gregorian day", Field::Input},
    {kUiaEdit, L"Solar Hijri year", Field::Result},
    {kUiaEdit, L"Solar Hijri month", Field::Result},
    {kUiaEdit, L"Solar Hijri day", Field::Result},
    {kUiaEdit, L"Weekday name, English", Field::Result},
    {kUiaEdit, L"Weekday name, Persian", Field::Result},
    {kUiaEdit, L"Gregorian month name, English", Field::Result},
    {kUiaEdit, L"Solar Hijri month name, Persian", Field::Result},
    {kUiaEdit, L"Gregorian month name, Persian", Field::Result},
    {kUiaEdit, L"Solar Hijri month name, English", Field::Result},
};

// For example: control type 50000 named "=".
std::string Describe(const Expected& expected) {
    return "control type " + std::to_string(expected.controlType) + " named \"" +
           (expected.name ? Utf8(expected.name) : std::string("(any)")) + "\"";
}

} // namespace

// An empty list means that a system function was not found or the window gave no node. With
// wholeTree false the list holds the window alone.
std::vector<UiaElement> ReadUiaTree(HWND window, bool wholeTree, void (*seen)(const UiaElement&)) {
    std::vector<UiaElement> elements;
    HUIANODE root = nullptr;
    if (!Functions().complete() || FAILED(Functions().nodeFromHandle(window, &root)) || !root)
        return elements;
    Walk(root, 0, wholeTree, seen, elements);
    Functions().nodeRelease(root);
    return elements;
}

// An empty result means no faults. The list must start with the window; an empty list is reported
// as a missing window and, unless only the window is asked for, as every control missing.
std::vector<std::string> TreeFaults(const std::vector<UiaElement>& elements, Reading reading) {
    std::vector<std::string> faults;
    // The window itself, named by its caption, at the top.
    if (elements.empty() || elements.front().controlType != kUiaWindow ||
        elements.front().name.empty())
        faults.emplace_back("missing the window, as a named window");
    if (reading == Reading::WindowOnly)
        return faults;
    // An element with nothing under it is where a screen reader user moving through the window
    // lands: it says what it is. (A container may go unnamed: its elements speak.) A flat list
    // (the COM client's FindAll) tells no leaves.
    for (std::size_t i = 1; reading == Reading::Tree && i < elements.size(); ++i) {
        // In preorder an element has children exactly when the next one is deeper. With depths 0,
        // 1, 2, 1, the second element is a container, while the third and fourth are leaves. The
        // last element is a leaf too.
        const bool leaf = i + 1 == elements.size() || elements[i + 1].depth <= elements[i].depth;
        if (leaf && elements[i].name.empty())
            faults.push_back("an unnamed element of control type " +
                             std::to_string(elements[i].controlType) + " at depth " +
                             std::to_string(elements[i].depth));
    }
    for (const Expected& expected : kControls) {
        std::vector<const UiaElement*> found;
        // The window at depth 0 is left out, so it can't pass for one of its own controls.
        for (const UiaElement& element : elements)
            if (element.depth > 0 && element.controlType == expected.controlType &&
                (!expected.name || element.name == expected.name))
                found.push_back(&element);
        if (found.empty()) {
            faults.push_back("missing " + Describe(expected));
            continue;
        }
        // Duplicates count only for entries with a name; one without a name may match several
        // elements. The checks below look at the first match.
        if (expected.name && found.size() > 1)
            faults.push_back(Describe(expected) + " " + std::to_string(found.size()) + " times");
        const UiaElement& element = *found.front();
        if (expected.field == Field::NotOne)
            continue;
        // Where the system answers: Wine 10 gives the read-only state, not the value.
        const int readOnly = expected.field == Field::Result ? 1 : 0;
        // -1 means no answer and is let through. The message tells the state found, not the one
        // wanted: a result field that answers 0 is reported as "editable".
        if (element.readOnly != -1 && element.readOnly != readOnly)
            faults.push_back(Describe(expected) + (readOnly ? " editable" : " read-only"));
        // All the edits are expected to be empty at the start, so any text is a fault, in input
        // and result fields alike.
        if (element.hasValue && !element.value.empty())
            faults.push_back(Describe(expected) + " holds \"" + Utf8(element.value) + "\"");
    }
    return faults;
}

std::string Utf8(const std::wstring& text) {
    // A length of -1 makes the call read up to the terminator and count it in the size. Text after
    // an embedded null is therefore dropped.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The terminator is not part of the string's length: a single "é" needs 2 bytes, size is 3 and
    // the string gets 2. If the conversion fails, size is 0 and the result is empty.
    std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    // The full size is passed, so the last byte written is a null that lands on the string's own
    // terminator.
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace zelvato::test
