"""CPack makes the Debian package: its fields, its Depends and the files it installs under /usr.

deb_package.py CPACK CPACK-CONFIG VERSION
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

from package_layout import INSTALLED_FILES, PROGRAM, Checks, require_tools

cpack, config, version = sys.argv[1:]
require_tools(("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"), ("file", "file"))
checks = Checks()


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


architecture = run("dpkg", "--print-architecture").strip()
with tempfile.TemporaryDirectory(prefix="yubikao-deb-") as folder:
    result = subprocess.run([cpack, "-G", "DEB", "--config", config, "-B", folder],
                            capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout + result.stderr, file=sys.stderr)
        sys.exit("cpack failed")
    packages = [os.path.basename(path) for path in glob.glob(os.path.join(folder, "*.deb"))]
    expected_name = f"yubikao_{version}_{architecture}.deb"
    checks.equal(packages, [expected_name], "the packages CPack made")
    if packages != [expected_name]:
        checks.finish()
    deb = os.path.join(folder, expected_name)

    fields = {}
    for field in ("Package", "Version", "Architecture", "Section", "Maintainer", "Depends",
                  "Description"):
        fields[field] = run("dpkg-deb", "--field", deb, field).strip()
    checks.equal(fields["Package"], "yubikao", "Package")
    checks.equal(fields["Version"], version, "Version")
    checks.equal(fields["Architecture"], architecture, "Architecture")
    checks.equal(fields["Section"], "games", "Section")
    checks.expect(re.fullmatch(r".+ <[^@ ]+@[^@ ]+>", fields["Maintainer"]),
                  f"Maintainer is not a name and address: {fields['Maintainer']!r}")
    checks.expect("あっちむいてホイ" in fields["Description"],
                  "the Description has no Japanese text")

    # The libraries come from dpkg-shlibdeps, with the versions their shlibs files ask for.
    depends = {}
    for item in fields["Depends"].split(","):
        match = re.fullmatch(r"\s*([a-z0-9][a-z0-9+.-]*)(?:\s*\((.*)\))?\s*", item)
        checks.expect(match, f"Depends entry not understood: {item!r}")
        if match:
            depends[match.group(1)] = match.group(2)
    for package in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libc6", "libstdc++6"):
        checks.expect(package in depends, f"Depends lacks {package}: {fields['Depends']}")
        checks.expect(depends.get(package, "").startswith(">="),
                      f"Depends has {package} without the version dpkg-shlibdeps gives it")
    for package in ("fonts-ipafont-gothic", "fonts-ipafont-mincho"):
        checks.expect(package in depends, f"Depends lacks {package}: {fields['Depends']}")

    # Exactly the installed files, under /usr, the program executable and stripped.
    files = {}
    for line in run("dpkg-deb", "--contents", deb).splitlines():
        mode, *_, path = line.split()
        if not mode.startswith("d"):
            files[path] = mode
    checks.equal(sorted(files), sorted("./usr/" + path for path in INSTALLED_FILES),
                 "files in the package")
    checks.equal(files.get("./usr/" + PROGRAM), "-rwxr-xr-x", f"mode of /usr/{PROGRAM}")
    unpacked = os.path.join(folder, "unpacked")
    run("dpkg-deb", "--extract", deb, unpacked)
    program = os.path.join(unpacked, "usr", PROGRAM)
    if os.path.exists(program):
        description = run("file", "--brief", program)
        checks.expect(", stripped" in description, f"/usr/{PROGRAM} is not stripped: {description}")

checks.finish()
