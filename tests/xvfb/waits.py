"""How every Python test waits for what it has asked for: up to a deadline, never for a set
time, and a wait that times out says what it waited for and what it saw instead. (xsession
passes these on to the X, Wine and web tests.)
"""

import subprocess
import time


# How long a test waits for anything it has asked for (a frame, a focus, a window, a process's
# exit, a log line): many times what it takes on a loaded 2-core machine with the sanitizers on,
# so that only a fault waits this long.
PATIENCE = 60


class TimedOut(AssertionError):
    pass


def wait_until(condition, timeout, what, interval=0.05, seen=None):
    """Polls condition until it returns something true, and returns that; fails naming what
    never happened, and what seen() says was seen instead."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimedOut(f"timed out: waited {timeout} s for {what}" +
                           (f"; {seen()}" if seen else ""))
        time.sleep(interval)


def _text(printed):
    return printed.decode("utf-8", "replace") if isinstance(printed, bytes) else printed or ""


def last_lines(text, count=30):
    """The end of what a program printed, for a failure to show."""
    lines = _text(text).splitlines()
    shown = "\n".join(lines[-count:])
    return ("...\n" if len(lines) > count else "") + shown if lines else "(nothing)"


def run_to_the_end(command, what, timeout=PATIENCE, **options):
    """subprocess.run, waiting for the command to end; one that has not ended in time is killed,
    and the failure says what was waited for and what the command had printed."""
    try:
        return subprocess.run(command, timeout=timeout, **options)
    except subprocess.TimeoutExpired as expired:
        raise TimedOut(f"timed out: waited {timeout} s for {what}; it printed:\n" +
                       last_lines(_text(expired.stdout) + _text(expired.stderr))) from None


def wait_for_exit(process, what, timeout=PATIENCE):
    """Popen.communicate: the process's output once it has ended; fails, the process still
    running, when it has not ended in time."""
    try:
        return process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise TimedOut(f"timed out: waited {timeout} s for {what}") from None
