#!/usr/bin/env python3
"""The installer's pages, added to a package that wixl built without any (wixl authors no user
interface), through msitools' own way of adding tables (msibuild -i).

    msi-dialogs.py PACKAGE.msi PRODUCT_SIZE_KB

Opened by a double-click (full user interface), the package shows a welcome that says what it
installs and where, the progress, and a finish page that says Zelvato is installed, where, and
how to start it; opened again when Zelvato is installed, a page that offers to remove it, the
progress, and a finish page that says it is removed. Cancelled, or ended by an error, a page
says so and that nothing was changed. A quiet run (msiexec /qn) shows none of them: Windows
Installer runs the user interface sequence only where there is one to show.

It also gives Programs and Features what wixl leaves out: the size (ARPSIZE, in kilobytes),
where Zelvato is installed (ARPINSTALLLOCATION, set from the folder once costing has chosen it),
and, written into the product's own uninstall entry after Windows Installer has written it (Wine
writes no icon and a size of 0 there), the size as EstimatedSize and the program as its icon.
"""
import pathlib
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 370, 270  # the Windows Installer dialog's own size, in dialog units
VISIBLE, ENABLED, MODAL = 1, 2, 2
TEXT = VISIBLE | ENABLED
HIDDEN_TEXT = ENABLED
PROGRESS_BAR = VISIBLE | 65536  # the Windows 95 kind, which fills as it goes

TITLE = r"{\ZelvatoTitle}"


def page(name, title_text, body_text, buttons, extra=(), conditions=(), attributes=VISIBLE | MODAL,
         window_title="[ProductName] Setup"):
    """A dialog: its title and body, its buttons at the bottom right (name, label, events),
    the first button the default."""
    controls = [("Title", "Text", 20, 20, 330, 30, TEXT, title_text),
                ("Body", "Text", 20, 60, 330, 120, TEXT, body_text),
                ("BottomLine", "Line", 0, 234, WIDTH, 0, VISIBLE, "")]
    controls += list(extra)
    x = WIDTH - 10 - 66 * len(buttons)
    events = []
    for number, (button, label, actions) in enumerate(buttons):
        controls.append((button, "PushButton", x + 66 * number + 10, 243, 56, 17, TEXT, label))
        for order, (event, argument, condition) in enumerate(actions, 1):
            events.append((name, button, event, argument, condition, order))
    first = buttons[0][0]
    names = [b[0] for b in buttons]
    nexts = {b: names[(i + 1) % len(names)] for i, b in enumerate(names)}
    rows = [(name, c[0], c[1], c[2], c[3], c[4], c[5], c[6], "", c[7], nexts.get(c[0], ""), "")
            for c in controls]
    dialog = (name, 50, 50, WIDTH, HEIGHT, attributes, window_title, first, first, names[-1])
    return dialog, rows, events, list(conditions)


def pages():
    removing = 'REMOVE="ALL"'
    finish = [("Finish", "&Finish", [("EndDialog", "Return", "1")])]
    return [
        page("WelcomeDlg", TITLE + "Welcome to [ProductName] [ProductVersion]",
             "This installs [ProductName], the Gregorian and Solar Hijri date converter, into "
             "[INSTALLDIR]. Select Install to go on, or Cancel to leave without changing "
             "anything.",
             [("Install", "&Install", [("EndDialog", "Return", "1")]),
              ("Cancel", "Cancel", [("EndDialog", "Exit", "1")])]),
        page("MaintenanceDlg", TITLE + "[ProductName] is installed",
             "[ProductName] [ProductVersion] is installed in [INSTALLDIR]. Select Remove to "
             "take it off this computer, or Cancel to leave it as it is.",
             # Remove takes every feature off (the event), and REMOVE says so to the pages
             # after it.
             [("Remove", "&Remove", [("[REMOVE]", "ALL", "1"), ("Remove", "ALL", "1"),
                                     ("EndDialog", "Return", "1")]),
              ("Cancel", "Cancel", [("EndDialog", "Exit", "1")])]),
        page("ProgressDlg", TITLE + "Installing [ProductName]",
             "Please wait while [ProductName] is installed.",
             [("Cancel", "Cancel", [("EndDialog", "Exit", "1")])],
             extra=[("RemovingTitle", "Text", 20, 20, 330, 30, HIDDEN_TEXT,
                     TITLE + "Removing [ProductName]"),
                    ("ActionText", "Text", 20, 100, 330, 20, TEXT, ""),
                    ("ProgressBar", "ProgressBar", 20, 125, 330, 12, PROGRESS_BAR, "Progress")],
             conditions=[("ProgressDlg", "Title", "Hide", removing),
                         ("ProgressDlg", "RemovingTitle", "Show", removing),
                         ("ProgressDlg", "Body", "Hide", removing)],
             attributes=VISIBLE,  # modeless: the installation runs while it shows
             # Its window says so too: a page where the user has nothing to decide.
             window_title="[ProductName] Setup, at work"),
        page("ExitDialog", TITLE + "[ProductName] is installed",
             "[ProductName] [ProductVersion] is installed in [INSTALLDIR]. Start it from the "
             "Start menu: [ProductName].",
             finish,
             extra=[("RemovedTitle", "Text", 20, 20, 330, 30, HIDDEN_TEXT,
                     TITLE + "[ProductName] is removed"),
                    ("RemovedBody", "Text", 20, 60, 330, 120, HIDDEN_TEXT,
                     "[ProductName] is no longer on this computer.")],
             conditions=[("ExitDialog", c, a, removing) for c, a in
                         (("Title", "Hide"), ("Body", "Hide"), ("RemovedTitle", "Show"),
                          ("RemovedBody", "Show"))]),
        page("UserExit", TITLE + "[ProductName] setup was cancelled",
             "Nothing on this computer was changed. Open the package again to install "
             "[ProductName].", finish),
        page("FatalError", TITLE + "[ProductName] setup ended early",
             "An error stopped it, and nothing on this computer was changed. Windows "
             "Installer's log (msiexec /l*v) says what went wrong.", finish),
    ]


def idt(columns, types, keys, rows):
    """A table in the form msibuild imports: names, types, the table and its keys, then rows."""
    lines = ["\t".join(columns), "\t".join(types), "\t".join(keys)]
    for row in rows:
        text = ["" if v is None else str(v) for v in row]
        if any("\t" in v or "\n" in v for v in text):
            sys.exit(f"msi-dialogs: a value holds a tab or a line break: {row}")
        lines.append("\t".join(text))
    return "\r\n".join(lines) + "\r\n"


def exported(msi, table):
    """The package's table as msiinfo exports it: its rows after the three header lines."""
    text = subprocess.run(["msiinfo", "export", str(msi), table], check=True,
                          capture_output=True, text=True).stdout.replace("\r", "")
    return [line.split("\t") for line in text.splitlines()[3:] if line]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    msi, size = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    dialogs, controls, events, conditions = [], [], [], []
    for dialog, rows, actions, shown in pages():
        dialogs.append(dialog)
        controls += rows
        events += actions
        conditions += shown
    tables = {
        "Dialog": idt(["Dialog", "HCentering", "VCentering", "Width", "Height", "Attributes",
                       "Title", "Control_First", "Control_Default", "Control_Cancel"],
                      ["s72", "i2", "i2", "i2", "i2", "I4", "L128", "s50", "S50", "S50"],
                      ["Dialog", "Dialog"], dialogs),
        "Control": idt(["Dialog_", "Control", "Type", "X", "Y", "Width", "Height", "Attributes",
                        "Property", "Text", "Control_Next", "Help"],
                       ["s72", "s50", "s20", "i2", "i2", "i2", "i2", "I4", "S72", "L0", "S50",
                        "L50"], ["Control", "Dialog_", "Control"], controls),
        "ControlEvent": idt(["Dialog_", "Control_", "Event", "Argument", "Condition", "Ordering"],
                            ["s72", "s50", "s50", "s255", "S255", "I2"],
                            ["ControlEvent", "Dialog_", "Control_", "Event", "Argument",
                             "Condition"], events),
        "ControlCondition": idt(["Dialog_", "Control_", "Action", "Condition"],
                                ["s72", "s50", "s50", "s255"],
                                ["ControlCondition", "Dialog_", "Control_", "Action",
                                 "Condition"], conditions),
        "EventMapping": idt(["Dialog_", "Control_", "Event", "Attribute"],
                            ["s72", "s50", "s50", "s50"],
                            ["EventMapping", "Dialog_", "Control_", "Event"],
                            [("ProgressDlg", "ActionText", "ActionText", "Text"),
                             ("ProgressDlg", "ProgressBar", "SetProgress", "Progress")]),
        "TextStyle": idt(["TextStyle", "FaceName", "Size", "Color", "StyleBits"],
                         ["s72", "s32", "i2", "I4", "I2"], ["TextStyle", "TextStyle"],
                         [("ZelvatoText", "Tahoma", 8, "", ""),
                          ("ZelvatoTitle", "Tahoma", 12, "", 1)]),  # 1: bold
        # The pages in the user interface sequence: the welcome or the removal page before
        # the installation runs, the progress while it runs, the finish pages after.
        "InstallUISequence": idt(["Action", "Condition", "Sequence"], ["s72", "S255", "I2"],
                                 ["InstallUISequence", "Action"],
                                 exported(msi, "InstallUISequence") + [
                                     ("WelcomeDlg", "NOT Installed", 1230),
                                     ("MaintenanceDlg", "Installed AND NOT REMOVE", 1231),
                                     ("ProgressDlg", "", 1280),
                                     ("ExitDialog", "", -1),
                                     ("UserExit", "", -2),
                                     ("FatalError", "", -3)]),
        "Property": idt(["Property", "Value"], ["s72", "l0"], ["Property", "Property"],
                        exported(msi, "Property") + [("DefaultUIFont", "ZelvatoText"),
                                                      ("ARPSIZE", size)]),
        # Programs and Features' install location: the folder costing chose (type 51: a
        # property set from a formatted text).
        "CustomAction": idt(["Action", "Type", "Source", "Target"], ["s72", "i2", "S72", "S255"],
                            ["CustomAction", "Action"],
                            exported(msi, "CustomAction") + [
                                ("SetInstallLocation", 51, "ARPINSTALLLOCATION",
                                 "[INSTALLDIR]")]),
        "InstallExecuteSequence": idt(["Action", "Condition", "Sequence"], ["s72", "S255", "I2"],
                                      ["InstallExecuteSequence", "Action"],
                                      exported(msi, "InstallExecuteSequence") + [
                                          ("SetInstallLocation", "NOT Installed", 1001),
                                          ("RemoveRegistryValues", "", 2600),
                                          ("WriteRegistryValues", "", 6450)]),
        # Root -1: the machine's hive for the all-users package, the user's for the user's own.
        "Registry": idt(["Registry", "Root", "Key", "Name", "Value", "Component_"],
                        ["s72", "i2", "l255", "L255", "L0", "s72"], ["Registry", "Registry"],
                        exported(msi, "Registry") + [
                            (f"Uninstall{name}", -1,
                             r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
                             r"\[ProductCode]", name, value, "Program")
                            for name, value in (("EstimatedSize", f"#{size}"),
                                                ("DisplayIcon", "[#ZelvatoExe],0"))]),
    }
    with tempfile.TemporaryDirectory() as scratch:
        arguments = []
        for name, text in tables.items():
            path = pathlib.Path(scratch) / f"{name}.idt"
            path.write_text(text, encoding="utf-8")
            arguments += ["-i", str(path)]
        subprocess.run(["msibuild", str(msi)] + arguments, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
