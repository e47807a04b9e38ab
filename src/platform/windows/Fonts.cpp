// Fonts, where every workaround that only Wine needs lives: whether the program runs under Wine
// is asked here and nowhere else. On Windows itself each of these leaves Qt's own choice.
#include "HostFonts.h"
#include "Platform.h"

#include <QFont>
#include <QString>
#include <QtGlobal>

#include <windows.h>

#include <array>

namespace zelvato {

namespace {

bool RunningUnderWine() {
    // Wine's ntdll exports its version; Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// GDI resolves "MS Shell Dlg" and the like through the FontSubstitutes key; FreeType's font list
// holds only the fonts themselves, so the same aliases are handed to Qt.
void AddSystemFontSubstitutes() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                      L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        std::array<wchar_t, 256> name{};
        std::array<wchar_t, 256> value{};
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD valueBytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(value.data()), &valueBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        // Entries may name a character set after a comma ("Helv,0"); the family is before it.
        const QString from = QString::fromWCharArray(name.data(), nameLength).section(',', 0, 0);
        const QString to = QString::fromWCharArray(value.data()).section(',', 0, 0);
        if (!from.isEmpty() && !to.isEmpty())
            QFont::insertSubstitution(from, to);
    }
    RegCloseKey(key);
}

} // namespace

// Under Wine, Qt's FreeType engine hints fully by default, and at 144 dpi the rounded advances
// space letters unevenly ("Sola r-Hijri") and can swallow a space; vertical hinting keeps the
// design's advances.
QFont::HintingPreference ProgramHinting() {
    // Only where the program draws with FreeType; on Windows a preference other than the
    // default would move Qt from GDI to DirectWrite.
    return RunningUnderWine() ? QFont::PreferVerticalHinting : QFont::PreferDefaultHinting;
}

// Under Wine the file by its DOS name: a path without a drive letter would be taken on the
// current drive, which for a program started from its Start menu entry is C:. On Windows itself,
// where no such file exists, nothing.
QString HostTahomaFile() {
    // Wine's kernel32 turns a Unix path into the DOS name of the same file, on whichever drive
    // maps it; Windows' has no such function.
    using ToDosName = wchar_t* (*)(const char*);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const auto toDosName = kernel32 ? reinterpret_cast<ToDosName>(reinterpret_cast<void*>(
                                          GetProcAddress(kernel32, "wine_get_dos_file_name")))
                                    : nullptr;
    if (!toDosName)
        return {};
    wchar_t* dosName = toDosName(host::kTahomaFile);
    if (!dosName)
        return {};
    const QString path = QString::fromWCharArray(dosName);
    HeapFree(GetProcessHeap(), 0, dosName);
    return path;
}

// Under Wine, Qt's GDI glyph images lose a column of pixels at some sizes (a stem, the left of
// an "o", the top of a "j"), so there the program draws with Qt's FreeType engine and teaches it
// the system's font aliases.
void PrepareFontEngine() {
    if (!RunningUnderWine())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    AddSystemFontSubstitutes();
}

} // namespace zelvato
