# Shared set-up of the oracle scripts, sourced with $kok set: installs MiniZinc when missing,
# builds kahin_arac in Release ($arac), and makes a temporary folder ($gecici, removed on exit)
# with the Gecode solver configuration ($gecici/gecode.msc).
# Debian's minizinc brings the Gecode back end (package flatzinc); not part of CI.
if ! command -v minizinc > /dev/null || ! command -v fzn-gecode > /dev/null; then
    apt-get install -y minizinc > /dev/null
fi

derleme="$kok/build/bench"
cmake -S "$kok" -B "$derleme" -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF -DKELVORA_BENCH=ON > /dev/null
cmake --build "$derleme" -j2 --target kahin_arac > /dev/null
arac="$derleme/bench/kahin_arac"

gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT
# The Gecode library that Debian ships with MiniZinc 2.6 still uses the old names and breaks
# the standard library; only the scheduling globals are handed to Gecode's own propagators.
mkdir "$gecici/gecode"
cat > "$gecici/gecode/fzn_cumulative.mzn" << 'SON'
predicate cumulatives(array[int] of var int: s, array[int] of var int: d, array[int] of var int: r, var int: b);
predicate fzn_cumulative(array[int] of var int: s, array[int] of var int: d, array[int] of var int: r,
                         var int: b) = cumulatives(s, d, r, b);
SON
cat > "$gecici/gecode/fzn_disjunctive.mzn" << 'SON'
include "fzn_cumulative.mzn";
predicate fzn_disjunctive(array[int] of var int: s, array[int] of var int: d) =
    cumulatives(s, d, [1 | i in index_set(s)], 1);
SON
sed -e "s#\"mznlib\": \"-Ggecode\"#\"mznlib\": \"$gecici/gecode\"#" -e 's#"org.gecode.gecode"#"kahin.gecode"#' \
    /usr/share/minizinc/solvers/gecode.msc > "$gecici/gecode.msc"

