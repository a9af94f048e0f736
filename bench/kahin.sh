#!/usr/bin/env bash
# The planner against the exact placement model (bench/kahin.mzn, MiniZinc with Gecode).
# For each generated school: the model at day counts from 2 up (60 s each) until it finds a
# placement, the planner at its default and at the model's smallest day count, and the
# model's check of the planner's own plan. Prints one row per school.
#
#   bench/kahin.sh [boyutlar] [ilk tohum] [son tohum]
#   boyutlar: comma-separated, of orta, buyuk, cokbuyuk (default all three); seeds 1 to 10.
# KAHIN_SURE_SN overrides the model's time limit per day count (60).
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
boyutlar="${1:-orta,buyuk,cokbuyuk}"
ilk_tohum="${2:-1}"
son_tohum="${3:-10}"
sure_ms=$(( ${KAHIN_SURE_SN:-60} * 1000 ))

. "$kok/bench/kahin_ortak.sh"

# Prints SAT, UNSAT or UNKNOWN for the model at day count $1 over the files that follow.
model() {
    local gun="$1"
    shift
    local cikti
    cikti="$(minizinc --solver "$gecici/gecode.msc" --time-limit "$sure_ms" -D "D=$gun;" "$kok/bench/kahin.mzn" "$@" \
        2> /dev/null || true)"
    case "$cikti" in
    *=====UNSATISFIABLE=====*) echo UNSAT ;;
    *----------*) echo SAT ;;
    *) echo UNKNOWN ;;
    esac
}

printf '%-9s %5s  %-10s %-8s %-16s %9s  %-9s %s\n' boyut tohum "model en az" planlayıcı "model gününde" "plan ms" "plan→model" "model adımları"
IFS=',' read -r -a boyut_listesi <<< "$boyutlar"
for boyut in "${boyut_listesi[@]}"; do
    for tohum in $(seq "$ilk_tohum" "$son_tohum"); do
        veri="$gecici/$boyut-$tohum.dzn"
        "$arac" yaz "$boyut" "$tohum" "$veri"
        gun_toplam=$(sed -n 's/^G = \([0-9]*\);/\1/p' "$veri")
        slot=$(sed -n 's/^S = \([0-9]*\);/\1/p' "$veri")

        # The planner at its default day count, and the model's check of that plan.
        read -r plan_gun plan_ms _ < <("$arac" planla "$boyut" "$tohum" - "$gecici/yerler.mzn" 2> /dev/null)
        denetim="-"
        if [ "$plan_gun" != YOK ]; then
            en_buyuk=$(grep -o '[0-9]*' "$gecici/yerler.mzn" | sort -n | tail -1)
            denetim=$(model $(( en_buyuk / slot + 1 )) "$veri" "$gecici/yerler.mzn")
            [ "$denetim" = SAT ] && denetim=uyar || denetim="UYMAZ($denetim)"
        fi

        # The model from two days up: the first placement it finds decides when every smaller
        # count was proved impossible.
        ust=$gun_toplam
        [ "$plan_gun" != YOK ] && ust=$plan_gun
        adimlar=""
        en_az=""
        kararsiz=0
        for gun in $(seq 2 "$gun_toplam"); do
            durum=$(model "$gun" "$veri")
            case "$durum" in
            SAT) adimlar+="$gun:var " ;;
            UNSAT) adimlar+="$gun:yok " ;;
            *) adimlar+="$gun:? " ;;
            esac
            if [ "$durum" = SAT ]; then
                [ $kararsiz -eq 0 ] && en_az=$gun || en_az="karar yok(≤$gun)"
                break
            fi
            [ "$durum" = UNKNOWN ] && kararsiz=1
            if [ "$gun" -ge "$ust" ] && [ $kararsiz -eq 1 ]; then
                en_az="karar yok"
                break
            fi
        done
        [ -z "$en_az" ] && en_az="yok"

        # The planner at the model's smallest day count.
        model_gununde="-"
        if [[ "$en_az" =~ ^[0-9]+$ ]]; then
            read -r g ms _ < <("$arac" planla "$boyut" "$tohum" "$en_az" 2> /dev/null)
            [ "$g" != YOK ] && model_gununde="evet ($ms ms)" || model_gununde="hayır ($ms ms)"
        fi
        printf '%-9s %5s  %-10s %-8s %-16s %9s  %-9s %s\n' "$boyut" "$tohum" "$en_az" "$plan_gun" "$model_gununde" \
            "$plan_ms" "$denetim" "$adimlar"
    done
done
