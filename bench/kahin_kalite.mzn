% The quality objective on the exact placement model (bench/kahin_kalite.sh appends this to
% bench/kahin.mzn in place of its search): at the day count D, the fewest student-days with two
% or more exams (a two-stage unit is one exam), then the fewest students with exams of two
% different units in adjacent slots of one day. The second is weighted below one unit of the
% first, so the sum orders plans as the planner's quality does. Duties are not modelled.

annotation relax_and_reconstruct(array[int] of var int: x, int: percentage);

array[1..N] of var 0..D: iki_sinavli = [
    sum(d in 1..D)(bool2int(sum(u in grup[n])(bool2int(gun[u] = d)) >= 2)) | n in 1..N];
array[1..N] of var bool: art_arda = [
    exists(k, l in 1..K where oturum_birimi[k] in grup[n] /\ oturum_birimi[l] in grup[n] /\
           oturum_birimi[k] != oturum_birimi[l])(
        gun[oturum_birimi[k]] = gun[oturum_birimi[l]] /\ yer[k] + uzunluk[k] = yer[l]) | n in 1..N];
var int: a = sum(n in 1..N)(grup_adedi[n] * iki_sinavli[n]);
var int: b = sum(n in 1..N)(grup_adedi[n] * bool2int(art_arda[n]));

solve :: seq_search([
    int_search(gun, dom_w_deg, indomain_random),
    int_search(ilk, dom_w_deg, indomain_random),
    int_search(array1d(y), input_order, indomain_max)
]) :: restart_luby(200) :: relax_and_reconstruct(birim_yeri, 80)
    minimize (sum(grup_adedi) + 1) * a + b;

output ["a = \(a);\nb = \(b);\n"];
