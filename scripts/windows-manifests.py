#!/usr/bin/env python3
"""What the Windows package managers read of a release, and its bills of materials.

    windows-manifests.py write FACTS DIST QT_SOURCE QT_PREFIX TOOLCHAIN
        from the project's facts (FACTS, the release.json CMake configures), the packages in DIST
        and what Qt for Windows was built from and with (QT_SOURCE, Debian's qt6-base source
        folder; QT_PREFIX, where it is installed; TOOLCHAIN, the versions of the Debian packages
        of MinGW-w64 that built it, "PACKAGE VERSION SOURCE_VERSION" a line, as dpkg-query
        lists them),
        writes into DIST:
          winget/manifests/q/PUBLISHER/NAME/VERSION/   a multi-file manifest of the Windows
                                                       Package Manager (schema 1.10.0): version,
                                                       installers, en-US and fa-IR
          scoop/zelvato.json                           a Scoop app manifest of the zip
          PACKAGE.spdx.json                            an SPDX 2.3 document for each package:
                                                       what it holds, whose it is, each file's
                                                       checksums
    windows-manifests.py check DIST SCHEMAS
        validates every manifest and document in DIST against the official schemas in SCHEMAS,
        and against the packages there: their SHA-256, the installers' product codes, the
        version, the zip's folder and program, and each package's files and checksums. Fails,
        saying what differs.

Nothing here is written by hand: a package built again makes its manifests again.
"""
import datetime
import hashlib
import io
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
MANIFEST_VERSION = "1.10.0"
SCHEMA_URL = "https://aka.ms/winget-manifest.{kind}.1.10.0.schema.json"


# ---- The packages as built --------------------------------------------------------------------

def sha256(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


def packages(dist: pathlib.Path, name: str) -> dict[str, pathlib.Path]:
    found = {kind: dist / f"{name}{suffix}" for kind, suffix in
             (("zip", ".zip"), ("machine", ".msi"), ("user", "-user.msi"))}
    missing = [str(p) for p in found.values() if not p.is_file()]
    if missing:
        sys.exit(f"windows-manifests: no package {', '.join(missing)}")
    return found


def msi_property(msi: pathlib.Path, name: str) -> str:
    table = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                           capture_output=True, text=True).stdout
    for line in table.replace("\r", "").splitlines():
        key, _, value = line.partition("\t")
        if key == name:
            return value
    sys.exit(f"windows-manifests: {msi} has no {name}")


def contents(package: pathlib.Path) -> dict[str, bytes]:
    """Each file a package holds, by its path inside the program's folder."""
    if package.suffix == ".zip":
        with zipfile.ZipFile(package) as archive:
            names = [n for n in archive.namelist() if not n.endswith("/")]
            top = {n.split("/", 1)[0] for n in names}
            if len(top) != 1:
                sys.exit(f"windows-manifests: {package} holds not one folder but {sorted(top)}")
            return {n.split("/", 1)[1]: archive.read(n) for n in names}
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(["msiextract", "-C", scratch, str(package)], check=True,
                       stdout=subprocess.DEVNULL)
        programs = [p for p in pathlib.Path(scratch).rglob("zelvato.exe")]
        if len(programs) != 1:
            sys.exit(f"windows-manifests: {package} holds {len(programs)} programs")
        folder = programs[0].parent
        return {str(p.relative_to(folder)): p.read_bytes()
                for p in sorted(folder.rglob("*")) if p.is_file()}


# ---- The Windows Package Manager and Scoop ----------------------------------------------------

def yaml_text(kind: str, fields: dict) -> str:
    """A manifest file as the community repository writes them: its schema named first."""
    import yaml
    return (f"# yaml-language-server: $schema={SCHEMA_URL.format(kind=kind)}\n\n" +
            yaml.safe_dump(fields, allow_unicode=True, sort_keys=False, width=100))


def metainfo_texts(path: str) -> dict[str, dict[str, str]]:
    """The name and summary of the software centre's file, by language ("" for English)."""
    import xml.etree.ElementTree as ET
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    root = ET.parse(path).getroot()
    texts: dict[str, dict[str, str]] = {}
    for field in ("name", "summary"):
        for element in root.findall(field):
            texts.setdefault(element.get(lang, ""), {})[field] = element.text.strip()
    description = root.find("description")
    for paragraph in description.findall("p"):
        texts.setdefault(paragraph.get(lang, ""), {})["description"] = " ".join(
            paragraph.text.split())
    return texts


def winget(facts: dict, dist: pathlib.Path, built: dict[str, pathlib.Path], date: str) -> None:
    publisher, name = facts["identifier"].split(".", 1)
    folder = (dist / "winget" / "manifests" / publisher[0].lower() / publisher / name /
              facts["version"])
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.yaml"):
        old.unlink()
    common = {"PackageIdentifier": facts["identifier"], "PackageVersion": facts["version"]}
    ident = facts["identifier"]
    (folder / f"{ident}.yaml").write_text(yaml_text("version", {
        **common, "DefaultLocale": "en-US", "ManifestType": "version",
        "ManifestVersion": MANIFEST_VERSION}), encoding="utf-8")

    def url(package):
        return f"{facts['download']}/{package.name}"
    msi = [{"Architecture": "x64", "InstallerType": "msi", "Scope": scope,
            "InstallerUrl": url(built[key]), "InstallerSha256": sha256(built[key].read_bytes()).upper(),
            "ProductCode": msi_property(built[key], "ProductCode"),
            "UpgradeBehavior": "install"}
           for key, scope in (("machine", "machine"), ("user", "user"))]
    portable = {"Architecture": "x64", "InstallerType": "zip", "NestedInstallerType": "portable",
                "NestedInstallerFiles": [{"RelativeFilePath": f"{facts['package']}\\zelvato.exe",
                                          "PortableCommandAlias": "zelvato"}],
                "InstallerUrl": url(built["zip"]),
                "InstallerSha256": sha256(built["zip"].read_bytes()).upper()}
    (folder / f"{ident}.installer.yaml").write_text(yaml_text("installer", {
        **common, "MinimumOSVersion": "10.0.0.0", "ReleaseDate": date,
        "Installers": msi + [portable], "ManifestType": "installer",
        "ManifestVersion": MANIFEST_VERSION}), encoding="utf-8")

    texts = metainfo_texts(facts["metainfo"])
    locale = {"Publisher": facts["publisher"], "PublisherUrl": facts["homepage"],
              "PackageUrl": facts["homepage"], "License": "Proprietary",
              "Copyright": facts["copyright"]}
    (folder / f"{ident}.locale.en-US.yaml").write_text(yaml_text("defaultLocale", {
        **common, "PackageLocale": "en-US", **locale, "PackageName": texts[""]["name"],
        "ShortDescription": texts[""]["summary"], "Description": texts[""]["description"],
        "Moniker": "zelvato", "Tags": ["calendar", "date", "persian", "solar-hijri", "jalali"],
        "ManifestType": "defaultLocale", "ManifestVersion": MANIFEST_VERSION}), encoding="utf-8")
    (folder / f"{ident}.locale.fa-IR.yaml").write_text(yaml_text("locale", {
        **common, "PackageLocale": "fa-IR", **locale, "PackageName": texts["fa"]["name"],
        "ShortDescription": texts["fa"]["summary"], "Description": texts["fa"]["description"],
        "ManifestType": "locale", "ManifestVersion": MANIFEST_VERSION}), encoding="utf-8")


def scoop(facts: dict, dist: pathlib.Path, built: dict[str, pathlib.Path]) -> None:
    (dist / "scoop").mkdir(exist_ok=True)
    zip_name = built["zip"].name
    versioned = zip_name.replace(facts["version"], "$version")
    manifest = {
        "version": facts["version"],
        "description": facts["comment"],
        "homepage": facts["homepage"],
        "license": {"identifier": "Proprietary", "url": f"{facts['homepage']}/licence"},
        "architecture": {"64bit": {"url": f"{facts['download']}/{zip_name}",
                                   "hash": sha256(built["zip"].read_bytes())}},
        "extract_dir": facts["package"],
        "bin": "zelvato.exe",
        "shortcuts": [["zelvato.exe", facts["name"]]],
        "checkver": {"url": f"{facts['download']}/",
                     "regex": re.escape(zip_name).replace(re.escape(facts["version"]),
                                                          r"([\d.]+)")},
        "autoupdate": {"architecture": {"64bit": {
            "url": f"{facts['download']}/{versioned}",
            "hash": {"url": f"{facts['download']}/SHA256SUMS"}}},
            "extract_dir": facts["package"].replace(facts["version"], "$version")},
    }
    (dist / "scoop" / "zelvato.json").write_text(
        json.dumps(manifest, indent=4, ensure_ascii=False) + "\n", encoding="utf-8")


# ---- The bills of materials -------------------------------------------------------------------

def toolchain_versions(toolchain: pathlib.Path) -> dict[str, tuple[str, str]]:
    """Each package's own version and its source package's (which differ where Debian's
    packaging has a version of its own, as gcc-mingw-w64's does: binary 12.2.0-14+deb12u1+25.2+b1,
    source 25.2)."""
    versions = {}
    for line in toolchain.read_text().splitlines():
        if line.strip():
            package, version, source = line.split()
            versions[package] = (version, source)
    return versions


def components(facts: dict, qt_source: pathlib.Path, qt_prefix: pathlib.Path,
               toolchain: pathlib.Path) -> list[dict]:
    """Zelvato and everything its packages ship from others, with where each file comes from
    (a pattern of paths inside the program's folder)."""
    changelog = (qt_source / "debian" / "changelog").read_text().splitlines()[0]
    qt_debian = re.search(r"\(([^)]+)\)", changelog).group(1)
    series = [line.split()[0] for line in (qt_source / "debian/patches/series").read_text()
              .splitlines() if line.strip() and not line.startswith("#")]
    ours = re.search(r"^patches=\(([^)]*)\)", (ROOT / "scripts/windows-qt.sh").read_text(),
                     re.M).group(1).split()
    versions = toolchain_versions(toolchain)
    gcc, gcc_source = versions["gcc-mingw-w64-x86-64-posix"]
    mingw, mingw_source = versions["mingw-w64-x86-64-dev"]
    # GCC's two libraries come from one source package, under one licence.
    gcc_runtime = {
        "version": gcc, "supplier": "Organization: Free Software Foundation",
        "download": "https://deb.debian.org/debian/pool/main/g/gcc-mingw-w64/",
        "licence": "GPL-3.0-or-later WITH GCC-exception-3.1", "purpose": "LIBRARY",
        "copyright": "Copyright (C) Free Software Foundation, Inc.",
        "source": f"Debian's gcc-mingw-w64 {gcc_source} (its binary packages {gcc})",
        "purl": f"pkg:deb/debian/gcc-mingw-w64@{gcc_source}?arch=source"}
    listed = [
        {"id": "Zelvato", "name": facts["name"], "version": facts["version"],
         "supplier": f"Organization: {facts['publisher']} ({facts['maker_email']})",
         "download": facts["homepage"], "licence": facts["licence"], "purpose": "APPLICATION",
         "copyright": facts["copyright"], "files": r"zelvato\.exe|README\.txt"},
        {"id": "Qt", "name": "Qt (qtbase: Core, Gui, Widgets, the windows platform and the "
         "windowsvista style)", "version": qt_debian.split("+")[0],
         "supplier": "Organization: The Qt Company",
         "download": "https://deb.debian.org/debian/pool/main/q/qt6-base/",
         "licence": "LGPL-3.0-only", "declared": "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only",
         "purpose": "LIBRARY", "copyright": "Copyright (C) The Qt Company Ltd. and others",
         "source": (f"Built for Windows from Debian's qt6-base source package {qt_debian}, with "
                    f"Debian's patches ({', '.join(series)}) and two changes of this build's "
                    f"({', '.join(ours)}; scripts/windows-qt.sh)"),
         "purl": f"pkg:deb/debian/qt6-base@{qt_debian}?arch=source",
         "files": r"Qt6\w+\.dll|platforms/.*|styles/.*|licenses/(qt|3rdparty)/.*"},
        {"id": "libgcc", "name": "libgcc (GCC's runtime for MinGW-w64)", **gcc_runtime,
         "files": r"libgcc_s_seh-1\.dll|licenses/mingw-w64-gcc-runtime/.*"},
        {"id": "libstdcxx", "name": "libstdc++ (GCC's C++ library for MinGW-w64)", **gcc_runtime,
         "files": r"libstdc\+\+-6\.dll"},
        {"id": "winpthreads", "name": "winpthreads (MinGW-w64's POSIX threads)",
         "version": mingw, "supplier": "Organization: mingw-w64 project",
         "download": "https://deb.debian.org/debian/pool/main/m/mingw-w64/",
         "licence": "MIT AND BSD-3-Clause", "purpose": "LIBRARY",
         "copyright": "Copyright (c) 2011-2016 mingw-w64 project; Copyright (c) 2010 Lockless Inc.",
         "source": f"Debian's mingw-w64 {mingw_source}",
         "purl": f"pkg:deb/debian/mingw-w64@{mingw_source}?arch=source",
         "files": r"libwinpthread-1\.dll|licenses/mingw-w64-winpthreads/.*"},
    ]
    # The libraries built into Qt's own, as Qt names them.
    for attribution in sorted((qt_prefix / "licenses" / "3rdparty").glob("*/qt_attribution.json")):
        data = json.loads(attribution.read_text(), strict=False)  # Qt writes tabs in strings
        for entry in data if isinstance(data, list) else [data]:
            listed.append({
                "id": "Qt-" + re.sub(r"[^A-Za-z0-9.-]", "-", entry.get("Id", entry["Name"])),
                "name": entry["Name"], "version": entry.get("Version", "NOASSERTION"),
                "supplier": "NOASSERTION",
                "download": entry.get("DownloadLocation") or entry.get("Homepage") or "NOASSERTION",
                "licence": spdx_expression(entry.get("LicenseId", "")), "purpose": "LIBRARY",
                "copyright": " ".join(entry.get("Copyright", "NOASSERTION").split()),
                "source": "built into Qt's libraries", "within": "Qt"})
    return listed


def spdx_expression(text: str) -> str:
    """Qt's licence id as an SPDX expression, where it is one (Qt writes "ICC License" too)."""
    text = re.sub(r"\b(or|and|with)\b", lambda m: m.group(1).upper(), text.strip())
    token = r"[A-Za-z0-9.+-]+"
    if re.fullmatch(rf"\(?{token}\)?(?: (?:AND|OR|WITH) \(?{token}\)?)*", text):
        return text
    return "NOASSERTION"


def spdx_package(c: dict) -> dict:
    package = {"SPDXID": f"SPDXRef-Package-{c['id']}", "name": c["name"],
               "versionInfo": c["version"], "supplier": c["supplier"],
               "downloadLocation": c["download"], "filesAnalyzed": False,
               "licenseConcluded": c["licence"], "licenseDeclared": c.get("declared", c["licence"]),
               "copyrightText": c["copyright"], "primaryPackagePurpose": c["purpose"]}
    if "source" in c:
        package["sourceInfo"] = c["source"]
    if "purl" in c:
        package["externalRefs"] = [{"referenceCategory": "PACKAGE-MANAGER",
                                    "referenceType": "purl", "referenceLocator": c["purl"]}]
    return package


def licence_text() -> str:
    """The program's own licence, as debian/copyright words it."""
    text = (ROOT / "debian" / "copyright").read_text()
    match = re.search(r"^License: LicenseRef-proprietary\n((?: .*\n)+)", text, re.M)
    return "\n".join("" if l.strip() == "." else l[1:] for l in match.group(1).splitlines())


def bill(facts: dict, package: pathlib.Path, held: dict[str, bytes], listed: list[dict],
         created: str) -> dict:
    digest = sha256(package.read_bytes())
    download = {"SPDXID": "SPDXRef-Package-download", "name": package.name,
                "versionInfo": facts["version"],
                "supplier": f"Organization: {facts['publisher']} ({facts['maker_email']})",
                "downloadLocation": f"{facts['download']}/{package.name}",
                "filesAnalyzed": False,
                "checksums": [{"algorithm": "SHA256", "checksumValue": digest}],
                "licenseConcluded": "NOASSERTION", "licenseDeclared": "NOASSERTION",
                "copyrightText": facts["copyright"],
                "primaryPackagePurpose": "ARCHIVE" if package.suffix == ".zip" else "INSTALL"}
    files, relationships = [], [{"spdxElementId": "SPDXRef-DOCUMENT",
                                 "relationshipType": "DESCRIBES",
                                 "relatedSpdxElement": "SPDXRef-Package-download"}]
    owners = [c for c in listed if "files" in c]
    for c in listed:
        relationships.append({"spdxElementId": f"SPDXRef-Package-{c.get('within', 'download')}",
                              "relationshipType": "CONTAINS",
                              "relatedSpdxElement": f"SPDXRef-Package-{c['id']}"})
    for number, (path, data) in enumerate(sorted(held.items()), 1):
        owner = [c for c in owners if re.fullmatch(c["files"], path.replace(os.sep, "/"))]
        if len(owner) != 1:
            sys.exit(f"windows-manifests: {package.name}: {path} belongs to "
                     f"{[c['id'] for c in owner] or 'no component'}")
        spdxid = f"SPDXRef-File-{number}"
        files.append({"SPDXID": spdxid, "fileName": "./" + path.replace(os.sep, "/"),
                      "checksums": [{"algorithm": "SHA1",
                                     "checksumValue": hashlib.sha1(data).hexdigest()},
                                    {"algorithm": "SHA256", "checksumValue": sha256(data)}],
                      "licenseConcluded": owner[0]["licence"], "copyrightText": "NOASSERTION"})
        relationships.append({"spdxElementId": f"SPDXRef-Package-{owner[0]['id']}",
                              "relationshipType": "CONTAINS", "relatedSpdxElement": spdxid})
    return {
        "spdxVersion": "SPDX-2.3", "dataLicense": "CC0-1.0", "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"{package.name}, what it holds",
        "documentNamespace": f"{facts['homepage']}/spdx/{package.name}-{digest}",
        "creationInfo": {"created": created,
                         "creators": [f"Organization: {facts['publisher']}",
                                      "Tool: windows-manifests.py"]},
        "documentDescribes": ["SPDXRef-Package-download"],
        "packages": [download] + [spdx_package(c) for c in listed],
        "files": files, "relationships": relationships,
        "hasExtractedLicensingInfos": [{"licenseId": "LicenseRef-proprietary",
                                        "name": f"{facts['publisher']}'s licence",
                                        "extractedText": licence_text()}],
    }


def write(facts_path: str, dist_path: str, qt_source: str, qt_prefix: str,
          toolchain: str) -> int:
    facts = json.loads(pathlib.Path(facts_path).read_text())
    dist = pathlib.Path(dist_path)
    built = packages(dist, facts["package"])
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    when = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
    winget(facts, dist, built, when.strftime("%Y-%m-%d"))
    scoop(facts, dist, built)
    listed = components(facts, pathlib.Path(qt_source), pathlib.Path(qt_prefix),
                        pathlib.Path(toolchain))
    for package in built.values():
        document = bill(facts, package, contents(package), listed,
                        when.strftime("%Y-%m-%dT%H:%M:%SZ"))
        (dist / f"{package.name}.spdx.json").write_text(
            json.dumps(document, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    return 0


# ---- The check --------------------------------------------------------------------------------

def check(dist_path: str, schemas_path: str) -> int:
    import jsonschema
    import yaml
    dist, schemas = pathlib.Path(dist_path), pathlib.Path(schemas_path)
    faults: list[str] = []

    def valid(document, schema_file, what):
        schema = json.loads((schemas / schema_file).read_text())
        for error in jsonschema.Draft7Validator(schema).iter_errors(document):
            faults.append(f"{what}: {'/'.join(map(str, error.path))}: {error.message}")

    folders = sorted((dist / "winget" / "manifests").glob("*/*/*/*"))
    if len(folders) != 1:
        faults.append(f"not one winget manifest folder: {folders}")
        return report(faults)
    folder = folders[0]
    version = folder.name
    files = {p.name: yaml.safe_load(p.read_text(encoding="utf-8")) for p in folder.glob("*.yaml")}
    kinds = {"version": "version", "installer": "installer", "defaultLocale": "defaultLocale",
             "locale": "locale"}
    seen = {}
    for name, manifest in files.items():
        kind = manifest.get("ManifestType")
        if kind not in kinds:
            faults.append(f"{name}: a manifest of no known type ({kind})")
            continue
        valid(manifest, f"winget-manifest.{kind}.1.10.0.json", name)
        seen.setdefault(kind, []).append(manifest)
        if manifest.get("PackageVersion") != version:
            faults.append(f"{name}: version {manifest.get('PackageVersion')}, in the folder of "
                          f"{version}")
        if folder.parent.name != manifest.get("PackageIdentifier", "").split(".", 1)[-1]:
            faults.append(f"{name}: {manifest.get('PackageIdentifier')} in {folder}")
    for kind in kinds:
        if len(seen.get(kind, [])) != 1:
            faults.append(f"{len(seen.get(kind, []))} {kind} manifests, not one")
    if faults:
        return report(faults)
    installer = seen["installer"][0]
    name = f"zelvato-{version}-win64"
    built = packages(dist, name)
    by_type = {(i["InstallerType"], i.get("Scope")): i for i in installer["Installers"]}
    for key, wanted in (("machine", ("msi", "machine")), ("user", ("msi", "user")),
                        ("zip", ("zip", None))):
        entry = by_type.get(wanted)
        if not entry:
            faults.append(f"the installer manifest has no {wanted} installer")
            continue
        if entry["InstallerSha256"].lower() != sha256(built[key].read_bytes()):
            faults.append(f"the {key} installer's hash is not {built[key].name}'s")
        if not entry["InstallerUrl"].endswith("/" + built[key].name):
            faults.append(f"the {key} installer's address names no {built[key].name}")
        if key != "zip" and entry.get("ProductCode") != msi_property(built[key], "ProductCode"):
            faults.append(f"the {key} installer's product code is not {built[key].name}'s")
    held = contents(built["zip"])
    portable = by_type.get(("zip", None), {}).get("NestedInstallerFiles", [{}])[0]
    folder_name, _, program = portable.get("RelativeFilePath", "").partition("\\")
    with zipfile.ZipFile(built["zip"]) as archive:
        top = {n.split("/", 1)[0] for n in archive.namelist()}
    if top != {folder_name} or program not in held:
        faults.append(f"the portable program {portable.get('RelativeFilePath')} is not in the "
                      f"zip's folder {sorted(top)}")
    locales = {m["PackageLocale"]: m for m in seen["defaultLocale"] + seen["locale"]}
    if not re.search("[\u0600-\u06ff]", locales.get("fa-IR", {}).get("ShortDescription", "")):
        faults.append("the fa-IR manifest's description is not Persian")

    scoop_file = dist / "scoop" / "zelvato.json"
    manifest = json.loads(scoop_file.read_text(encoding="utf-8"))
    valid(manifest, "scoop-manifest.schema.json", "scoop/zelvato.json")
    app = manifest.get("architecture", {}).get("64bit", {})
    if manifest.get("version") != version:
        faults.append(f"the Scoop manifest's version is {manifest.get('version')}")
    if app.get("hash") != sha256(built["zip"].read_bytes()):
        faults.append("the Scoop manifest's hash is not the zip's")
    if manifest.get("extract_dir") not in top:
        faults.append(f"the Scoop manifest extracts {manifest.get('extract_dir')}, not the zip's "
                      f"folder")

    for key, package in built.items():
        document_file = dist / f"{package.name}.spdx.json"
        if not document_file.is_file():
            faults.append(f"no bill of materials for {package.name}")
            continue
        document = json.loads(document_file.read_text(encoding="utf-8"))
        valid(document, "spdx-2.3.schema.json", document_file.name)
        top_package = [p for p in document["packages"] if p["SPDXID"] == "SPDXRef-Package-download"]
        if not top_package or top_package[0]["checksums"][0]["checksumValue"] != sha256(
                package.read_bytes()):
            faults.append(f"{document_file.name}: not {package.name}'s checksum")
        listed = {f["fileName"][2:]: {c["algorithm"]: c["checksumValue"] for c in f["checksums"]}
                  for f in document["files"]}
        actual = {p.replace(os.sep, "/"): d for p, d in contents(package).items()}
        for path in sorted(set(actual) - set(listed)):
            faults.append(f"{document_file.name}: {path} is in the package, not in the document")
        for path in sorted(set(listed) - set(actual)):
            faults.append(f"{document_file.name}: {path} is in the document, not in the package")
        for path in sorted(set(listed) & set(actual)):
            if listed[path].get("SHA256") != sha256(actual[path]):
                faults.append(f"{document_file.name}: {path}'s checksum is not the package's")
    return report(faults)


def report(faults: list[str]) -> int:
    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print("the manifests and the bills of materials are the packages'")
    return 1 if faults else 0


def main() -> int:
    args = sys.argv[1:]
    if args[:1] == ["write"] and len(args) == 6:
        return write(*args[1:])
    if args[:1] == ["check"] and len(args) == 3:
        return check(*args[1:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
