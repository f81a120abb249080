# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

"""Firefox's accessibility tree of the page, as a screen reader on Linux reads
it through AT-SPI: prints, as JSON, {role, name, description, disabled, value}
for every node of the document titled "Спиральная вставка", with roles named
as Chromium names them. Run on the session bus that Firefox is on."""

import json
import sys
import time
import warnings

warnings.filterwarnings("ignore", category=DeprecationWarning)
import pyatspi  # noqa: E402

ROLES = {"push button": "button", "entry": "textbox", "image": "image", "dialog": "dialog",
         "alert": "alertdialog", "document web": "RootWebArea"}


def showing(obj):
    return pyatspi.STATE_SHOWING in obj.getState().getStates()


def document():
    """The page's document in the tab shown; a closed tab's may linger a moment."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Firefox":
                continue
            found = pyatspi.findAllDescendants(app, lambda o: o.getRoleName() == "document web"
                                               and o.name == "Спиральная вставка" and showing(o))
            if found:
                return found[-1]
        time.sleep(0.1)
    sys.exit("no document «Спиральная вставка» in Firefox's tree")


def role_of(obj):
    """Firefox gives an alert dialog the dialog's role and says the ARIA role beside it."""
    role = obj.getRoleName()
    if "xml-roles:alertdialog" in obj.getAttributes():
        return "alertdialog"
    return ROLES.get(role, role)


def nodes(root):
    for obj in pyatspi.findAllDescendants(root, lambda o: True):
        states = {pyatspi.stateToString(s) for s in obj.getState().getStates()}
        role = obj.getRoleName()
        value = None
        if role == "entry":
            text = obj.queryText()
            value = text.getText(0, text.characterCount)
        yield {"role": role_of(obj), "name": obj.name or "", "description": obj.description or "",
               "disabled": "enabled" not in states, "value": value, "focused": "focused" in states}


print(json.dumps(list(nodes(document())), ensure_ascii=False))
