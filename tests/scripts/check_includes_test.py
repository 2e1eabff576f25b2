#!/usr/bin/env python3
"""scripts/check-includes on small trees: each case plants files and says what
the check must answer (exit status and the lines it must print)."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-includes")

# A tree in order: every floor includes one it may.
HOUSE = {
    "platform/format/Format.h": "",
    "platform/files/FileTarget.h": "",
    "platform/db/Query.h": '#include "platform/format/Format.h"\n',
    "platform/db/Location.cpp": '#include "platform/db/sqlite/Embedded.h"\n'
                                '#include "platform/db/postgres/Postgres.h"\n',
    "platform/db/dialect/Tokenizer.h": '#include "platform/db/Query.h"\n',
    "platform/db/sqlite/Embedded.h": '#include "platform/db/dialect/Tokenizer.h"\n',
    "platform/db/postgres/Postgres.h": '#include "platform/db/dialect/Tokenizer.h"\n',
    "platform/ui/Form.h": '#include "platform/db/Query.h"\n',
    "platform/report/Report.h": '#include "platform/ui/Form.h"\n',
    "platform/textprint/Grid.h": '#include "platform/files/FileTarget.h"\n',
    "suitedb/SuiteDb.cpp": '#include "platform/db/sqlite/Embedded.h"\n',
    "host/Helpers.h": '#include "platform/ui/Form.h"\n',
    "host/Helpers.cpp": '#include "Helpers.h"\n#include <QString>\n#include "sqlite3.h"\n',
    "framework/Form5.h": '#include "host/Helpers.h"\n',
    "errorwindow/Erro.h": '#include "framework/Form5.h"\n',
    "printing/Printout.h": '#include "host/Helpers.h"\n#include "platform/report/Report.h"\n'
                           '#include "platform/textprint/Grid.h"\n'
                           '#include "platform/db/Query.h"\n#include "platform/format/Format.h"\n',
    "bulletin/Window.h": '#include "printing/Printout.h"\n#include "framework/Form5.h"\n',
    "module/Library.cpp": '#include "errorwindow/Erro.h"\n#include "bulletin/Window.h"\n',
    "apps/korva-print/main.cpp": '#include "printing/Printout.h"\n'
                                 '#include "suitedb/SuiteDb.cpp"\n',
    "apps/korva-host/main.cpp": '#include "module/Library.cpp"\n',
    "tests/host/test.cpp": '#include "module/Library.cpp"\n',
    "scripts/notes.txt": '#include "module/Library.cpp"\n',
}

CROSS = '#include "platform/db/postgres/Postgres.h"\n'
LISTED = "platform/db/sqlite/Rewriter.cpp -> platform/db/postgres/Postgres.h\n"


def offence(name, floor, line, target):
    """A file of floor that includes with line what it may not: target/."""
    return (name, {f"{floor}/Bad.cpp": line + "\n"}, "", [], 1,
            [f"{floor}/Bad.cpp:1: {floor}/ may not include {target}/"])


# name, files added to HOUSE, exceptions list, extra arguments, exit status, printed lines
CASES = [
    ("house in order", {}, "", [], 0, []),
    ("host includes framework, on line 2", {"host/Bad.cpp": '\n#include "framework/Form5.h"\n'},
     "", [], 1, ['host/Bad.cpp:2: host/ may not include framework/ ("framework/Form5.h")']),
    offence("host includes upward by a relative path", "host", '#include "../errorwindow/Erro.h"',
            "errorwindow"),
    offence("host includes upward in angle brackets", "host", "#  include <framework/Form5.h>",
            "framework"),
    offence("host includes the suite's database", "host", '#include "suitedb/SuiteDb.cpp"',
            "suitedb"),
    offence("framework includes the error window", "framework", '#include "errorwindow/Erro.h"',
            "errorwindow"),
    offence("printing includes a window", "printing", '#include "platform/ui/Form.h"',
            "platform/ui"),
    offence("printing includes framework", "printing", '#include "framework/Form5.h"', "framework"),
    offence("printing includes a backend", "printing", '#include "platform/db/sqlite/Embedded.h"',
            "platform/db/sqlite"),
    offence("the headless printer includes a window", "apps/korva-print",
            '#include "platform/ui/Form.h"', "platform/ui"),
    offence("the session layer includes a window", "platform/db", '#include "platform/ui/Form.h"',
            "platform/ui"),
    offence("the session layer includes a report", "platform/db",
            '#include "platform/report/Report.h"', "platform/report"),
    offence("the session layer includes the text printer", "platform/db",
            '#include "platform/textprint/Grid.h"', "platform/textprint"),
    offence("a leaf includes another part of platform", "platform/files",
            '#include "platform/format/Format.h"', "platform/format"),
    offence("a window includes a backend", "platform/ui",
            '#include "platform/db/sqlite/Embedded.h"', "platform/db/sqlite"),
    offence("the dialect includes a backend", "platform/db/dialect",
            '#include "platform/db/sqlite/Embedded.h"', "platform/db/sqlite"),
    offence("a module file includes a test", "bulletin", '#include "tests/host/test.cpp"', "tests"),
    ("a file on no floor", {"tools/Thing.cpp": ""}, "", [], 1, ["tools/Thing.cpp: on no floor"]),
    ("one backend includes the other", {"platform/db/sqlite/Rewriter.cpp": CROSS}, "", [], 1,
     ["platform/db/sqlite/Rewriter.cpp:1: platform/db/sqlite/ may not include "
      "platform/db/postgres/"]),
    # The backends are isolated strictly by default: a list of exceptions
    # lets nothing through and is itself refused.
    ("a listed backend include", {"platform/db/sqlite/Rewriter.cpp": CROSS}, LISTED, [], 1,
     ["the backends are isolated strictly; delete this list",
      "platform/db/sqlite/Rewriter.cpp:1: platform/db/sqlite/ may not include "
      "platform/db/postgres/"]),
    ("a listed backend include that is gone", {}, LISTED, [], 1,
     ["the backends are isolated strictly; delete this list"]),
    ("a listed include that is not between the backends",
     {"host/Bad.cpp": '#include "framework/Form5.h"\n'}, "host/Bad.cpp -> framework/Form5.h\n", [],
     1, ["the backends are isolated strictly; delete this list",
         "host/Bad.cpp:1: host/ may not include framework/"]),
    ("a listed backend include under strict isolation",
     {"platform/db/sqlite/Rewriter.cpp": CROSS}, LISTED, ["--strict-backend-isolation"], 1,
     ["the backends are isolated strictly; delete this list",
      "platform/db/sqlite/Rewriter.cpp:1: platform/db/sqlite/ may not include "
      "platform/db/postgres/"]),
]


def plant(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for name, files, exceptions, arguments, status, lines in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, {**HOUSE, **files})
                listed = os.path.join(root, "backend-exceptions")
                with open(listed, "w", encoding="utf-8") as f:
                    f.write(exceptions)
                command = [sys.executable, SCRIPT, "--root", root, "--exceptions", listed]
                run = subprocess.run(command + arguments, capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                for line in lines:
                    self.assertIn(line, run.stdout)


if __name__ == "__main__":
    unittest.main()
