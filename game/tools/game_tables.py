#!/usr/bin/env python3
"""Builds the compiled game's tables from its sources.

    game_tables.py --sources <game folder> --objects <objects.tsv>
                   --scripts <scripts.tsv> --links <links.txt> --output <folder>

Reads the definition macros of the game's code files (GAME_EVENT,
GAME_SCRIPT, GAME_ROOM_CREATION, GAME_GLOBAL_SCRIPT), the variable names the
code uses (v::<name>), the object and script lists and the link names, checks
that they agree, and writes into <output>/game_tables/:

    CodeTable.inc   the code entries in code order
    Scripts.inc     the scripts game code calls directly
    Objects.inc     the object list
    Variables.inc   the game's variable names in slot order
    Links.inc       the built-in function and variable links
    Wrappers.inc    the linked functions game code calls through the link

A file is rewritten only when its text changes, so that an unchanged table
rebuilds nothing. Any disagreement fails with one line per problem naming
the file and the entry, and exit code 1.
"""

import argparse
import os
import re
import sys

EVENT_TYPES = [
    "Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard", "Mouse", "Other",
    "Draw", "KeyPress", "KeyRelease", "Trigger", "CleanUp", "Gesture", "PreCreate",
]
COLLISION = EVENT_TYPES.index("Collision")

# The folders whose files define code entries, and the macro each holds.
CODE_FOLDERS = ("objects", "scripts", "rooms", "global")

DEFINITION = re.compile(
    r"^\s*(GAME_EVENT|GAME_SCRIPT|GAME_ROOM_CREATION|GAME_GLOBAL_SCRIPT)\s*\(([^)]*)\)", re.MULTILINE)
VARIABLE_USE = re.compile(r"\bv::([A-Za-z_][A-Za-z0-9_]*)")
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")

# A variable whose name is a C++ keyword is written with a trailing
# underscore in game code (v::default_ is the variable "default").
CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t
class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend
goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())


def variable_name(written):
    """The script name of v::<written>."""
    if written.endswith("_") and written[:-1] in CPP_KEYWORDS:
        return written[:-1]
    return written


def cpp_name(name):
    return name + "_" if name in CPP_KEYWORDS else name


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, where, text):
        self.lines.append(f"{where}: {text}")


def data_lines(path):
    """The non-comment lines of a list file as (line number, fields)."""
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            yield number, line.split("\t")


def read_objects(path, problems):
    objects = {}
    by_number = {}
    for line, fields in data_lines(path):
        fields += [""] * (10 - len(fields))
        name, number, parent, sprite, mask, depth, persistent, visible, solid, events = fields[:10]
        where = f"{path}:{line}"
        if not IDENTIFIER.match(name):
            problems.add(where, f"object name '{name}' is not a name")
            continue
        if name in objects:
            problems.add(where, f"duplicate object {name}")
            continue
        try:
            number = int(number)
            numbers = [int(field or default) for field, default in
                       ((sprite, -1), (mask, -1), (depth, 0), (persistent, 0), (visible, 1), (solid, 0))]
        except ValueError:
            problems.add(where, f"object {name}: a number field is not a number")
            continue
        if number in by_number:
            problems.add(where, f"object {name} has number {number}, already {by_number[number]}'s")
            continue
        event_list = events.split()
        seen = set()
        for event in event_list:
            if event in seen:
                problems.add(where, f"object {name} lists event {event} twice")
            seen.add(event)
        by_number[number] = name
        objects[name] = {
            "name": name, "number": number, "parent": parent, "sprite": numbers[0], "mask": numbers[1],
            "depth": numbers[2], "persistent": numbers[3], "visible": numbers[4], "solid": numbers[5],
            "events": event_list, "where": where,
        }
    for item in objects.values():
        if item["parent"] and item["parent"] not in objects:
            problems.add(item["where"], f"object {item['name']} has unknown parent {item['parent']}")
    return objects


def read_scripts(path, problems):
    """Script name -> number; names marked "direct" (called through the
    vocabulary's own direct form) are collected in scripts.direct."""
    scripts = ScriptList()
    numbers = {}
    for line, fields in data_lines(path):
        where = f"{path}:{line}"
        if len(fields) < 2 or not IDENTIFIER.match(fields[0]) or not fields[1].strip().isdigit():
            problems.add(where, "a script line is <name> <tab> <number> [<tab> direct]")
            continue
        name, number = fields[0], int(fields[1])
        if len(fields) > 2 and fields[2].strip() == "direct":
            scripts.direct.add(name)
        if name in scripts:
            problems.add(where, f"duplicate script {name}")
        elif number in numbers:
            problems.add(where, f"script {name} has number {number}, already {numbers[number]}'s")
        else:
            scripts[name] = number
            numbers[number] = name
    return scripts


class ScriptList(dict):
    def __init__(self):
        super().__init__()
        self.direct = set()


def read_links(path, problems):
    links = {"functions": [], "variables": [], "direct": set()}
    section = None
    for line, fields in data_lines(path):
        text = fields[0].strip()
        if section == "functions" and len(fields) > 1 and fields[1].strip() == "direct":
            links["direct"].add(text)
        where = f"{path}:{line}"
        if text in ("[functions]", "[variables]"):
            section = text[1:-1]
        elif section is None:
            problems.add(where, "a link name before [functions] or [variables]")
        elif text in links[section]:
            problems.add(where, f"duplicate link {text}")
        else:
            links[section].append(text)
    return links


def link_identifier(name):
    """The C++ name of a link ("@@NewTSLArray@@" becomes NewTSLArray)."""
    return re.sub(r"[^A-Za-z0-9_]", "", name)


def event_parts(event):
    """("Step", 2) for "Step_2"; the subtype stays text (collisions name objects)."""
    kind, _, subtype = event.partition("_")
    return kind, subtype


def scan_sources(root, problems):
    """Every definition found in the code folders, and the variable names used."""
    definitions = []
    variables = set()
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        relative = os.path.relpath(dirpath, root)
        top = relative.split(os.sep)[0]
        for filename in sorted(filenames):
            if not filename.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, filename)
            with open(path, encoding="utf-8") as handle:
                text = handle.read()
            if top in ("lang", "tools"):
                continue
            variables.update(VARIABLE_USE.findall(text))
            if top not in CODE_FOLDERS or not filename.endswith(".cpp"):
                continue
            found = DEFINITION.findall(text)
            shown = os.path.relpath(path, os.path.dirname(root.rstrip(os.sep)))
            if len(found) != 1:
                problems.add(shown, f"holds {len(found)} code definitions; a code file holds exactly one")
                continue
            macro, arguments = found[0]
            arguments = [argument.strip() for argument in arguments.split(",")]
            definitions.append((shown, relative.split(os.sep), filename[:-4], macro, arguments))
    return definitions, variables


def check_definitions(definitions, objects, scripts, problems):
    """Sorts the definitions by kind, checking each against its path and list."""
    events = {}      # object -> {event name: file}
    script_files = {}
    rooms = {}       # (room, n) -> file
    globals_ = {}    # n -> file
    for shown, folders, stem, macro, arguments in definitions:
        top = folders[0]
        expected = {"GAME_EVENT": ("objects", 3), "GAME_SCRIPT": ("scripts", 1),
                    "GAME_ROOM_CREATION": ("rooms", 2), "GAME_GLOBAL_SCRIPT": ("global", 1)}[macro]
        if top != expected[0] or len(arguments) != expected[1]:
            problems.add(shown, f"{macro}({', '.join(arguments)}) belongs in game/{expected[0]}/ "
                                f"with {expected[1]} argument(s)")
            continue
        if macro == "GAME_EVENT":
            obj, kind, subtype = arguments
            event = f"{kind}_{subtype}"
            if len(folders) != 2 or folders[1] != obj or stem != event:
                problems.add(shown, f"GAME_EVENT({obj}, {kind}, {subtype}) belongs in "
                                    f"game/objects/{obj}/{event}.cpp")
            elif obj not in objects:
                problems.add(shown, f"unknown object {obj} (not in the object list)")
            elif kind not in EVENT_TYPES:
                problems.add(shown, f"unknown event type {kind}")
            elif event not in objects[obj]["events"]:
                problems.add(shown, f"object {obj} has no event {event} in its event list "
                                    f"({objects[obj]['where']})")
            elif event in events.setdefault(obj, {}):
                problems.add(shown, f"duplicate event {obj} {event}, also in {events[obj][event]}")
            else:
                events[obj][event] = shown
        elif macro == "GAME_SCRIPT":
            name = arguments[0]
            if len(folders) != 1 or stem != name:
                problems.add(shown, f"GAME_SCRIPT({name}) belongs in game/scripts/{name}.cpp")
            elif name not in scripts:
                problems.add(shown, f"unknown script {name} (not in the script list)")
            else:
                script_files[name] = shown
        elif macro == "GAME_ROOM_CREATION":
            room, number = arguments
            if not number.isdigit() or stem != f"{room}_{number}":
                problems.add(shown, f"GAME_ROOM_CREATION({room}, {number}) belongs in "
                                    f"game/rooms/{room}_{number}.cpp")
            else:
                rooms[(room, int(number))] = shown
        else:
            number = arguments[0]
            if not number.isdigit() or stem != f"GlobalScript_{number}":
                problems.add(shown, f"GAME_GLOBAL_SCRIPT({number}) belongs in "
                                    f"game/global/GlobalScript_{number}.cpp")
            else:
                globals_[int(number)] = shown
    return events, script_files, rooms, globals_


def check_complete(events, objects, globals_, problems):
    # An object with code has every event of its list, so that a file lost
    # from an object folder never goes unnoticed.
    for obj, written in sorted(events.items()):
        for event in objects[obj]["events"]:
            if event not in written:
                problems.add(objects[obj]["where"], f"missing event {obj} {event}: "
                                                    f"no file game/objects/{obj}/{event}.cpp")
    for number in range(max(globals_, default=-1) + 1):
        if number not in globals_:
            problems.add("game/global", f"missing global script {number}: "
                                        f"no file game/global/GlobalScript_{number}.cpp")


def collision_subtype(obj, subtype, objects, problems):
    if subtype.isdigit():
        return int(subtype)
    if subtype in objects:
        return objects[subtype]["number"]
    problems.add(objects[obj]["where"], f"event {obj} Collision_{subtype} names no object of the list")
    return -1


def check_names(objects, scripts, links, problems):
    """Objects share the C++ namespace of game code with scripts and linked
    functions. (A script may also be linked: game code then calls it through
    the runtime, by index.)"""
    for kind, names in (("script", scripts), ("linked function", [link_identifier(n) for n in links["functions"]])):
        for name in names:
            if name in objects:
                problems.add(objects[name]["where"], f"{name} is both an object and a {kind}")


def variable_order(name):
    """Order of the variable-name table: case-blind, the underscore first."""
    return ("".join("\0" if c == "_" else c for c in name.lower()), name)


def code_table_lines(events, objects, scripts, script_files, rooms, globals_, problems):
    lines = []
    for name in sorted(script_files, key=lambda s: scripts[s]):
        lines.append(f"CODE_SCRIPT({name})")
    for obj in sorted(events, key=lambda o: objects[o]["number"]):
        for event in objects[obj]["events"]:
            kind, subtype = event_parts(event)
            if kind not in EVENT_TYPES:
                problems.add(objects[obj]["where"], f"object {obj} lists unknown event type {kind}")
                continue
            if kind == "Collision":
                number = collision_subtype(obj, subtype, objects, problems)
            elif subtype.isdigit():
                number = int(subtype)
            else:
                problems.add(objects[obj]["where"], f"event {obj} {event} has no number")
                continue
            lines.append(f"CODE_OBJECT_EVENT({obj}, {kind}, {subtype}, {EVENT_TYPES.index(kind)}, {number})")
    for room, number in sorted(rooms):
        lines.append(f"CODE_ROOM_CREATION({room}, {number})")
    for number in sorted(globals_):
        lines.append(f"CODE_GLOBAL_SCRIPT({number})")
    return lines


def object_lines(objects):
    lines = []
    for item in sorted(objects.values(), key=lambda o: o["number"]):
        parent = objects[item["parent"]]["number"] if item["parent"] in objects else -1
        lines.append(f"GAME_OBJECT({item['name']}, {item['number']}, {parent}, {item['sprite']}, "
                     f"{item['mask']}, {item['depth']}, {item['persistent']}, {item['visible']}, {item['solid']})")
    return lines


def write_if_changed(path, header, lines, undefine):
    text = header + "".join(line + "\n" for line in lines) + "".join(f"#undef {m}\n" for m in undefine)
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def generate(arguments):
    problems = Problems()
    objects = read_objects(arguments.objects, problems)
    scripts = read_scripts(arguments.scripts, problems)
    links = read_links(arguments.links, problems)
    check_names(objects, scripts, links, problems)
    definitions, used_variables = scan_sources(arguments.sources, problems)
    events, script_files, rooms, globals_ = check_definitions(definitions, objects, scripts, problems)
    check_complete(events, objects, globals_, problems)
    code = code_table_lines(events, objects, scripts, script_files, rooms, globals_, problems)
    if problems.lines:
        for line in problems.lines:
            print(f"game tables: {line}", file=sys.stderr)
        return 1

    # A linked built-in variable is read through its link, never a slot.
    used = {variable_name(written) for written in used_variables}
    variables = sorted(used - set(links["variables"]), key=variable_order)
    output = os.path.join(arguments.output, "game_tables")
    os.makedirs(output, exist_ok=True)
    banner = "// Generated by game/tools/game_tables.py from the game's sources and lists; do not edit.\n"
    write_if_changed(os.path.join(output, "CodeTable.inc"), banner + (
        "// CODE_SCRIPT(name) CODE_OBJECT_EVENT(object, Event, n, type, subtype)\n"
        "// CODE_ROOM_CREATION(room, n) CODE_GLOBAL_SCRIPT(n), in code order.\n"), code,
        ["CODE_SCRIPT", "CODE_OBJECT_EVENT", "CODE_ROOM_CREATION", "CODE_GLOBAL_SCRIPT"])
    write_if_changed(os.path.join(output, "Scripts.inc"), banner + (
        "// GAME_SCRIPT_CALL(name): the scripts game code calls by name (a linked\n"
        "// script is called through its link, a direct one through the\n"
        "// vocabulary's own form).\n"),
        [f"GAME_SCRIPT_CALL({name})" for name in sorted(script_files, key=lambda s: scripts[s])
         if name not in links["functions"] and name not in scripts.direct], ["GAME_SCRIPT_CALL"])
    write_if_changed(os.path.join(output, "Objects.inc"), banner + (
        "// GAME_OBJECT(name, number, parent, sprite, mask, depth, persistent, visible, solid)\n"),
        object_lines(objects), ["GAME_OBJECT"])
    write_if_changed(os.path.join(output, "Variables.inc"), banner + (
        "// GAME_VARIABLE(identifier, \"name\"), slot order.\n"),
        [f'GAME_VARIABLE({cpp_name(name)}, "{name}")' for name in variables], ["GAME_VARIABLE"])
    write_if_changed(os.path.join(output, "Links.inc"), banner + (
        "// LINK_FUNCTION(identifier, \"name\") LINK_VARIABLE(identifier, \"name\")\n"),
        [f'LINK_FUNCTION({link_identifier(n)}, "{n}")' for n in links["functions"]] +
        [f'LINK_VARIABLE({cpp_name(n)}, "{n}")' for n in links["variables"]],
        ["LINK_FUNCTION", "LINK_VARIABLE"])
    write_if_changed(os.path.join(output, "Wrappers.inc"), banner + (
        "// LINK_WRAPPER(identifier): the linked functions game code calls by name\n"
        "// through the link (those marked direct are called without it).\n"),
        [f"LINK_WRAPPER({link_identifier(n)})" for n in links["functions"] if n not in links["direct"]],
        ["LINK_WRAPPER"])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("sources", "objects", "scripts", "links", "output"):
        parser.add_argument(f"--{option}", required=True)
    return generate(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
