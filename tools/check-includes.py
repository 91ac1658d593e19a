#!/usr/bin/env python3
"""Checks the programs' includes against their layers.

Read top-down: programs -> app -> windows -> data -> core. A file includes
files of its own layer or lower ones, never a higher one; no window includes
another window's folder; and no file reaches itself again through its
includes (no include cycle). Prints each offence and exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))

# Folder prefix -> layer; the longest prefix that matches wins.
LAYERS = {
    'common/core/': 0,
    'common/widgets/': 1,
    'common/extras/': 4,
    'diagnostic/data/': 1,
    'diagnostic/windows/': 2,
    'diagnostic/app/': 3,
    'diagnostic/plugins/': 4,
    'practice/data/': 1,
    # The practice program keeps its application object and windows in one layer.
    'practice/windows/': 2,
    'practice/app/': 2,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    best = None
    for prefix, layer in LAYERS.items():
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, layer)
    return best[1] if best else None


def program_of(path):
    return path.split('/', 1)[0]


def sources():
    found = []
    for top in ('common', 'diagnostic', 'practice'):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith(('.h', '.cpp')):
                    found.append(os.path.relpath(os.path.join(folder, name), ROOT))
    return sorted(found)


def resolve(including, name, files):
    """The project file an include names: beside the including file first,
    then in its own program, then in common/; None for a generated or
    outside header."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if beside in files:
        return beside
    candidates = [f for f in files if f.endswith('/' + name)]
    for scope in (program_of(including), 'common'):
        scoped = [f for f in candidates if program_of(f) == scope]
        if scoped:
            return sorted(scoped, key=len)[0]
    return None


def main():
    files = sources()
    fileset = set(files)
    graph = {}
    offences = []
    for path in files:
        with open(os.path.join(ROOT, path), encoding='utf-8') as source:
            text = source.read()
        graph[path] = []
        for name in INCLUDE.findall(text):
            target = resolve(path, name, fileset)
            if target is None:
                continue
            graph[path].append(target)
            here, there = layer_of(path), layer_of(target)
            if here is not None and there is not None and there > here:
                offences.append(f'{path} includes {target}, a higher layer')
            if path.startswith('diagnostic/windows/') and target.startswith('diagnostic/windows/'):
                own = path.split('/')[2] if path.count('/') > 2 else None
                other = target.split('/')[2] if target.count('/') > 2 else None
                if own and other and own != other:
                    offences.append(f'{path} includes {target}, another window')

    # Include cycles, by depth-first search over the include graph.
    state = {}
    stack = []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for target in graph.get(node, []):
            if state.get(target) == 'open':
                cycle = stack[stack.index(target):] + [target]
                offences.append('include cycle: ' + ' -> '.join(cycle))
            elif target not in state:
                visit(target)
        stack.pop()
        state[node] = 'done'

    sys.setrecursionlimit(10000)
    for node in files:
        if node not in state:
            visit(node)

    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == '__main__':
    sys.exit(main())
