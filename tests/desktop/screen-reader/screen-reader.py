"""Reads the running program as a screen reader does, through AT-SPI, while driving it from the
keyboard (xdotool): what each Tab stop says (role, name, description), one conversion, one error
dialog, the about box and its link. Prints the listing and fails on what a user would miss."""
from reader_session import expect, finish, key, opened, start_program, type_text, wait_for

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "zelvato":
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def focused():
    app = application()
    if app is None:
        return None
    # A container may call itself focused along with the control inside it: the innermost counts.
    found = None
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


# Roles are compared as AT-SPI's numbers: the names the library gives them change between its
# versions (a push button is "push button" to AT-SPI 2.46 and "button" to 2.56), the roles do not.
# The name is for the reader of the log.
def describe(node):
    return f"{node.getRoleName()} \"{node.name}\"" + (
        f" ({node.description})" if node.description else "")


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def read_focus(expected_name):
    node = wait_for(lambda: (lambda f: f if f is not None and f.name == expected_name else None)(
        focused()), f"focus on {expected_name!r}")
    labels = labelled_by(node)
    line = describe(node) + (f", labelled by {', '.join(labels)}" if labels else "")
    text = None
    try:
        text = node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    if text and node.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        line += f": {text}"
    print("  " + line)
    return node


program = start_program()
app = wait_for(application, "the program on the accessibility bus")
wait_for(lambda: focused() is not None and focused().name == "Gregorian year", "focus in Edit1")

print("A conversion, typed and read in focus order:")
type_text("2021")
read_focus("Gregorian year")
key("Tab"); type_text("3"); read_focus("Gregorian month")
key("Tab"); type_text("21"); read_focus("Gregorian day")
key("Tab")
button = read_focus("=")
expect(button.getRole() == pyatspi.ROLE_PUSH_BUTTON, "\"=\" is no push button")
expect("onvert" in button.description, "\"=\" has no description of what it does")
key("Return")
tab_order = ["Solar Hijri year", "Solar Hijri month", "Solar Hijri day", "Weekday name, English",
             "Weekday name, Persian", "Gregorian month name, English",
             "Solar Hijri month name, Persian", "Gregorian month name, Persian",
             "Solar Hijri month name, English", "Gregorian To Solar-Hijri, Latin digits"]
results = {}
for name in tab_order:
    key("Tab")
    node = read_focus(name)
    try:
        results[name] = node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
expect(results.get("Solar Hijri year") == "1400", f"the result reads {results.get('Solar Hijri year')!r}")
expect(results.get("Weekday name, English") == "Sunday",
       f"the weekday reads {results.get('Weekday name, English')!r}")
# A screen reader speaks a label in place of the name or beside it: each field is heard by its
# own name alone.
for node in walk(app):
    if node.getRole() == pyatspi.ROLE_TEXT:
        labels = labelled_by(node)
        expect(labels == [], f"{node.name!r} is labelled by {labels}")

print("A selection made through the screen reader's interface, where it ends:")
key("Tab")
year = read_focus("Gregorian year").queryText()
for start, end, held, caret in [(1, 3, (1, 3), 3), (3, 1, (1, 3), 1), (9, 2, (2, 4), 2)]:
    year.setSelection(0, start, end)
    wait_for(lambda: year.getSelection(0) == held and year.caretOffset == caret,
             f"the selection {start} to {end} held as {held}, the caret at {caret}")
    print(f"  asked {start} to {end}: holds {year.getSelection(0)}, caret at {year.caretOffset}")

print("An error dialog:")
key("Tab"); key("BackSpace"); type_text("13")
key("Tab"); key("Tab")
read_focus("=")
key("Return")
alert = wait_for(lambda: next((n for n in walk(application())
                               if n.getRole() == pyatspi.ROLE_ALERT), None), "the error dialog")
texts = [n.name for n in walk(alert) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
print(f"  {describe(alert)}: {' / '.join(t.replace(chr(13), '').replace(chr(10), ' | ') for t in texts)}")
expect(any("Invalid month value" in t for t in texts), "the dialog's English text is not read")
read_focus("OK")
key("Return")
wait_for(lambda: not any(n.getRole() == pyatspi.ROLE_ALERT for n in walk(application())),
         "the dialog to close")

print("The about box:")
key("alt+h")
wait_for(lambda: any(n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "About" and
                     n.getState().contains(pyatspi.STATE_SHOWING) for n in walk(application())),
         "the Help menu")
key("a")
box = wait_for(lambda: next((n for n in walk(application())
                             if n.getRole() == pyatspi.ROLE_DIALOG and n.name == "About Zelvato"),
                            None), "a dialog named \"About Zelvato\"")
print(f"  {describe(box)}")
links = [n for n in walk(box) if n.getRole() == pyatspi.ROLE_LINK]
expect(len(links) == 1, f"the box has {len(links)} links")
for link in links:
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print(f"  {describe(link)}, actions: {', '.join(names)}")
    expect(names == ["Press"], f"the link's actions are {names}")
    expect(link.description == "Click to open the website.",
           f"the link's description is {link.description!r}")
    action.doAction(0)
    print(f"  the link opened {' '.join(wait_for(opened, 'the web page to open'))}")

finish(program)
