# Shared by the build scripts, sourced after setting script_name: the time
# a step took, and failing with one line naming the script.
#   script_name=linux/build-deb.sh
#   . "$root/scripts/build-steps.sh"
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
fail() {
  echo "$script_name: $*" >&2
  exit 1
}
