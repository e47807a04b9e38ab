/*
 * Reads a window's accessibility elements through UI Automation's COM client and returns them as a
 * list of UiaElement. ReadUiaTreeThroughCom creates the client object, gets the window's element
 * and a condition that matches everything, then either walks the tree recursively or asks for all
 * descendants in one call. Both ways turn each element into a record with Read, and the window
 * comes first in the list. References are held in Com, so early returns release what was obtained.
 * The calling thread must have initialised COM beforehand; otherwise creating the client fails and
 * the list comes back empty.
 */
#include "UiaTree.h"

#include <oleauto.h>
#include <unknwn.h>

#include <utility>

namespace zelvato::test {

// ---- UI Automation's COM client (UIAutomationClient), declared here from its documentation ---
// The toolchain's headers carry its property numbers but not its interfaces. Only the methods
// called here are declared with their arguments; the slots before them keep their places. Not in
// an anonymous namespace: there the compiler, seeing no class that implements them, takes their
// calls for unreachable and calls garbage.
namespace com {

struct IUIAutomationElement;

// No method beyond IUnknown's is called on a condition: it is obtained, passed back as a pointer
// and released, so its own slots need no declaration.
struct IUIAutomationCondition : IUnknown {};

constexpr int kTreeScopeDescendants = 4;

struct IUIAutomationElementArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, IUIAutomationElement** element) = 0;
};

// Calls go by slot position, so the order here must match the system's interface. IUnknown takes
// slots 0 to 2 and SetFocus slot 3, which puts get_CurrentName, the 21st method here, in slot 23.
// Removing or moving a placeholder would send every later call to the wrong function. Methods
// after the last one used can be left out without moving anything.
struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int, IUIAutomationCondition*,
                                                IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, IUIAutomationCondition* condition,
                                              IUIAutomationElementArray** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPattern() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedParent() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedChildren() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentProcessId(int*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType(int* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType(BSTR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* name) = 0;
};

struct IUIAutomationTreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(IUIAutomationElement*,
                                                       IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IUIAutomationElement* element,
                                                           IUIAutomationElement** first) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IUIAutomationElement*,
                                                          IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IUIAutomationElement* element,
                                                            IUIAutomationElement** next) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements() = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window,
                                                        IUIAutomationElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(IUIAutomationCondition* condition,
                                                       IUIAutomationTreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(IUIAutomationCondition** condition) = 0;
};

} // namespace com

namespace {

using namespace com;

// {ff48dba4-60ef-4201-aa87-54103eef594e}
constexpr CLSID kCUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
// {30cbe57d-d9d0-452a-ab13-7ac5ac4825ee}
constexpr IID kIUIAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

// Owns one reference.
template <typename T>
class Com {
public:
    Com() = default;
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would release it twice.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() { reset(); }
    // For COM output parameters, which hand over a reference already counted. The old pointer is
    // released first, so reusing the holder does not leak, and a call that writes nothing leaves
    // it null.
    T** out() {
        reset();
        return &pointer_;
    }
    T* operator->() const { return pointer_; }
    // Lends the pointer without adding a reference; it must not outlive this holder.
    T* get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    void reset() {
        if (pointer_)
            pointer_->Release();
        pointer_ = nullptr;
    }
    void swap(Com& other) { std::swap(pointer_, other.pointer_); }

private:
    T* pointer_ = nullptr;
};

// Fills in only depth, control type and name. The read-only state and the value are not asked for
// here and keep the defaults of UiaElement.
UiaElement Read(IUIAutomationElement* element, int depth) {
    UiaElement read;
    read.depth = depth;
    int type = -1;
    const HRESULT typed = element->get_CurrentControlType(&type);
    // A failed call gives -1, whatever it may have written to type.
    read.controlType = typed >= 0 ? type : -1;
    BSTR name = nullptr;
    // The length comes from the BSTR itself rather than from a search for a terminator. A failed
    // call or a null string leaves the name as it was.
    if (SUCCEEDED(element->get_CurrentName(&name)) && name)
        read.name.assign(name, SysStringLen(name));
    // The caller owns the returned string; freeing null does nothing.
    SysFreeString(name);
    return read;
}

// Appends the element before its children, so the list is in preorder, and the depths alone are
// enough to rebuild the nesting. The walker and the element are borrowed from the caller.
void Walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth,
          std::vector<UiaElement>& elements) {
    elements.push_back(Read(element, depth));
    // The element at depth 12 has already been recorded; only its children are left out. This
    // bounds the recursion.
    if (depth >= 12)
        return;
    Com<IUIAutomationElement> child;
    // The result is not checked: on failure or with no child the holder stays null and the loop
    // does not start.
    walker->GetFirstChildElement(element, child.out());
    while (child) {
        Walk(walker, child.get(), depth + 1, elements);
        Com<IUIAutomationElement> next;
        walker->GetNextSiblingElement(child.get(), next.out());
        // After the swap, child owns the sibling and next owns the element just walked, which is
        // released as next leaves scope. The old child has to live until here because the sibling
        // was looked up from it.
        child.swap(next);
    }
}

} // namespace

std::vector<UiaElement> ReadUiaTreeThroughCom(HWND window, ComRead how) {
    std::vector<UiaElement> elements;
    Com<IUIAutomation> automation;
    Com<IUIAutomationElement> root;
    Com<IUIAutomationCondition> all;
    // The order matters: each call uses what an earlier one obtained, and the first failure skips
    // the rest. Success codes alone are not relied on; the pointers are checked for null too.
    if (FAILED(CoCreateInstance(kCUIAutomation, nullptr, CLSCTX_INPROC_SERVER, kIUIAutomation,
                                reinterpret_cast<void**>(automation.out()))) ||
        FAILED(automation->ElementFromHandle(window, root.out())) || !root ||
        FAILED(automation->CreateTrueCondition(all.out())) || !all)
        return elements;
    if (how == ComRead::TreeWalker) {
        Com<IUIAutomationTreeWalker> walker;
        // The walker is built on the match-everything condition, so it filters no elements out. If
        // it can't be created, the list stays empty, without even the window.
        if (SUCCEEDED(automation->CreateTreeWalker(all.get(), walker.out())) && walker)
            Walk(walker.get(), root.get(), 0, elements);
        return elements;
    }
    // Every element below the window's, in one list: their depth is not told.
    elements.push_back(Read(root.get(), 0));
    Com<IUIAutomationElementArray> found;
    int count = 0;
    // On failure the list still holds the window's own element, added above.
    if (FAILED(root->FindAll(kTreeScopeDescendants, all.get(), found.out())) || !found ||
        FAILED(found->get_Length(&count)))
        return elements;
    for (int i = 0; i < count; ++i) {
        Com<IUIAutomationElement> element;
        // An element that can't be fetched is skipped, so the list can be shorter than count.
        // Depth 1 stands for "somewhere below the window": TreeFaults looks for controls only at
        // depths above 0.
        if (SUCCEEDED(found->GetElement(i, element.out())) && element)
            elements.push_back(Read(element.get(), 1));
    }
    return elements;
}

} // namespace zelvato::test
