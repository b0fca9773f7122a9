#!/usr/bin/env python3
"""What a screen reader learns of a program over AT-SPI, as JSON.

  accessible-tree.py listen LOG   writes each window activation and focus change as a line of
                                  JSON to LOG, after a first line "listening" once registered
  accessible-tree.py tree PID     prints the accessible tree of the application of process PID:
                                  role, name and states of each object, and the text of those
                                  that have one
"""
import json
import sys

import pyatspi


def describe(accessible):
    node = {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "states": sorted(
            pyatspi.stateToString(s) for s in accessible.getState().getStates()),
    }
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return node
    node["text"] = text.getText(0, -1)
    node["selections"] = [list(text.getSelection(i)) for i in range(text.getNSelections())]
    node["caret"] = text.caretOffset
    return node


def tree(accessible):
    node = describe(accessible)
    node["children"] = [tree(child) for child in accessible if child is not None]
    return node


def application_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def listen(log_path):
    log = open(log_path, "a", buffering=1)

    def on_event(event):
        source = event.source
        log.write(json.dumps({
            "type": event.type,
            "detail": event.detail1,
            "role": source.getRoleName() if source else "",
            "name": source.name if source else "",
        }, ensure_ascii=False) + "\n")

    pyatspi.Registry.registerEventListener(on_event, "window:activate",
                                           "object:state-changed:focused")
    log.write("listening\n")
    pyatspi.Registry.start()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "listen":
        listen(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "tree":
        app = application_of(int(sys.argv[2]))
        if app is None:
            print("null")
            return
        print(json.dumps(tree(app), ensure_ascii=False))
    else:
        sys.exit(__doc__)


main()
