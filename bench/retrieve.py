#!/usr/bin/python3
"""One retrieval of a partition's statistics, from the command to the filed CSV, beside curl fetching the same file.

    bench/retrieve.py [FOLDER OF THE PROGRAMS] [RUNS]
"""
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

TREE = pathlib.Path(__file__).resolve().parents[1]
PASSWORD = "bench"


def median_time(command, environment, runs):
    times = []
    for _ in range(runs):
        time.sleep(1.1)  # jobs are named by the second: one that follows within it waits for the next
        begin = time.perf_counter()
        subprocess.run(command, env=environment, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - begin)
    return statistics.median(times) * 1000


def main(programs, runs):
    with tempfile.TemporaryDirectory(prefix="qvrcom-bench-") as folder:
        root = pathlib.Path(folder)
        port_file = root / "port"
        device = subprocess.Popen([TREE / "tools/simulated-device/simulated-device", "--port-file", port_file,
                                   "--password", PASSWORD], stdout=subprocess.DEVNULL)
        ctl = [programs / "qvrcomctl"]
        environment = {**os.environ, "QVRCOM_ROOT": str(root / "root")}
        try:
            while not port_file.exists():
                time.sleep(0.05)
            port = port_file.read_text().strip()
            site = ["--name", "Bench", "--id", "1", "--lan", f"127.0.0.1:{port}", "--access-code", PASSWORD,
                    "--firmware", "6.61"]
            for command in (["setup"], ["sites", "add", *site], ["scheduler", "start"]):
                subprocess.run(ctl + command, env=environment, check=True, stdout=subprocess.DEVNULL)
            ours = median_time(ctl + ["stats", "retrieve", "--site", "1", "--partition", "3"], environment, runs)
            url = f"ftp://admin:{PASSWORD}@127.0.0.1:{port}/allstats.csv"
            theirs = median_time(["curl", "-s", "-Q", "ACCT part3", "-o", root / "curl.csv", url], environment, runs)
        finally:
            subprocess.run(ctl + ["scheduler", "stop"], env=environment, check=False, stdout=subprocess.DEVNULL)
            device.terminate()
            device.wait()
    print(f"qvrcomctl stats retrieve {ours:.0f} ms, curl {theirs:.0f} ms, ratio {ours / theirs:.1f}")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else TREE / "build/release/bin",
         int(sys.argv[2]) if len(sys.argv) > 2 else 20)
