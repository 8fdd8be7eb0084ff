"""Runs a validator on a packaging file: validate.py TOOL DEBIAN-PACKAGE ARGUMENT...

Fails when the tool is missing, exits non-zero, or reports anything at all: an error, a warning,
a hint (desktop-file-validate) or an info (appstreamcli); the files are ours and can be clean.
"""

import re
import subprocess
import sys

from package_layout import require_tools

tool, package, *arguments = sys.argv[1:]
require_tools((tool, package))
result = subprocess.run([tool, *arguments], capture_output=True, text=True)
report = result.stdout + result.stderr
print(report, end="")
complaints = re.findall(r"^(?:.*\b(?:error|warning|hint):|\s*[EWI]: ).*$", report, re.MULTILINE)
if result.returncode != 0 or complaints:
    print(f"{tool} failed (exit status {result.returncode})", file=sys.stderr)
    sys.exit(1)
