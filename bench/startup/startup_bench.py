#!/usr/bin/env python3
"""Start-up of the bundle against a bare Qt Widgets window.

For each program: the time from starting it to its window being mapped (the
bundle maps its window only after the first frame), and its resident memory
once the window shows. Several alternating runs, medians reported with the
ratios bundle / bare.

    bench/startup/startup_bench.py [BUILD_DIR] [--runs N] [--settle S]

Needs an X display; without DISPLAY it starts its own Xvfb. Run it inside
`dbus-run-session --` so the application reaches a secret service as it would
on a desktop.
"""
import argparse
import os
import queue
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

START_TARGET = 1.2
MEMORY_TARGET = 1.4


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    os.environ["DISPLAY"] = ":" + display
    return server


class MapWatcher:
    """Reports windows as the X server maps them (xev on the root window)."""

    def __init__(self):
        self.process = subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
            stdout=subprocess.PIPE, text=True, bufsize=1)
        # Lines with the time they arrived; read aside so waiting can time out.
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.3)  # let it select its events before anything starts

    def _read(self):
        for line in self.process.stdout:
            self.lines.put((time.monotonic(), line))

    def wait_for_map(self, pid, deadline):
        """Seconds (monotonic) at which a top-level window of process `pid` was mapped."""
        mapped_at = None
        while True:
            try:
                arrived, line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise RuntimeError(f"no window of process {pid} was mapped in time") from None
            if line.startswith("MapNotify event"):
                mapped_at = arrived
            elif mapped_at is not None:
                # The next line names the mapped window: "event 0x..., window 0x..., ...".
                window = line.split("window ")[1].split(",")[0]
                if window_pid(window) == pid:
                    return mapped_at
                mapped_at = None

    def close(self):
        self.process.kill()
        self.process.wait()


def window_pid(window):
    """The process that owns a window (its _NET_WM_PID), or None."""
    prop = subprocess.run(["xprop", "-id", window, "_NET_WM_PID"], capture_output=True,
                          text=True).stdout
    value = prop.rsplit("=", 1)[-1].strip()
    return int(value) if value.isdigit() else None


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def cpu_ms(pid):
    """CPU time of all the process's threads so far (less shaken by a busy machine)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return total / 1e6


def measure(command, watcher, settle, cwd):
    """(ms to window mapped, CPU ms by then, MiB resident once shown)."""
    started = time.monotonic()
    program = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        mapped = watcher.wait_for_map(program.pid, started + 30)
        cpu = cpu_ms(program.pid)
        time.sleep(settle)
        if program.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early with {program.returncode}")
        return (mapped - started) * 1000.0, cpu, resident_kib(program.pid) / 1024.0
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        time.sleep(0.2)  # a quiet moment between runs


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "..", "build"))
    # A start takes some 70 ms, and a busy or frequency-shifting machine moves
    # single starts by 10 ms or more: the median needs a good many of them.
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds after the window maps before memory is read")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    bundle = [os.path.join(build, "bundle", "toravin_admin")]
    bare = [os.path.join(build, "bench", "bin", "bare_window")]
    for command in (bundle, bare):
        if not os.access(command[0], os.X_OK):
            sys.exit(f"missing {command[0]}: build the bundle and bench_bare_window first")

    xvfb = start_xvfb() if not os.environ.get("DISPLAY") else None
    os.environ["QT_QPA_PLATFORM"] = "xcb"
    watcher = None
    results = {"bundle": [], "bare": []}
    try:
        watcher = MapWatcher()
        with tempfile.TemporaryDirectory() as cwd:
            for _ in range(args.runs):
                results["bundle"].append(measure(bundle, watcher, args.settle, cwd))
                results["bare"].append(measure(bare, watcher, args.settle, cwd))
    finally:
        if watcher:
            watcher.close()
        if xvfb:
            xvfb.kill()

    def median(index):
        return {name: statistics.median(r[index] for r in runs) for name, runs in results.items()}

    start, cpu, memory = median(0), median(1), median(2)
    start_ratio = start["bundle"] / start["bare"]
    memory_ratio = memory["bundle"] / memory["bare"]
    print(f"runs: {args.runs} of each, medians; load average {os.getloadavg()[0]:.1f}")
    print(f"start to window mapped: bundle {start['bundle']:.0f} ms, bare {start['bare']:.0f} ms, "
          f"ratio {start_ratio:.2f} (target <= {START_TARGET})")
    print(f"  CPU time by then:     bundle {cpu['bundle']:.0f} ms, bare {cpu['bare']:.0f} ms, "
          f"ratio {cpu['bundle'] / cpu['bare']:.2f}")
    print(f"resident memory once shown: bundle {memory['bundle']:.1f} MiB, "
          f"bare {memory['bare']:.1f} MiB, ratio {memory_ratio:.2f} (target <= {MEMORY_TARGET})")
    met = start_ratio <= START_TARGET and memory_ratio <= MEMORY_TARGET
    print("targets met" if met else "targets MISSED")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
