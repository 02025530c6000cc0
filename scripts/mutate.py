#!/usr/bin/env python3
"""Single-line mutation testing for the game's sources.

Applies one small change at a time to the given files (a comparison turned, a call removed, a
constant changed, a logical operator or a boolean flipped), rebuilds the test programs that cover
the file, runs them, puts the file back, and lists the changes that every test survived. A survivor
is a question, not a verdict: a change to a rule the players see wants a test; a change that makes
no difference (a log line, an equivalent bound) does not.

The original of a file being mutated is kept under BUILD/mutate/backup while it is changed, and is
put back on exit, on Ctrl-C, SIGTERM and SIGHUP; a run killed outright leaves the backup, which the
next run puts back before it starts (or run with --restore).
"""

import argparse
import atexit
import hashlib
import os
import re
import shutil
import signal
import subprocess
import tempfile
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Prepended to each mutant: a removed call often leaves a variable unused, and -Werror would turn
# that into a build failure that hides the mutant. #line keeps the compiler's line numbers.
PROLOGUE = (
    '#pragma GCC diagnostic ignored "-Wunused-variable"\n'
    '#pragma GCC diagnostic ignored "-Wunused-but-set-variable"\n'
    '#pragma GCC diagnostic ignored "-Wunused-parameter"\n'
    '#pragma GCC diagnostic ignored "-Wunused-function"\n'
    '#pragma GCC diagnostic ignored "-Wunused-value"\n'
    '#pragma GCC diagnostic ignored "-Wempty-body"\n'
    '#line 1\n'
)

# Lines whose change no player sees: debug traces and logs, reference counting.
DEFAULT_SKIP = r"^\s*(?:trace|(?:engine::)?log)\s*\(|\b(?:retain|release|autorelease)\(\)\s*;"

OPERATORS = ("cmp", "logic", "const", "bool", "call", "flow", "arith")
DEFAULT_OPERATORS = ("cmp", "logic", "const", "bool", "call", "flow")


class Interrupted(Exception):
    pass


def on_signal(signum, _frame):
    raise Interrupted(signal.Signals(signum).name)


# ---------------------------------------------------------------------------------------------------
# Finding mutants


def mask_lines(text):
    """Each line with comments, string and character literals blanked (same length), so that
    operators are only looked for in code. Preprocessor lines are blanked whole."""
    out = []
    in_block = False
    for line in text.split("\n"):
        masked = []
        i = 0
        n = len(line)
        if not in_block and line.lstrip().startswith("#"):
            out.append(" " * n)
            continue
        while i < n:
            if in_block:
                end = line.find("*/", i)
                if end < 0:
                    masked.append(" " * (n - i))
                    i = n
                else:
                    masked.append(" " * (end + 2 - i))
                    i = end + 2
                    in_block = False
                continue
            c = line[i]
            if line.startswith("//", i):
                masked.append(" " * (n - i))
                i = n
            elif line.startswith("/*", i):
                in_block = True
                masked.append("  ")
                i += 2
            elif c in "\"'":
                # Raw strings are rare in this tree; a quote inside a digit separator never occurs.
                j = i + 1
                while j < n and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                j = min(j + 1, n)
                masked.append(c + " " * max(0, j - i - 2) + (c if j - i >= 2 else ""))
                i = j
            else:
                masked.append(c)
                i += 1
        out.append("".join(masked))
    return out


CMP_SWAPS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
# Binary comparisons written with spaces round them, as this tree's style does; this keeps template
# brackets, shifts, arrows and spaceships out.
CMP_RE = re.compile(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)")
LOGIC_RE = re.compile(r"(?<=\s)(&&|\|\|)(?=\s)")
BOOL_RE = re.compile(r"\b(true|false)\b")
ARITH_RE = re.compile(r"(?<=\s)([-+*/])(?=\s)")
NUM_RE = re.compile(
    r"(?<![\w.])(\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?([fF]|[uU]?[lL]{0,2}|[lL]{0,2}[uU]?)(?![\w.'])")
CALL_STMT_RE = re.compile(r"^(\s*)((?:[A-Za-z_][\w]*(?:::|\.|->))*[A-Za-z_]\w*(?:<[^;]*>)?\s*\(.*\)\s*;)\s*$")
FLOW_RE = re.compile(r"\b(?:break|continue|return)\s*;")
NOT_CALLS = {"return", "if", "while", "for", "switch", "sizeof", "delete", "static_assert", "assert",
             "throw", "case", "co_return", "co_yield", "decltype", "alignof", "new"}


def balanced(s):
    depth = 0
    for c in s:
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth < 0:
                return False
    return depth == 0


def changed_number(literal, suffix):
    body = literal
    if re.fullmatch(r"\d+", body):
        value = int(body)
        if value == 0:
            new = "1"
        elif value == 1:
            new = "0"
        else:
            new = str(value + 1)
    else:
        value = float(body)
        new = repr(value * 2 if value != 0 else 1.0)
        if "." not in new and "e" not in new:
            new += ".0"
    return new + suffix


def line_mutants(masked, original):
    """(operator, start, end, replacement, description) for one line."""
    found = []
    for m in CMP_RE.finditer(masked):
        op = m.group(1)
        found.append(("cmp", m.start(), m.end(), CMP_SWAPS[op], f"'{op}' -> '{CMP_SWAPS[op]}'"))
    for m in LOGIC_RE.finditer(masked):
        op = m.group(1)
        new = "||" if op == "&&" else "&&"
        found.append(("logic", m.start(), m.end(), new, f"'{op}' -> '{new}'"))
    for m in BOOL_RE.finditer(masked):
        new = "false" if m.group(1) == "true" else "true"
        found.append(("bool", m.start(), m.end(), new, f"{m.group(1)} -> {new}"))
    for m in ARITH_RE.finditer(masked):
        op = m.group(1)
        new = {"+": "-", "-": "+", "*": "/", "/": "*"}[op]
        found.append(("arith", m.start(), m.end(), new, f"'{op}' -> '{new}'"))
    stripped = masked.strip()
    # Array bounds and enum values change the program's shape rather than a rule; leave them be.
    if not re.match(r"^(enum\b|case\b|template\b)", stripped):
        for m in NUM_RE.finditer(masked):
            text = original[m.start():m.end()]
            lit = re.match(r"(\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?", text).group(0)
            suffix = text[len(lit):]
            if re.search(r"[eE]", lit):
                continue
            new = changed_number(lit, suffix)
            found.append(("const", m.start(), m.end(), new, f"{text} -> {new}"))
    # A call statement on a line of its own, or the one statement of a one-line if or else.
    offset = 0
    body = masked
    guarded = re.match(r"^(\s*(?:\}\s*)?(?:else\s+)?if\s*)\(", masked)
    if guarded:
        close = closing_paren(masked, len(guarded.group(1)))
        if close > 0:
            offset = close + 1
            body = masked[offset:]
    elif re.match(r"^\s*(?:\}\s*)?else\s+\S", masked):
        offset = masked.index("else") + 4
        body = masked[offset:]
    call = CALL_STMT_RE.match(body)
    if call:
        stmt = call.group(2)
        head = re.match(r"[A-Za-z_]\w*", stmt).group(0)
        if head not in NOT_CALLS and balanced(stmt) and " = " not in stmt:
            start = offset + len(call.group(1))
            end = start + len(stmt)
            found.append(("call", start, end, "{}", f"call removed: {original[start:end].strip()}"))
    # Early exits and loop breaks.
    for m in FLOW_RE.finditer(masked):
        found.append(("flow", m.start(), m.end(), "{}", f"'{m.group(0)}' removed"))
    return found


def closing_paren(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return -1


def parse_ranges(ranges):
    lines = set()
    for part in ranges.split(","):
        part = part.strip()
        if not part:
            continue
        if "-" in part:
            a, b = part.split("-", 1)
            lines.update(range(int(a), int(b) + 1))
        else:
            lines.add(int(part))
    return lines


def mutants_of(path, wanted_lines, operators, skip):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    masked = mask_lines(text)
    result = []
    for number, (orig, mask) in enumerate(zip(lines, masked), start=1):
        if wanted_lines and number not in wanted_lines:
            continue
        if not mask.strip() or (skip and skip.search(orig)):
            continue
        for op, start, end, new, desc in line_mutants(mask, orig):
            if op not in operators:
                continue
            mutated = lines[:]
            mutated[number - 1] = orig[:start] + new + orig[end:]
            result.append({"line": number, "op": op, "desc": f"col {start + 1}: {desc}",
                           "text": PROLOGUE + "\n".join(mutated), "source": orig.strip()})
    return text, result


# ---------------------------------------------------------------------------------------------------
# Backups: the original stays on disk while a mutant is in place


def backup_path(build, path):
    rel = os.path.relpath(path, ROOT)
    return os.path.join(build, "mutate", "backup", rel)


def restore_leftovers(build, quiet=False):
    root = os.path.join(build, "mutate", "backup")
    restored = []
    if not os.path.isdir(root):
        return restored
    for folder, _dirs, files in os.walk(root):
        for name in files:
            saved = os.path.join(folder, name)
            target = os.path.join(ROOT, os.path.relpath(saved, root))
            put_back(saved, target)
            restored.append(os.path.relpath(target, ROOT))
    shutil.rmtree(root, ignore_errors=True)
    if restored and not quiet:
        print("mutate: put back from an interrupted run: " + ", ".join(restored))
    return restored


def lock_path(build):
    return os.path.join(build, "mutate", "lock")


def lock_holder(build):
    """The process id of a live run that holds the build folder, or None."""
    try:
        with open(lock_path(build), encoding="utf-8") as f:
            pid = int(f.read().strip() or 0)
    except (OSError, ValueError):
        return None
    if pid <= 0 or pid == os.getpid():
        return None
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return None
    except PermissionError:
        return pid
    return pid


def take_lock(build):
    os.makedirs(os.path.dirname(lock_path(build)), exist_ok=True)
    with open(lock_path(build), "w", encoding="utf-8") as f:
        f.write(str(os.getpid()))


def release_lock(build):
    if lock_holder(build) is None:
        try:
            os.remove(lock_path(build))
        except OSError:
            pass


def put_back(saved, target):
    with open(saved, "rb") as f:
        data = f.read()
    tmp = target + ".mutate-restore"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, target)
    # A fresh mtime, so the next build recompiles the object the mutant left behind.
    os.utime(target, None)


def write_file(path, text):
    tmp = path + ".mutate-tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


# ---------------------------------------------------------------------------------------------------
# Building and running


def run(cmd, timeout=None, cwd=None, quiet=True):
    """Runs a command in its own process group; returns (exit code or None on time-out, output)."""
    proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE if quiet else None,
                            stderr=subprocess.STDOUT if quiet else None, start_new_session=True)
    try:
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, (out or b"").decode(errors="replace")
    except subprocess.TimeoutExpired:
        kill_group(proc)
        return None, ""
    except BaseException:
        kill_group(proc)
        raise


def kill_group(proc):
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()


def build_targets(build, targets, jobs):
    cmd = ["cmake", "--build", build, "-j", str(jobs)]
    for t in targets:
        cmd += ["--target", t]
    return run(cmd)


def run_tests(build, tests, jobs, timeout):
    """Runs each test program split into `jobs` shards at once; stops at the first failing shard.
    Returns (True if everything passed, note)."""
    shards = []
    for program, gfilter in tests:
        exe = os.path.join(build, "tests", program)
        for index in range(jobs):
            cmd = [exe, "--gtest_brief=1", "--gtest_fail_fast"]
            if gfilter:
                cmd.append("--gtest_filter=" + gfilter)
            env = dict(os.environ, GTEST_TOTAL_SHARDS=str(jobs), GTEST_SHARD_INDEX=str(index))
            shards.append((program, cmd, env))
    pending = list(shards)
    running = []
    deadline = time.monotonic() + timeout
    try:
        while pending or running:
            while pending and len(running) < jobs:
                program, cmd, env = pending.pop(0)
                # Output goes to a file: a pipe read only at the end would fill and stall the test.
                sink = tempfile.TemporaryFile()
                proc = subprocess.Popen(cmd, cwd=os.path.join(build, "tests"), env=env,
                                        stdout=sink, stderr=subprocess.STDOUT,
                                        start_new_session=True)
                proc.sink = sink
                running.append((program, proc))
            for program, proc in list(running):
                code = proc.poll()
                if code is None:
                    continue
                proc.sink.seek(0)
                out = proc.sink.read().decode(errors="replace")
                proc.sink.close()
                running.remove((program, proc))
                if code != 0:
                    failed = re.findall(r"\[  FAILED  \] (\S+)", out)
                    note = failed[0] if failed else f"exit {code}"
                    return False, f"{program}: {note}"
            if time.monotonic() > deadline:
                return False, "timed out"
            time.sleep(0.05)
        return True, ""
    finally:
        for _program, proc in running:
            kill_group(proc)
            proc.sink.close()


def default_tests(path):
    """The test program that mirrors the source's folder: Classes/map/X.cpp -> test_map."""
    rel = os.path.relpath(path, ROOT).split(os.sep)
    if rel[0] == "Classes" and len(rel) > 2:
        return ["test_" + rel[1]]
    if rel[0] in ("engine", "tools") and len(rel) > 1:
        return ["test_" + rel[0]]
    if rel[0] == "host" and len(rel) > 2:
        return ["test_desktop" if rel[1] == "desktop" else "test_host"]
    return []


# ---------------------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(
        prog="scripts/mutate.sh",
        description="Applies single-line changes to source files one at a time, runs the test "
                    "programs that build them and lists the changes every test survived.",
        epilog="Files take an optional line selection: Classes/map/Grid.cpp:40-80,95. Test programs "
               "take an optional GoogleTest filter: -t 'test_map:Stall*'. Without -t a file is "
               "checked by the program of its folder (Classes/map -> test_map).")
    parser.add_argument("files", nargs="*", help="source files, FILE or FILE:LINES")
    parser.add_argument("-t", "--tests", action="append", default=[],
                        help="test program to build and run, PROGRAM[:FILTER]; repeatable")
    parser.add_argument("-j", "--jobs", type=int, default=3, help="build jobs and test shards (3)")
    parser.add_argument("-b", "--build", default=os.path.join(ROOT, "build"),
                        help="configured build folder of this worktree (build/)")
    parser.add_argument("--ops", default=",".join(DEFAULT_OPERATORS),
                        help="mutation kinds, from " + ",".join(OPERATORS) + " (default: "
                             + ",".join(DEFAULT_OPERATORS) + ")")
    parser.add_argument("--timeout", type=float, default=0,
                        help="seconds a mutant's tests may take (default: 4 x the clean run, at least 60)")
    parser.add_argument("--skip", default=DEFAULT_SKIP,
                        help="leave lines matching this regular expression alone (default: the "
                             "debug trace and log lines and reference counting); '' mutates all")
    parser.add_argument("--list", action="store_true", help="print the changes and exit")
    parser.add_argument("--restore", action="store_true",
                        help="only put back files left changed by an interrupted run")
    parser.add_argument("--report", help="also write the survivors to this file")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    skip = re.compile(args.skip) if args.skip else None
    operators = {o.strip() for o in args.ops.split(",") if o.strip()}
    unknown = operators - set(OPERATORS)
    if unknown:
        parser.error("unknown mutation kinds: " + ", ".join(sorted(unknown)))
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, on_signal)

    if not args.list:
        # One run at a time per build folder: a second would put back the first one's file.
        holder = lock_holder(build)
        if holder:
            print(f"mutate: another run (process {holder}) is using {build}; wait for it or give -b",
                  file=sys.stderr)
            return 2
        take_lock(build)
        atexit.register(release_lock, build)
        restore_leftovers(build)
    if args.restore:
        return 0
    if not args.files:
        parser.error("no files given")
    if not os.path.isfile(os.path.join(build, "build.ninja")) and not os.path.isfile(
            os.path.join(build, "Makefile")):
        parser.error(f"{build} is not a configured build folder (cmake -S . -B build -G Ninja)")

    work = []
    for arg in args.files:
        path, _, lines = arg.partition(":")
        path = os.path.abspath(path)
        if not os.path.isfile(path):
            parser.error(f"no such file: {arg}")
        if os.path.commonpath([path, ROOT]) != ROOT:
            parser.error(f"{arg} is outside this worktree ({ROOT})")
        tests = [(t.partition(":")[0], t.partition(":")[2]) for t in args.tests]
        if not tests:
            tests = [(t, "") for t in default_tests(path)]
        if not tests:
            parser.error(f"no test program known for {arg}; name one with -t")
        work.append((path, parse_ranges(lines) if lines else set(), tests))

    survivors = []
    totals = {"killed": 0, "survived": 0, "unbuilt": 0}
    for path, wanted, tests in work:
        rel = os.path.relpath(path, ROOT)
        original, mutants = mutants_of(path, wanted, operators, skip)
        if args.list:
            for m in mutants:
                print(f"{rel}:{m['line']}: {m['op']}: {m['desc']}")
            continue
        targets = sorted({t for t, _ in tests})
        print(f"mutate: {rel}: {len(mutants)} changes, checked by {', '.join(targets)}", flush=True)
        code, out = build_targets(build, targets, args.jobs)
        if code != 0:
            print(out[-3000:])
            print(f"mutate: {rel}: the clean build fails; fix it first", file=sys.stderr)
            return 2
        started = time.monotonic()
        ok, note = run_tests(build, tests, args.jobs, 3600)
        clean = time.monotonic() - started
        if not ok:
            print(f"mutate: {rel}: the clean tests fail ({note}); fix them first", file=sys.stderr)
            return 2
        timeout = args.timeout or max(60.0, 4 * clean)
        saved = backup_path(build, path)
        os.makedirs(os.path.dirname(saved), exist_ok=True)
        shutil.copyfile(path, saved)
        try:
            for index, m in enumerate(mutants, start=1):
                label = f"{rel}:{m['line']}: {m['op']}: {m['desc']}"
                write_file(path, m["text"])
                code, _ = build_targets(build, targets, args.jobs)
                if code != 0:
                    totals["unbuilt"] += 1
                    verdict = "does not build"
                else:
                    ok, note = run_tests(build, tests, args.jobs, timeout)
                    if ok:
                        totals["survived"] += 1
                        survivors.append(label + "   | " + m["source"])
                        verdict = "SURVIVED"
                    else:
                        totals["killed"] += 1
                        verdict = "killed by " + note
                print(f"[{index}/{len(mutants)}] {label}: {verdict}", flush=True)
        except Interrupted as why:
            print(f"mutate: stopped by {why}; putting {rel} back", file=sys.stderr)
            if os.path.exists(saved):
                put_back(saved, path)
                os.remove(saved)
            restore_leftovers(build, quiet=True)
            build_targets(build, targets, args.jobs)
            print_summary(survivors, totals, args.report)
            return 130
        finally:
            if os.path.exists(saved):
                put_back(saved, path)
                os.remove(saved)
        with open(path, encoding="utf-8") as f:
            if hashlib.sha256(f.read().encode()).digest() != hashlib.sha256(original.encode()).digest():
                print(f"mutate: {rel} differs from its original after the run", file=sys.stderr)
                return 3
        # Leave the build matching the sources again.
        build_targets(build, targets, args.jobs)
    if not args.list:
        print_summary(survivors, totals, args.report)
    return 0


def print_summary(survivors, totals, report):
    lines = [f"mutate: {totals['killed']} killed, {totals['survived']} survived, "
             f"{totals['unbuilt']} did not build"]
    if survivors:
        lines.append("survivors:")
        lines += ["  " + s for s in survivors]
    text = "\n".join(lines)
    print(text)
    if report:
        with open(report, "w", encoding="utf-8") as f:
            f.write(text + "\n")


if __name__ == "__main__":
    sys.exit(main())
