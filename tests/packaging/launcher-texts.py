"""What a Linux desktop shows of Zelvato before it starts, in English and in Persian: the
launcher's name, kind, comment and keywords as GLib reads the desktop entry, and the software
centre's name, summary, description and keywords as libappstream reads the metainfo. Every text
is compared with the one written out below, so a Persian text that goes missing (and falls back
to English), or arrives changed, fails.

    launcher-texts.py DESKTOP_ENTRY METAINFO

The program named on the entry's Exec line must be on PATH: GLib shows no launcher otherwise.
"""
import os
import re
import subprocess
import sys
import json

DESKTOP = {
    "en": {
        "name": "Zelvato",
        "generic_name": "Date Converter",
        "comment": "Convert dates between the Gregorian and the Solar Hijri (Iranian) calendars",
        "keywords": ["calendar", "date", "converter", "Gregorian", "Solar Hijri", "Persian",
                     "Jalali", "Shamsi", "Iranian"],
    },
    "fa": {
        "name": "\u0632\u0644\u0648\u0627\u062a\u0648",  # زلواتو
        "generic_name": "\u0645\u0628\u062f\u0644 \u062a\u0627\u0631\u06cc\u062e",  # مبدل تاریخ
        # تبدیل تاریخ میان تقویم میلادی و هجری خورشیدی (ایرانی)
        "comment": "\u062a\u0628\u062f\u06cc\u0644 \u062a\u0627\u0631\u06cc\u062e \u0645\u06cc\u0627\u0646 "
                   "\u062a\u0642\u0648\u06cc\u0645 \u0645\u06cc\u0644\u0627\u062f\u06cc \u0648 "
                   "\u0647\u062c\u0631\u06cc \u062e\u0648\u0631\u0634\u06cc\u062f\u06cc "
                   "(\u0627\u06cc\u0631\u0627\u0646\u06cc)",
        # تقویم، تاریخ، تبدیل تاریخ، میلادی، هجری خورشیدی، شمسی، جلالی، ایرانی
        "keywords": ["\u062a\u0642\u0648\u06cc\u0645", "\u062a\u0627\u0631\u06cc\u062e",
                     "\u062a\u0628\u062f\u06cc\u0644 \u062a\u0627\u0631\u06cc\u062e",
                     "\u0645\u06cc\u0644\u0627\u062f\u06cc",
                     "\u0647\u062c\u0631\u06cc \u062e\u0648\u0631\u0634\u06cc\u062f\u06cc",
                     "\u0634\u0645\u0633\u06cc", "\u062c\u0644\u0627\u0644\u06cc",
                     "\u0627\u06cc\u0631\u0627\u0646\u06cc"],
    },
}

METAINFO = {
    "en": {
        "name": "Zelvato",
        "summary": "Convert dates between the Gregorian and Solar Hijri calendars",
        "description": [
            "Zelvato converts a date between the Gregorian calendar and the Solar Hijri (Iranian) "
            "calendar, in both directions, for every day from 1 Farvardin 1304 to 29 Esfand 1406 "
            "(21 March 1925 to 19 March 2028).",
            "Latin or Persian digits",
            "The weekday and the month names of both calendars, in English and Persian",
            "A clear message in Persian and English for every date it cannot convert",
        ],
        "keywords": ["calendar", "date", "converter", "Gregorian", "Solar Hijri", "Jalali",
                     "Persian"],
    },
    "fa": {
        "name": DESKTOP["fa"]["name"],
        # تبدیل تاریخ میان تقویم میلادی و هجری خورشیدی
        "summary": "\u062a\u0628\u062f\u06cc\u0644 \u062a\u0627\u0631\u06cc\u062e \u0645\u06cc\u0627\u0646 "
                   "\u062a\u0642\u0648\u06cc\u0645 \u0645\u06cc\u0644\u0627\u062f\u06cc \u0648 "
                   "\u0647\u062c\u0631\u06cc \u062e\u0648\u0631\u0634\u06cc\u062f\u06cc",
        "description": [
            # زلواتو تاریخ را میان تقویم میلادی و تقویم هجری خورشیدی (ایرانی) در هر دو جهت تبدیل
            # می‌کند، برای همهٔ روزهای ۱ فروردین ۱۳۰۴ تا ۲۹ اسفند ۱۴۰۶ (۲۱ مارس ۱۹۲۵ تا ۱۹ مارس ۲۰۲۸).
            "\u0632\u0644\u0648\u0627\u062a\u0648 \u062a\u0627\u0631\u06cc\u062e \u0631\u0627 "
            "\u0645\u06cc\u0627\u0646 \u062a\u0642\u0648\u06cc\u0645 \u0645\u06cc\u0644\u0627\u062f\u06cc "
            "\u0648 \u062a\u0642\u0648\u06cc\u0645 \u0647\u062c\u0631\u06cc "
            "\u062e\u0648\u0631\u0634\u06cc\u062f\u06cc (\u0627\u06cc\u0631\u0627\u0646\u06cc) "
            "\u062f\u0631 \u0647\u0631 \u062f\u0648 \u062c\u0647\u062a \u062a\u0628\u062f\u06cc\u0644 "
            "\u0645\u06cc\u200c\u06a9\u0646\u062f\u060c \u0628\u0631\u0627\u06cc "
            "\u0647\u0645\u0647\u0654 \u0631\u0648\u0632\u0647\u0627\u06cc \u06f1 "
            "\u0641\u0631\u0648\u0631\u062f\u06cc\u0646 \u06f1\u06f3\u06f0\u06f4 \u062a\u0627 \u06f2\u06f9 "
            "\u0627\u0633\u0641\u0646\u062f \u06f1\u06f4\u06f0\u06f6 (\u06f2\u06f1 \u0645\u0627\u0631\u0633 "
            "\u06f1\u06f9\u06f2\u06f5 \u062a\u0627 \u06f1\u06f9 \u0645\u0627\u0631\u0633 "
            "\u06f2\u06f0\u06f2\u06f8).",
            # رقم‌های لاتین یا فارسی
            "\u0631\u0642\u0645\u200c\u0647\u0627\u06cc \u0644\u0627\u062a\u06cc\u0646 \u06cc\u0627 "
            "\u0641\u0627\u0631\u0633\u06cc",
            # نام روز هفته و نام ماه‌های هر دو تقویم، به انگلیسی و فارسی
            "\u0646\u0627\u0645 \u0631\u0648\u0632 \u0647\u0641\u062a\u0647 \u0648 \u0646\u0627\u0645 "
            "\u0645\u0627\u0647\u200c\u0647\u0627\u06cc \u0647\u0631 \u062f\u0648 "
            "\u062a\u0642\u0648\u06cc\u0645\u060c \u0628\u0647 \u0627\u0646\u06af\u0644\u06cc\u0633\u06cc "
            "\u0648 \u0641\u0627\u0631\u0633\u06cc",
            # پیامی روشن به فارسی و انگلیسی برای هر تاریخی که تبدیل‌پذیر نیست
            "\u067e\u06cc\u0627\u0645\u06cc \u0631\u0648\u0634\u0646 \u0628\u0647 "
            "\u0641\u0627\u0631\u0633\u06cc \u0648 \u0627\u0646\u06af\u0644\u06cc\u0633\u06cc "
            "\u0628\u0631\u0627\u06cc \u0647\u0631 \u062a\u0627\u0631\u06cc\u062e\u06cc \u06a9\u0647 "
            "\u062a\u0628\u062f\u06cc\u0644\u200c\u067e\u0630\u06cc\u0631 \u0646\u06cc\u0633\u062a",
        ],
        "keywords": DESKTOP["fa"]["keywords"][:7],
    },
}

# Each language read in a process of its own: GLib fixes the language list at its first use.
READER = r"""
import json, re, sys
import gi
gi.require_version("Gio", "2.0")
gi.require_version("AppStream", "1.0")
from gi.repository import AppStream, Gio
desktop_path, metainfo_path, language = sys.argv[1:4]
entry = Gio.DesktopAppInfo.new_from_filename(desktop_path)
metadata = AppStream.Metadata()
metadata.set_locale(language)
metadata.parse_file(Gio.File.new_for_path(metainfo_path), AppStream.FormatKind.XML)
component = metadata.get_component()
paragraphs = re.findall(r"<(?:p|li)>(.*?)</(?:p|li)>", component.get_description() or "", re.S)
print(json.dumps({
    "desktop": None if entry is None else {
        "name": entry.get_name(), "generic_name": entry.get_generic_name(),
        "comment": entry.get_description(), "keywords": list(entry.get_keywords())},
    "metainfo": {
        "name": component.get_name(), "summary": component.get_summary(),
        "description": [" ".join(p.split()) for p in paragraphs],
        "keywords": list(component.get_keywords())},
}))
"""


def read(desktop_path, metainfo_path, language):
    environment = dict(os.environ, LANGUAGE=language)
    output = subprocess.run([sys.executable, "-c", READER, desktop_path, metainfo_path, language],
                            env=environment, check=True, capture_output=True, text=True).stdout
    return json.loads(output)


def main():
    desktop_path, metainfo_path = sys.argv[1:3]
    failures = []
    for language in ("en", "fa"):
        shown = read(desktop_path, metainfo_path, language)
        if shown["desktop"] is None:
            failures.append(f"{language}: GLib shows no launcher for {desktop_path}")
        else:
            for field, expected in DESKTOP[language].items():
                if shown["desktop"][field] != expected:
                    failures.append(f"{language}: desktop entry {field}: {shown['desktop'][field]!r},"
                                    f" not {expected!r}")
        for field, expected in METAINFO[language].items():
            if shown["metainfo"][field] != expected:
                failures.append(f"{language}: metainfo {field}: {shown['metainfo'][field]!r},"
                                f" not {expected!r}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("The launcher and the software centre show every text, in English and in Persian.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
