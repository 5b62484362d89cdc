#!/bin/bash
# Every figure of the real program through its real window under Xvfb, in one command; see real_window.py.
#
#   bench/real_window.sh --after build [--before other-build] [--quick] [--gap S] [--display :N] [--cpus 2,3]
#
# Needs Xvfb, xdotool and strace (tools/install-deps.sh installs them) and the build's benchmarks built
# (bench/bench_window, bench/window_timer, bench/enter_timer, bench/minimal_window).
exec python3 "$(dirname "$(realpath "$0")")/real_window.py" "$@"
