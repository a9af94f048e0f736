% Exact model of exam placement, used only to judge the planner (bench/kahin.sh).
%
% An exam unit is held on one day: its written session and, for a two-stage course, its
% practical session, each at a start slot fixed by the unit's first slot; a session covers
% every slot from its start that begins before it ends. On the first D plannable days:
%  - no student sits two sessions that cover a common slot;
%  - a student's exams per day (a two-stage unit counts as its load) stay within his limit:
%    the default, raised to load / D rounded up, never above the daily ceiling;
%  - every session takes exactly its unit's number of halls, whose usable seats (capacity,
%    at most 30 each) hold its students, and no hall serves two sessions at one slot;
%  - every session needs two commission members and one proctor per hall, all different
%    people free at the slot, and one of the commission from the unit's field; so at every
%    slot the staff needed stay within the staff free there, and, for every set of branches,
%    the sessions whose field lies inside it stay within the free teachers of those branches
%    (Hall's condition for one field teacher per session).
%
% Halls of equal usable seats are interchangeable, so a session is given a number of halls per
% seat class; sessions are intervals of slots within a day, so counting per slot and class is
% exact for halls. For staff the counts are exact while every session covers one slot (the
% default 40-minute sessions); a session over several slots is counted in each of them.
%
% Data: written by `kahin_arac yaz`; D on the command line (-D "D=5;").

include "globals.mzn";

int: D;
int: S;
int: G;
int: U;
int: K;
array[1..K] of 1..U: oturum_birimi;
% Start slot and number of slots covered, per session and first slot of its unit; 0 = none.
array[1..K, 1..S] of 0..S: bas;
array[1..K, 1..S] of 0..S: boy;
array[1..U] of int: salon;
array[1..U] of int: ogrenci;
array[1..U] of int: yuk;
int: C;
array[1..C] of int: koltuk;
array[1..C] of int: adet;
array[1..G, 1..S] of int: musait;
int: B;
array[1..B, 1..G, 1..S] of int: arz;
array[1..B, 1..U] of 0..1: kume_uyesi;
int: N;
array[1..N] of set of 1..U: grup;
array[1..N] of int: grup_yuku;
% Students per group, for the quality objective of bench/kahin_kalite.mzn.
array[1..N] of int: grup_adedi;
int: varsayilan_sinir;
int: tavan;

constraint assert(D >= 1 /\ D <= G, "D must be between 1 and the number of plannable days");

set of int: YER = 0..D * S - 1;
array[1..N] of int: sinir = [max(varsayilan_sinir, (grup_yuku[n] + D - 1) div D) | n in 1..N];
% A day count at which some student would need more exams a day than the ceiling is infeasible.
constraint forall(n in 1..N)(sinir[n] <= tavan);

% The unit's place: (day - 1) * S + first slot - 1.
array[1..U] of var YER: birim_yeri;
array[1..U] of var 1..D: gun = [birim_yeri[u] div S + 1 | u in 1..U];
array[1..U] of var 1..S: ilk = [birim_yeri[u] mod S + 1 | u in 1..U];
constraint forall(u in 1..U)(
    ilk[u] in {i | i in 1..S where forall(k in 1..K where oturum_birimi[k] = u)(bas[k, i] > 0)});

array[1..K] of var YER: yer = [(gun[oturum_birimi[k]] - 1) * S + bas[k, ilk[oturum_birimi[k]]] - 1 | k in 1..K];
array[1..K] of var 1..S: uzunluk = [boy[k, ilk[oturum_birimi[k]]] | k in 1..K];

% Students.
constraint forall(n in 1..N where card(grup[n]) > 1)(
    let { array[int] of int: ks = [k | k in 1..K where oturum_birimi[k] in grup[n]] } in
    disjunctive([yer[k] | k in ks], [uzunluk[k] | k in ks]));
constraint forall(n in 1..N where grup_yuku[n] > sinir[n], d in 1..D)(
    sum(u in grup[n])(yuk[u] * bool2int(gun[u] = d)) <= sinir[n]);

% Halls per seat class.
array[1..K, 1..C] of var 0..max(adet): y;
constraint forall(k in 1..K)(
    let { int: u = oturum_birimi[k] } in
    sum(c in 1..C)(y[k, c]) = salon[u] /\ sum(c in 1..C)(y[k, c] * koltuk[c]) >= ogrenci[u] /\
    forall(c in 1..C)(y[k, c] <= adet[c]));
constraint forall(c in 1..C)(cumulative(yer, uzunluk, [y[k, c] | k in 1..K], adet[c]));
constraint cumulative(yer, uzunluk, [salon[oturum_birimi[k]] | k in 1..K], sum(adet));

% Staff. Fixed one-slot fillers take from the largest capacity what each slot lacks of it.
array[YER] of int: musait_yer = array1d(YER, [musait[p div S + 1, p mod S + 1] | p in YER]);
constraint let { int: tepe = max(musait_yer) } in
    cumulative(yer ++ [p | p in YER], uzunluk ++ [1 | p in YER],
               [2 + salon[oturum_birimi[k]] | k in 1..K] ++ [tepe - musait_yer[p] | p in YER], tepe);
constraint forall(b in 1..B)(
    let { array[int] of int: ks = [k | k in 1..K where kume_uyesi[b, oturum_birimi[k]] = 1],
          array[YER] of int: a = array1d(YER, [arz[b, p div S + 1, p mod S + 1] | p in YER]),
          int: tepe = max(a) } in
    if length(ks) = 0 then true
    else cumulative([yer[k] | k in ks] ++ [p | p in YER], [uzunluk[k] | k in ks] ++ [1 | p in YER],
                    [1 | k in ks] ++ [tepe - a[p] | p in YER], tepe)
    endif);

% Days first: the students' daily limits and the staff of each day decide most; then slots,
% then the halls' seat classes.
solve :: seq_search([
    int_search(gun, dom_w_deg, indomain_random),
    int_search(ilk, dom_w_deg, indomain_random),
    int_search(array1d(y), input_order, indomain_max)
]) :: restart_luby(200) satisfy;

output ["gun = \(gun);\nilk = \(ilk);\n"];
