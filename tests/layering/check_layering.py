#!/usr/bin/env python3
"""Checks the libraries' #include lines against the layering of the program.

A library may include its own headers and those of the libraries it builds on, never one above
it. OpenGL and QtWidgets headers stay in the files whose role is drawing or widgets, so that the
rest of each library builds and tests without a window or a context. No library below the window,
nor its tests, names the window or its 3D view in code: whoever needs them is given them. A scene's
document and the project library stay free of the editing state held over it.

Usage: check_layering.py SOURCE_DIR QT_WIDGETS_INCLUDE_DIR
Prints every offending line and exits 1 when there is one.
"""

import os
import re
import sys

# What each library may use, besides itself: the whole chain below it.
ALLOWED = {
    "core": set(),
    "services": {"core"},
    "geometry": {"core"},
    "catalogue": {"core", "geometry"},
    "scene": {"core", "geometry", "catalogue"},
    "project": {"core", "geometry", "catalogue", "scene"},
    "reports": {"core", "geometry", "catalogue", "scene"},
    "orders": {"core", "geometry", "catalogue", "scene", "reports", "services"},
    "app": {"core", "geometry", "catalogue", "scene", "project", "reports", "orders", "services"},
}
# Developer tools link what they need, never the program itself.
TOOLS_ALLOWED = set(ALLOWED) - {"app"}

# Files whose role is OpenGL or widgets, by name; folders whose files all have that role.
ROLE_PATTERNS = [
    re.compile(r".*_gl\.(cpp|h)$"),
    re.compile(r"^gl_.*\.(cpp|h)$"),
    re.compile(r".*_draw\.(cpp|h)$"),
    re.compile(r".*_dialog\.(cpp|h)$"),
    re.compile(r".*_window\.(cpp|h)$"),
    re.compile(r".*_widget\.(cpp|h)$"),
    # The main window and the files its class is split into, named as the program names them.
    re.compile(r"^mainwindow(_\w+)?\.(cpp|h)$"),
]
ROLE_FOLDERS = {"forms", "view", "docks", "dialogs"}
# Files whose role is GL or widgets though their names do not say so.
ROLE_FILES = {
    "core/qtgui_input_fields.cpp",    # binds form widgets to values
    "core/qtgui_input_fields.h",
    "core/exception_handler.cpp",     # the crash notice box
    "core/input_storage.cpp",         # asks bound widgets whether they are shown
    "core/tvp_check.cpp",             # the failed-assertion box
    "geometry/scoped_gl_context.cpp", # makes a context current
    "geometry/pbuffer.cpp",           # off-screen framebuffer objects
    "geometry/pbuffer_state.cpp",
    "geometry/texture_worker.cpp",    # uploads textures
    "geometry/zero_texture.cpp",
    "catalogue/light_apply.cpp",      # sets a GL light
    "catalogue/module_items.cpp",     # catalogue browser list items
    "catalogue/module_items.h",
    "catalogue/base_tree_item.cpp",   # catalogue browser tree items
    "catalogue/base_tree_item.h",
    "catalogue/mat_config.cpp",       # fills the browser's filter combo box
    "catalogue/base_diagnostics.cpp", # window-modal progress of the catalogue checks
    "reports/report_type_list.cpp",   # fills a combo box with the report types
    "reports/scroll_text_edit.cpp",   # the report's text view
    "reports/scroll_text_edit.h",
    "reports/control_element.cpp",    # the report's fields laid over its text
    "orders/network.cpp",             # the order upload's progress window
    "orders/network.h",
    "orders/delivery_and_assembling_form.cpp", # the order sheet widget
    "orders/delivery_and_assembling_form.h",
    "orders/services_table.cpp",      # the order sheet's table of services
    "app/main.cpp",                   # makes the application and the main window
}

# A scene's document (what its project owns and saves) knows nothing of the editing state held over
# it: within the scene library only the editor's own files include its header or name its class,
# and the project library, which loads, saves and prices documents, never does.
EDITOR_FILES = re.compile(r"^scene/scene_editor(_\w+)?\.(cpp|h)$")
EDITOR_WORD = re.compile(r"\bSceneEditor\b|scene_editor\.h")
DOCUMENT_LIBRARIES = ("scene", "project")
# The window and its view, by the names the program gives them, and the pointers that once reached
# them from below.
WINDOW_NAMES = re.compile(r"\b(MainWindow|GLView|CentralWidget|g_mainWindow|g_glView)\b")
# Comments, string and character literals, which may name anything.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
GL_ANGLE = re.compile(r"^(GL/|QOpenGL|QtOpenGL|QtOpenGLWidgets/|qopengl)")
SOURCE_ENDINGS = (".cpp", ".h")


def library_files(root, library):
    top = os.path.join(root, library)
    for folder, _, names in os.walk(top):
        for name in names:
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def has_role(rel):
    parts = rel.split("/")
    if any(p in ROLE_FOLDERS for p in parts[1:-1]):
        return True
    if rel in ROLE_FILES:
        return True
    return any(p.match(parts[-1]) for p in ROLE_PATTERNS)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-2])
        return 2
    root, widgets_dir = sys.argv[1], sys.argv[2]
    widget_headers = set(os.listdir(widgets_dir)) if os.path.isdir(widgets_dir) else set()
    if not widget_headers:
        print("no QtWidgets headers in " + widgets_dir)
        return 2

    libraries = [lib for lib in ALLOWED if os.path.isdir(os.path.join(root, lib))]
    # Which library holds a header, by its path below the library and by its bare name.
    owner = {}
    for lib in libraries:
        for rel in library_files(root, lib):
            if rel.endswith(".h"):
                below = rel.split("/", 1)[1]
                owner.setdefault(below, set()).add(lib)
                owner.setdefault(os.path.basename(rel), set()).add(lib)

    problems = []

    def check_file(rel, allowed, own, role_checked):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                where = "%s:%d: #include %s" % (rel, number, name)
                if kind == "<":
                    base = name.split("/")[-1]
                    if role_checked and not has_role(rel):
                        if GL_ANGLE.match(name):
                            problems.append(where + "  (OpenGL outside a GL file)")
                        elif name.startswith("QtWidgets/") or base in widget_headers:
                            problems.append(where + "  (QtWidgets outside a widget file)")
                    continue
                if name.startswith("../"):
                    problems.append(where + "  (a header of another folder by a relative path)")
                    continue
                if own and os.path.exists(os.path.join(root, os.path.dirname(rel), name)):
                    continue
                holders = owner.get(name) or owner.get(os.path.basename(name)) or set()
                if own in holders or not holders:
                    continue
                if not holders & allowed:
                    problems.append(where + "  (%s may not use %s)" % (own or rel.split("/")[0], ", ".join(sorted(holders))))

    def check_names(rel):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        code = NOT_CODE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
        for number, line in enumerate(code.split("\n"), 1):
            m = WINDOW_NAMES.search(line)
            if m:
                problems.append("%s:%d: %s  (the window named below it)" % (rel, number, m.group(1)))

    for lib in libraries:
        for rel in library_files(root, lib):
            check_file(rel, ALLOWED[lib], lib, True)
            if lib != "app":
                check_names(rel)
    for lib in DOCUMENT_LIBRARIES:
        for rel in library_files(root, lib) if lib in libraries else []:
            if EDITOR_FILES.match(rel):
                continue
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if EDITOR_WORD.search(line):
                        problems.append("%s:%d: %s  (the document names the editing state)" % (rel, number, line.strip()))
    # Tests of a library use it and what lies below it; shared test support and tool tests,
    # like the tools, use anything but the program.
    tests = os.path.join(root, "tests")
    for entry in sorted(os.listdir(tests)) if os.path.isdir(tests) else []:
        if not os.path.isdir(os.path.join(tests, entry)):
            continue
        allowed = ALLOWED[entry] | {entry} if entry in ALLOWED else TOOLS_ALLOWED
        for rel in library_files(root, "tests/" + entry):
            check_file(rel, allowed, None, False)
            if entry in ALLOWED and entry != "app":
                check_names(rel)
    for rel in library_files(root, "tools"):
        check_file(rel, TOOLS_ALLOWED, None, False)
    # Benchmarks time the program's own parts, the 3D view among them.
    for rel in library_files(root, "bench"):
        check_file(rel, TOOLS_ALLOWED | {"app"}, None, False)

    for p in problems:
        print(p)
    if problems:
        print("%d line(s) against the layering" % len(problems))
        return 1
    print("layering holds in %d libraries" % len(libraries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
