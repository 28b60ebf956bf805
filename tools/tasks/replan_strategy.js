'use strict';
// Reworks the frozen strategy plan (selection/strategy_plan.jsonl) in place:
//  1. every series number whose task does not pass its series classifier
//     (lib/series.js) gets a themed candidate instead, and a pair of tasks on
//     one position (281/335, 374/375) that no longer shares its position or
//     its theme gets a position with two lines; the new tasks have lines as
//     short as their theme allows, since their ranges already hold long lines;
//     task 46 gets a recapture on g3 with the h-pawn, sharing sample 47's rule;
//  2. the tasks they displace keep their texts and, where they pass the
//     classifier, join the series "Улучшение расположения фигур.", whose
//     failing and shortest members leave the collection (side by side so that
//     the sides come to 351 White and 203 Black); while the numbers 1-200 hold
//     lines of more than 3.4 plies on average, their longest lines trade
//     places with one-move members of that series; tasks with hints of their
//     own in 1-200 are ordered by length;
//  3. within the two long series ("Усиливающий маневр фигур." and
//     "Улучшение расположения фигур.") the tasks are spread over their numbers
//     so that each range of numbers comes near its mean line length, shorter
//     lines first within a range.
// Prints what it changed and the keys that need texts (--dry: print only); a
// second run finds nothing to replace and only spreads the two long series
// again. Run assemble_strategy.js afterwards (the plan stays
// frozen).
const fs = require('fs');
const path = require('path');
const { readJsonl } = require('./lib/cache');
const { readCollection, readTexts, hash } = require('./lib/pick');
const { SERIES, seriesOfNumber, range } = require('./lib/series');
const { loadCandidates, tagsOf, P_W, P_B } = require('./assemble_strategy');

const HERE = __dirname;
const PLAN = path.join(HERE, 'selection', 'strategy_plan.jsonl');
const SAMPLES = new Set([47, 180, 234]);
const FIXED_PAIRS = new Set([109, 119, 129, 130, 293, 294, 347, 349, 374, 375]);
const UL = 'Улучшение расположения фигур.';
const UM = 'Усиливающий маневр фигур.';
const RANGES = [[1, 200, 3.0], [201, 300, 4.1], [301, 400, 5.5], [401, 500, 10.5], [501, 554, 9.1]];
const placement = (fen) => fen.split(' ')[0];
const rangeOf = (n) => RANGES.findIndex(([lo, hi]) => n >= lo && n <= hi);

const plan = readJsonl(PLAN);
const byN = new Map(plan.map((p) => [p.n, p]));
const cands = loadCandidates();
const byId = new Map(cands.map((c) => [c.id, c]));
const texts = readTexts(path.join(HERE, 'texts', 'strategy_texts.tsv'), ['hint', 'explanation', 'tail']);
const tacticsPos = new Set(readCollection('tactics.jsonl').map((r) => r.Position.trim().split(' ')[0]));
for (const r of readJsonl(path.join(HERE, 'selection', 'tactics_plan.jsonl'))) tacticsPos.add(placement(r.fen));
const samplePos = new Set(readCollection('strategy.jsonl').filter((r) => SAMPLES.has(r.n)).map((r) => r.Position.trim().split(' ')[0]));
const log = [];

const passes = (p, n) => { const s = seriesOfNumber(n); return !s || s.pred(tagsOf(byId.get(p.cand), p.len)); };
const entry = (n, c, len, key, seriesHint) => ({ n, key, cand: c.id, len, seriesHint, form: hash(c.id) % 10 < 6 ? 'initial' : 'surname', prompt: c.side === 'w' ? P_W : P_B });

// 1. Series numbers without their theme, and the pair 281/335.
const failing = [];
for (const [hint, nums] of SERIES) {
  if (hint === UL) continue;
  for (const n of nums) if (!SAMPLES.has(n) && !passes(byN.get(n), n)) failing.push(n);
}
// A pair shares one position with two lines; it is chosen again when it does
// not share a position or one of its tasks fails its series.
const SERIES_PAIRS = [[281, 335], [374, 375]];
const pairBroken = ([a, b]) => placement(byId.get(byN.get(a).cand).fen) !== placement(byId.get(byN.get(b).cand).fen)
  || failing.includes(a) || failing.includes(b);
const brokenPairs = SERIES_PAIRS.filter(pairBroken);
const replace = [...new Set([...failing, ...brokenPairs.flat()])];
const displaced = replace.map((n) => byN.get(n));
for (const n of replace) byN.delete(n);
// Displaced tasks may stay (in the long series), so their positions and games count as used.
const usedPos = new Set([...byN.values(), ...displaced].map((p) => placement(byId.get(p.cand).fen)));
const perGame = new Map();
for (const p of [...byN.values(), ...displaced]) { const g = byId.get(p.cand).gameKey; perGame.set(g, (perGame.get(g) || 0) + 1); }
const usable = (c) => !usedPos.has(placement(c.fen)) && !tacticsPos.has(placement(c.fen)) && !samplePos.has(placement(c.fen))
  && (perGame.get(c.gameKey) || 0) < 2 && c.src.year && c.src.year >= 1857 && c.src.year <= 2009;
const take = (n, c, len, key, hint) => {
  usedPos.add(placement(c.fen));
  perGame.set(c.gameKey, (perGame.get(c.gameKey) || 0) + 1);
  byN.set(n, entry(n, c, len, key, hint));
  log.push(`${n}: ${c.id} (${c.side}, ${len} plies) for "${hint || 'a hint of its own'}"`);
};
// Shortest odd prefix that shows the theme.
const shortest = (c, pred) => { for (let L = 1; L <= Math.min(c.length, 25); L += 2) if (pred(tagsOf(c, L))) return L; return 0; };
// The pairs first: one position, a shorter and a longer line, both showing the series' theme.
for (const [a, b] of brokenPairs) {
  const s = seriesOfNumber(a);
  const named = s.hint.match(/пешки ([a-h][1-8])-([a-h][1-8])/);
  let best = null;
  for (const c of cands) {
    if (!usable(c)) continue;
    const L1 = shortest(c, s.pred);
    if (!L1) continue;
    if (named && !tagsOf(c, L1).includes(`hanging-advance-${named[1]}-${named[2]}`)) continue;
    let L2 = 0;
    for (let L = L1 + 2; L <= Math.min(c.length, 25); L += 2) if (s.pred(tagsOf(c, L))) { L2 = L; break; }
    if (!L2) continue;
    const score = -((L2 - 5) ** 2) - ((L1 - 3) ** 2) + (c.side === 'w' ? 5 : 0) + (hash(c.id) % 100) / 1000;
    if (!best || score > best.score) best = { c, L1, L2, score };
  }
  if (!best) throw new Error(`no pair for ${a}/${b}`);
  take(a, best.c, best.L1, best.c.id, s.hint);
  byN.set(b, entry(b, best.c, best.L2, `${best.c.id}/${b}`, s.hint));
  log.push(`${b}: ${best.c.id} (${best.L2} plies), the same position as ${a}`);
}
// Then the scarcest themes first.
const open = failing.filter((n) => !brokenPairs.flat().includes(n));
const supplyOf = new Map(open.map((n) => [n, cands.filter((c) => usable(c) && shortest(c, seriesOfNumber(n).pred)).length]));
open.sort((a, b) => supplyOf.get(a) - supplyOf.get(b) || a - b);
// The samples 47 and 180 are Black's, 234 White's.
const sideCount = () => { const k = { w: 1, b: 2 }; for (const p of byN.values()) k[byId.get(p.cand).side]++; return k; };
for (const n of open) {
  const s = seriesOfNumber(n);
  const want = 3;
  // A hint that names the move wants that very move, not its mirror image.
  const named = s.hint.match(/пешки ([a-h][1-8])-([a-h][1-8])/);
  let best = null;
  for (const c of cands) {
    if (!usable(c)) continue;
    const L = shortest(c, s.pred);
    if (!L) continue;
    const exact = named ? tagsOf(c, L).includes(`hanging-advance-${named[1]}-${named[2]}`) : true;
    const score = (exact ? 100 : 0) - Math.abs(L - want) * 2 + (c.side === 'w' ? 5 : 0) - (perGame.get(c.gameKey) ? 20 : 0) + (hash(c.id + n) % 100) / 1000;
    if (!best || score > best.score) best = { c, L, score };
  }
  if (!best) { log.push(`${n}: still no candidate for "${s.hint}"`); continue; }
  take(n, best.c, best.L, best.c.id, s.hint);
}

// 1b. Task 46 shares sample 47's rule: a piece taken on g6 (g3) is taken back
// with the h-pawn. A one-move task of the same side from the themed scan,
// where the recapture with the f-pawn is clearly worse, takes its place.
const RULE_47 = 'Правило: При размене на g6(g3) следует брать пешкой h чтобы сохранить компактную пешечную массу.';
if (byN.get(46).seriesHint !== RULE_47) {
  const side = byId.get(byN.get(46).cand).side;
  const fCapture = side === 'b' ? 'f7g6' : 'f2g3';
  const margin = (c) => { const s = c.plies[0].second; return s.startsWith(fCapture) ? parseInt(c.plies[0].best.split(' ')[1], 10) - parseInt(s.split(' ')[1], 10) : 0; };
  const pick = cands.filter((c) => c.theme === 'hxg6' && c.themePly === 1 && c.side === side && usable(c) && Math.abs(parseInt(c.eval, 10)) <= 60 && margin(c) >= 50)
    .sort((a, b) => margin(b) - margin(a) || a.id.localeCompare(b.id))[0];
  if (pick) {
    const gone = byN.get(46);
    take(46, pick, 1, pick.id, RULE_47);
    log.push(`46: ${gone.key} leaves for ${pick.id}, which shares sample 47's rule`);
  }
}

// 2. The series "Улучшение расположения фигур.": members that pass, displaced
// tasks with texts that pass, minus the shortest.
const ulNums = SERIES.find(([h]) => h === UL)[1];
const pool = [];
for (const n of ulNums) {
  const p = byN.get(n);
  byN.delete(n);
  if (passes(p, n)) pool.push(p); else log.push(`${n}: ${p.key} leaves (no piece improvement in its line)`);
}
for (const p of displaced) {
  if (!texts.has(p.key)) continue;
  // The two tasks of a displaced pair share a position: only the first may stay.
  if (pool.some((q) => placement(byId.get(q.cand).fen) === placement(byId.get(p.cand).fen))) { log.push(`${p.n}: displaced ${p.key} leaves (its position is taken)`); continue; }
  if (SERIES.find(([h]) => h === UL)[2](tagsOf(byId.get(p.cand), p.len))) pool.push(Object.assign({}, p, { seriesHint: UL, from: p.n }));
  else log.push(`${p.n}: displaced ${p.key} leaves (no piece improvement in its line)`);
}
{
  // Drop the shortest, choosing the side that brings the totals to 351/203.
  let extra = pool.length - ulNums.length;
  const k = sideCount();
  for (const p of pool) k[byId.get(p.cand).side]++;
  pool.sort((a, b) => a.len - b.len || hash(a.key) - hash(b.key));
  while (extra > 0) {
    const side = k.b - 203 > 0 && (k.b - 203 >= k.w - 351 || k.w <= 351) ? 'b' : 'w';
    let i = pool.findIndex((p) => byId.get(p.cand).side === side && !p.from);
    if (i < 0) i = pool.findIndex((p) => !p.from);
    const [gone] = pool.splice(i, 1);
    k[byId.get(gone.cand).side]--;
    log.push(`${gone.n}: ${gone.key} (${gone.len} plies) leaves to make room`);
    extra--;
  }
}

// 2b. The longest lines among the tasks with hints of their own in 1-200
// trade places with one-move members of the series: the range 1-200 is meant
// for short lines, the series' numbers for long ones. A task that leaves the
// series needs a hint of its own (listed at the end).
const needHint = [];
{
  const K = +(process.argv.find((a) => a.startsWith('--swaps=')) || '--swaps=16').slice(8);
  const ulPred = SERIES.find(([h]) => h === UL)[2];
  const longFree = [...byN.values()].filter((p) => p.n <= 200 && !p.seriesHint && !FIXED_PAIRS.has(p.n) && p.n !== 181 && p.len >= 9
    && (texts.get(p.key) || {}).explanation && ulPred(tagsOf(byId.get(p.cand), p.len)))
    .sort((a, b) => b.len - a.len || a.n - b.n);
  const shortUl = pool.filter((p) => p.len <= 3 && !p.from).sort((a, b) => a.len - b.len || hash(a.key) - hash(b.key));
  const meanLow = () => { let s = 0; for (let n = 1; n <= 200; n++) s += (byN.get(n) || { len: 1 }).len; return s / 200; };
  for (let i = 0; i < Math.min(K, longFree.length, shortUl.length) && meanLow() > 3.4; i++) {
    const inn = longFree[i]; const out = shortUl[i];
    byN.delete(inn.n);
    pool.splice(pool.indexOf(out), 1);
    pool.push(Object.assign({}, inn, { seriesHint: UL }));
    byN.set(inn.n, Object.assign({}, out, { n: inn.n, seriesHint: null }));
    log.push(`${inn.n}: ${out.key} (${out.len} plies) from ${out.n} trades places with ${inn.key} (${inn.len} plies)`);
    if (!(texts.get(out.key) || {}).hint) needHint.push(`${inn.n}=${out.key}`);
  }
}
// 2b'. Sides: a displaced White task that left (its line shows no piece
// improvement) takes the place of a one-move Black task in 1-200 while White
// has fewer than 351 tasks.
{
  const k = sideCount();
  for (const p of pool) k[byId.get(p.cand).side]++;
  const back = displaced.filter((p) => byId.get(p.cand).side === 'w' && (texts.get(p.key) || {}).explanation
    && !pool.some((q) => q.key === p.key) && ![...byN.values()].some((q) => q.key === p.key));
  for (const p of back) {
    if (k.w >= 351) break;
    const victim = [...byN.values()].filter((q) => q.n <= 200 && !q.seriesHint && !FIXED_PAIRS.has(q.n) && q.n !== 181 && q.len === p.len
      && byId.get(q.cand).side === 'b').sort((a, b) => hash(a.key) - hash(b.key))[0];
    if (!victim) break;
    byN.set(victim.n, Object.assign({}, p, { n: victim.n, seriesHint: null }));
    k.w++; k.b--;
    log.push(`${victim.n}: ${victim.key} (Black) leaves; ${p.key} from ${p.n} takes its place`);
    if (!(texts.get(p.key) || {}).hint) needHint.push(`${victim.n}=${p.key}`);
  }
  // Then, if need be, new one-move White tasks from unused candidates.
  while (k.w < 351) {
    const victim = [...byN.values()].filter((q) => q.n <= 200 && !q.seriesHint && !FIXED_PAIRS.has(q.n) && q.n !== 181 && q.len === 1
      && byId.get(q.cand).side === 'b').sort((a, b) => hash(a.key) - hash(b.key))[0];
    const fresh = cands.filter((c) => usable(c) && c.side === 'w' && !perGame.get(c.gameKey)).sort((a, b) => hash(a.id) - hash(b.id))[0];
    if (!victim || !fresh) break;
    take(victim.n, fresh, 1, fresh.id, null);
    k.w++; k.b--;
    log.push(`${victim.n}: ${victim.key} (Black) leaves for the new White task ${fresh.id}`);
  }
}
// 2c. Among the tasks with hints of their own in 1-200, shorter lines first.
{
  const own = [...byN.values()].filter((p) => p.n <= 200 && !p.seriesHint && !FIXED_PAIRS.has(p.n) && p.n !== 181 && p.n !== 46);
  const slots = own.map((p) => p.n).sort((a, b) => a - b);
  own.sort((a, b) => a.len - b.len || a.n - b.n);
  slots.forEach((n, i) => byN.set(n, Object.assign({}, own[i], { n })));
}

// 3. Spread the two long series over their numbers.
const umNums = SERIES.find(([h]) => h === UM)[1].filter((n) => !FIXED_PAIRS.has(n));
const umPool = umNums.map((n) => { const p = byN.get(n); byN.delete(n); return p; });
function spread(nums, members) {
  // Start with the shortest lines on the smallest numbers, then swap members
  // between ranges while that brings the range means nearer their targets.
  members.sort((a, b) => a.len - b.len);
  const slots = [...nums].sort((a, b) => a - b);
  const at = new Map(slots.map((n, i) => [n, members[i]]));
  const cost = () => {
    let s = 0;
    for (const [lo, hi, target] of RANGES) {
      let sum = 0; let cnt = 0;
      for (let n = lo; n <= hi; n++) { const p = at.get(n) || byN.get(n); if (p) { sum += p.len; cnt++; } }
      if (cnt) s += cnt * (sum / cnt - target) ** 2;
    }
    return s;
  };
  let cur = cost();
  for (let improved = true; improved;) {
    improved = false;
    for (let i = 0; i < slots.length; i++) for (let j = i + 1; j < slots.length; j++) {
      const a = slots[i]; const b = slots[j];
      if (rangeOf(a) === rangeOf(b) || at.get(a).len === at.get(b).len) continue;
      const pa = at.get(a); at.set(a, at.get(b)); at.set(b, pa);
      const c = cost();
      if (c < cur - 1e-9) { cur = c; improved = true; } else { at.set(b, at.get(a)); at.set(a, pa); }
    }
  }
  // Within a range, shorter lines first.
  for (let r = 0; r < RANGES.length; r++) {
    const ns = slots.filter((n) => rangeOf(n) === r);
    const ms = ns.map((n) => at.get(n)).sort((a, b) => a.len - b.len || a.n - b.n);
    ns.forEach((n, i) => at.set(n, ms[i]));
  }
  for (const [n, p] of at) {
    if (p.n !== n) log.push(`${n}: ${p.key} (${p.len} plies) moves here from ${p.n}`);
    byN.set(n, Object.assign({}, p, { n }));
    delete byN.get(n).from;
  }
}
spread(ulNums, pool);
spread(umNums, umPool);

// Prompts: 16 White and 1 Black task without the closing full stop.
{
  const all = [...byN.values()];
  for (const p of all) { const side = byId.get(p.cand).side; const full = side === 'w' ? P_W : P_B; if (p.prompt !== full && p.prompt !== full.slice(0, -1)) p.prompt = full; }
  for (const [side, want] of [['w', 16], ['b', 1]]) {
    const full = side === 'w' ? P_W : P_B;
    const mine = all.filter((p) => byId.get(p.cand).side === side).sort((a, b) => hash('p' + a.n) - hash('p' + b.n));
    let have = mine.filter((p) => p.prompt !== full).length;
    for (const p of mine) { if (have >= want) break; if (p.prompt === full) { p.prompt = full.slice(0, -1); have++; } }
    for (const p of mine.reverse()) { if (have <= want) break; if (p.prompt !== full) { p.prompt = full; have--; } }
  }
}

const out = [...byN.values()].sort((a, b) => a.n - b.n).map((p) => {
  const c = byId.get(p.cand);
  return { n: p.n, key: p.key, cand: p.cand, len: p.len, seriesHint: p.seriesHint || null, form: p.form, prompt: p.prompt,
    fen: c.fen, side: c.side, position: placement(c.fen) + (p.n === 231 ? ' w - - 0 1' : ''), solution: c.tokens.slice(0, p.len).join(' '),
    tags: tagsOf(c, p.len) };
});
if (!process.argv.includes('--dry')) fs.writeFileSync(PLAN, out.map((p) => JSON.stringify(p)).join('\n') + '\n');
for (const l of log) console.log(l);
const need = out.filter((p) => !SAMPLES.has(p.n) && p.n !== 181 && !(texts.get(p.key) || {}).explanation);
console.log(`need hints: ${needHint.join(' ')}`);
console.log(`tasks ${out.length}; need texts: ${need.map((p) => `${p.n}=${p.key}`).join(' ')}`);
const k = { w: 1, b: 2 }; for (const p of out) k[p.side]++;
console.log('sides', k);
for (const [lo, hi] of RANGES) { const rs = out.filter((p) => p.n >= lo && p.n <= hi); console.log(`${lo}-${hi}: ${(rs.reduce((a, p) => a + p.len, 0) / rs.length).toFixed(2)}`); }
const h = {}; for (const p of out) h[p.len] = (h[p.len] || 0) + 1; console.log('lengths', JSON.stringify(h));
