#!/usr/bin/env bash
# One layer case: a probe file that includes HEADER, compiled with the flags of one library.
#   check_include.sh <c++ compiler> <flags file> <header> compiles|refused
# "refused" passes only when the compiler stops because the header is not found, so a probe that
# fails for any other reason (a broken flags file, an error inside the header) fails the case.
set -uo pipefail
cxx=$1
flags=$2
header=$3
expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "#include \"$header\"" >"$work/probe.cpp"
"$cxx" -std=c++20 -fsyntax-only "@$flags" "$work/probe.cpp" >"$work/out" 2>&1
status=$?
case $expected in
  compiles)
    [[ $status -eq 0 ]] && exit 0
    echo "including $header should compile with $flags, but:"
    ;;
  refused)
    grep -qE "$header(: No such file or directory|' file not found)" "$work/out" && exit 0
    echo "including $header should be refused as not found with $flags, but (exit $status):"
    ;;
esac
cat "$work/out"
exit 1
