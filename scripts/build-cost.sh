#!/usr/bin/env bash
# Measures what a cold build costs: configures a clean build folder with the
# compiler cache off, builds what the default build builds (tests included)
# and prints the CPU-seconds (user+sys) of every compiler and linker process,
# then the 20 costliest translation units.
#
#   scripts/build-cost.sh [build-folder]     (default: $TMPDIR/kyr-build-cost)
#   JOBS=4 scripts/build-cost.sh ...         (parallel jobs, default nproc)
#   scripts/build-cost.sh --report <folder>  (the figures of a folder again,
#                                             after more was built in it)
#
# The folder is emptied first. Every compile and link goes through a small
# launcher that appends "status user sys output" to <folder>/cost.log; the
# figures count each output's last successful run.
set -euo pipefail

src="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"

# The outputs of the build as it stands: a file compiled before the build was
# reconfigured (a source moved into a unity batch, say) no longer counts.
outputs() {
  local dir="$1"
  if [ -f "$dir/build.ninja" ] && command -v ninja >/dev/null; then
    ninja -C "$dir" -t targets all 2>/dev/null | sed 's/: [^ :]*$//'
  fi
}

report() {
  local dir="$1" wall="$2"
  outputs "$dir" >"$dir/cost-outputs.txt"
  awk -v wall="$wall" -v jobs="$jobs" '
    FNR == NR { keep[$0] = 1; nkeep++; next }
    $1 == 0 { out = $4; for (i = 5; i <= NF; i++) out = out " " $i; if (!nkeep || out in keep) cpu[out] = $2 + $3 }
    END {
      for (o in cpu) {
        total += cpu[o]; n++
        if (o ~ /\.o$|\.gch$|\.pch$/) { tus++; tucpu += cpu[o] } else { links++; linkcpu += cpu[o] }
      }
      printf "build-cost: %.0f CPU-seconds in %d processes (%d compiles %.0f s, %d links %.0f s)%s\n",
        total, n, tus, tucpu, links, linkcpu, (wall != "" ? sprintf("; wall %d s with -j%s", wall, jobs) : "") }' \
    "$dir/cost-outputs.txt" "$dir/cost.log"
  echo "build-cost: the 20 costliest translation units (CPU-seconds):"
  awk 'FNR == NR { keep[$0] = 1; nkeep++; next }
    $1 == 0 { out = $4; for (i = 5; i <= NF; i++) out = out " " $i; if (!nkeep || out in keep) cpu[out] = $2 + $3 }
    END { for (o in cpu) if (o ~ /\.o$|\.gch$|\.pch$/) printf "%8.1f  %s\n", cpu[o], o }' \
    "$dir/cost-outputs.txt" "$dir/cost.log" | sort -rn | head -20
}

if [ "${1:-}" = "--report" ]; then
  report "${2:?folder}" ""
  exit 0
fi
dir="${1:-${TMPDIR:-/tmp}/kyr-build-cost}"

if [ ! -x /usr/bin/time ]; then
  echo "build-cost: /usr/bin/time is missing (Debian package: time)" >&2
  exit 1
fi
case "$dir" in
  "$src" | "$src"/*) echo "build-cost: use a folder outside the checkout" >&2; exit 1 ;;
esac

rm -rf "$dir"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
log="$dir/cost.log"
launcher="$dir/cost-launcher.sh"
: >"$log"
cat >"$launcher" <<LAUNCHER
#!/usr/bin/env bash
# Runs one compile or link, appending its CPU time and output file to the log.
out=""
prev=""
for a in "\$@"; do
  if [ "\$prev" = "-o" ]; then out="\$a"; fi
  prev="\$a"
done
exec /usr/bin/time -q -a -o "$log" -f "%x %U %S \${out:-?}" "\$@"
LAUNCHER
chmod +x "$launcher"

export CCACHE_DISABLE=1
echo "build-cost: configuring $dir"
cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKYR_USE_CCACHE=OFF \
  -DCMAKE_C_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_C_LINKER_LAUNCHER="$launcher" \
  -DCMAKE_CXX_LINKER_LAUNCHER="$launcher" >"$dir/configure.log"

echo "build-cost: building with -j$jobs (load before: $(cut -d' ' -f1-3 /proc/loadavg))"
start=$(date +%s)
status=0
cmake --build "$dir" -j "$jobs" -- -k 0 >"$dir/build.log" || status=$?
end=$(date +%s)
echo "build-cost: load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ $status -ne 0 ]; then
  echo "build-cost: the build failed (see $dir/build.log); the figures cover what compiled" >&2
fi
report "$dir" $((end - start))
exit $status
