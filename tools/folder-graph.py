#!/usr/bin/env python3
"""Prints which folders of platform/ include which, and fails when the includes form a cycle.

Each file counts for the first-level folder it sits in (platform/ui/, platform/core/, ...); an
include of "platform/<folder>/..." from another folder is an edge. Usage: tools/folder-graph.py [root]
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"platform/([^/"]+)/')


def folder_graph(platform: Path) -> dict:
    graph = defaultdict(set)
    for source in sorted(platform.rglob("*")):
        if source.suffix not in (".h", ".cpp") or source.parent == platform:
            continue
        folder = source.relative_to(platform).parts[0]
        graph[folder]
        for line in source.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if match and match.group(1) != folder:
                graph[folder].add(match.group(1))
    return graph


def cycles(graph: dict) -> list:
    """The strongly connected groups of more than one folder (Tarjan's algorithm)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    graph = folder_graph(root / "platform")
    for folder in sorted(graph):
        print(f"{folder} -> {', '.join(sorted(graph[folder])) or '(nothing)'}")
    found = cycles(graph)
    for group in found:
        print(f"cycle among: {', '.join(group)}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
