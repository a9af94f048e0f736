#!/usr/bin/env bash
# The planner's plan quality against the exact placement model with the quality objective
# (bench/kahin.mzn with bench/kahin_kalite.mzn, Gecode with Luby restarts and
# relax-and-reconstruct). For each generated school: the planner at its default, and the model
# at the planner's day count, each with (a) student-days with two or more exams, (b) students
# with exams in adjacent slots, (c) the duty spread (the model has no duties), the time, and
# the ratio planner/oracle of (a) and (b).
#
#   bench/kahin_kalite.sh [boyutlar] [ilk tohum] [son tohum]
#   boyutlar: comma-separated, of orta, buyuk, cokbuyuk (default all three); seeds 1 to 2.
# KAHIN_KALITE_SURE_SN overrides the model's time limit (120).
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
boyutlar="${1:-orta,buyuk,cokbuyuk}"
ilk_tohum="${2:-1}"
son_tohum="${3:-2}"
sure_sn="${KAHIN_KALITE_SURE_SN:-120}"

. "$kok/bench/kahin_ortak.sh"
model="$gecici/kahin_kalite.mzn"
sed '/^% Days first/,$d' "$kok/bench/kahin.mzn" > "$model"
cat "$kok/bench/kahin_kalite.mzn" >> "$model"

oran() {
    if [ "$2" = "-" ] || [ "$2" -eq 0 ]; then echo "-"; else awk -v p="$1" -v o="$2" 'BEGIN { printf "%.2f", p / o }'; fi
}

printf '%-9s %5s %4s | %6s %6s %3s %7s | %6s %6s %3s %7s | %6s %6s\n' boyut tohum gün \
    "p(a)" "p(b)" "p(c)" "p ms" "k(a)" "k(b)" "k(c)" "k ms" "a p/k" "b p/k"
IFS=',' read -r -a boyut_listesi <<< "$boyutlar"
for boyut in "${boyut_listesi[@]}"; do
    for tohum in $(seq "$ilk_tohum" "$son_tohum"); do
        veri="$gecici/$boyut-$tohum.dzn"
        "$arac" yaz "$boyut" "$tohum" "$veri"
        read -r gun plan_ms _ _ pa pb pc < <("$arac" planla "$boyut" "$tohum" - 2> /dev/null)
        if [ "$gun" = YOK ]; then
            printf '%-9s %5s  plan yok\n' "$boyut" "$tohum"
            continue
        fi
        bas=$(date +%s%N)
        cikti="$(minizinc --solver "$gecici/gecode.msc" --time-limit $(( sure_sn * 1000 )) -a -D "D=$gun;" "$model" \
            "$veri" 2> /dev/null || true)"
        model_ms=$(( ($(date +%s%N) - bas) / 1000000 ))
        ka=$(sed -n 's/^a = \([0-9]*\);/\1/p' <<< "$cikti" | tail -1)
        kb=$(sed -n 's/^b = \([0-9]*\);/\1/p' <<< "$cikti" | tail -1)
        [ -z "$ka" ] && ka="-" && kb="-"
        grep -q '==========' <<< "$cikti" && model_ms="${model_ms}*"
        printf '%-9s %5s %4s | %6s %6s %3s %7s | %6s %6s %3s %7s | %6s %6s\n' "$boyut" "$tohum" "$gun" \
            "$pa" "$pb" "$pc" "$plan_ms" "$ka" "$kb" "-" "$model_ms" "$(oran "$pa" "$ka")" "$(oran "$pb" "$kb")"
    done
done
echo "k: the model at the planner's day count; * after its time: proved optimal."
