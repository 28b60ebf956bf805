'use strict';
// Replaces the tasks that fail the fixed-depth check (verify_deep.js) or their
// series classifier, in the frozen plans.
//
//   node replace_deep.js --propose   appends to candidates/deep22_queue.txt the
//                                    candidates worth checking for each failing
//                                    task (the running check picks them up)
//   node replace_deep.js --apply     edits selection/*_plan.jsonl: every failing
//                                    task takes a candidate whose line passed the
//                                    check at the needed length, or its own
//                                    verified head when that keeps its theme;
//                                    prints the replaced numbers and the keys
//                                    that need texts (also written to
//                                    selection/replaced.json)
//
// A replacement keeps the task's side (the side figures stay), its series
// (the classifier of lib/series.js on the new line) and, as near as the
// material allows, its line length. The two tasks of a shared position are
// replaced together by one candidate with two verified line lengths.
const fs = require('fs');
const path = require('path');
const { readJsonl } = require('./lib/cache');
const { argValue } = require('./lib/pool');
const { hash } = require('./lib/pick');
const { seriesOfNumber } = require('./lib/series');
const strategy = require('./assemble_strategy');
const tactics = require('./assemble_tactics');

const HERE = __dirname;
const SEL = path.join(HERE, 'selection');
const QUEUE = path.join(HERE, 'candidates', 'deep22_queue.txt');
const DEEP = path.join(HERE, 'candidates', 'deep22.jsonl');
const PROPOSE = !!argValue('propose', false);
const APPLY = !!argValue('apply', false);
const PER_SLOT = +argValue('per-slot', 3);
// --forced: only the tasks that fail their series or stand in selection/drop.tsv (and, for tactics, the piece bounds)
const FORCED = !!argValue('forced', false);
// --numbers s269,s302,t488: apply only to these tasks
const NUMBERS = argValue('numbers', null) ? new Set(String(argValue('numbers')).split(',')) : null;
const SAMPLES = { strategy: new Set([47, 180, 234]), tactics: new Set([2, 9, 70, 75, 255, 492, 498]) };

const placement = (fen) => fen.split(' ')[0];

// The strategy classifier is slow (tens of milliseconds a line); its results
// are kept between runs in a scratch file outside the repository.
const TAGS_FILE = process.env.VELISTRA_TAGS_CACHE || '/tmp/velistra_strategy_tags.json';
const tagStore = fs.existsSync(TAGS_FILE) ? new Map(Object.entries(JSON.parse(fs.readFileSync(TAGS_FILE, 'utf8')))) : new Map();
let tagsDirty = 0;
function tagsOf(c, L) {
  const k = `${c.id}|${L}`;
  if (!tagStore.has(k)) { tagStore.set(k, strategy.tagsOf(c, L)); tagsDirty++; }
  return tagStore.get(k);
}
function saveTags() {
  if (!tagsDirty) return;
  fs.writeFileSync(TAGS_FILE + '.tmp', JSON.stringify(Object.fromEntries(tagStore)));
  fs.renameSync(TAGS_FILE + '.tmp', TAGS_FILE);
  tagsDirty = 0;
}

function deepResults() {
  const plan = { strategy: new Map(), tactics: new Map() };
  const cand = new Map(); // "s:id" -> [{len, head, ok}]
  if (!fs.existsSync(DEEP)) return { plan, cand };
  for (const r of readJsonl(DEEP)) {
    if (r.n && !r.sample && !r.id.startsWith('q')) plan[r.coll].set(r.n, r);
    else if (r.id.startsWith('q')) {
      const k = `${r.coll[0]}:${r.cand}`;
      if (!cand.has(k)) cand.set(k, []);
      cand.get(k).push({ len: r.tokens.length, head: r.head, ok: r.ok, plies: r.plies });
    }
  }
  return { plan, cand };
}
// The longest verified odd prefix of a candidate known from its checks.
function verifiedHead(checks) {
  let best = 0;
  for (const c of checks || []) best = Math.max(best, c.ok ? c.len : c.head);
  return best;
}
// Prefix lengths a candidate's checks have ruled out (a failing ply at or before L).
function failsAt(checks, L) {
  for (const c of checks || []) if (!c.ok && c.head < L && c.plies.some((p) => p.fail && p.ply <= L)) return true;
  return false;
}

// Tasks to replace whatever the engine says (selection/drop.tsv).
function drops(coll) {
  const f = path.join(SEL, 'drop.tsv');
  const out = new Map();
  if (!fs.existsSync(f)) return out;
  for (const line of fs.readFileSync(f, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [c, n, cand, why] = line.split('\t');
    if (c === coll) out.set(+n, { cand, why });
  }
  return out;
}

// Source games whose record is wrong (drop.tsv rows "game<TAB>file#game<TAB>why").
function badGames() {
  const f = path.join(SEL, 'drop.tsv');
  const out = new Set();
  if (!fs.existsSync(f)) return out;
  for (const line of fs.readFileSync(f, 'utf8').split('\n')) {
    const [c, g] = line.split('\t');
    if (c === 'game') out.add(g);
  }
  return out;
}
const BAD = badGames();

// Games: at most two tasks from one game, and those at least ten plies apart.
function gameFree(perGame, c) {
  if (BAD.has(c.gameKey)) return false;
  const plies = perGame.get(c.gameKey) || [];
  return plies.length < 2 && plies.every((p) => Math.abs(p - (c.ply || 0)) >= 10);
}
function useGame(perGame, c) {
  perGame.set(c.gameKey, (perGame.get(c.gameKey) || []).concat([c.ply || 0]));
}

function queued() {
  return new Set(fs.existsSync(QUEUE) ? fs.readFileSync(QUEUE, 'utf8').split('\n').map((s) => s.trim()).filter(Boolean) : []);
}

// ---- strategy ----
const PAIRS = strategy.PAIRS;
const pairOf = new Map();
for (const [a, b] of PAIRS) { pairOf.set(a, b); pairOf.set(b, a); }

function strategyState() {
  const planFile = path.join(SEL, 'strategy_plan.jsonl');
  const plan = readJsonl(planFile);
  const cands = strategy.loadCandidates();
  log(`strategy candidates: ${cands.length}`);
  const byId = new Map(cands.map((c) => [c.id, c]));
  const tacticsPos = new Set(readJsonl(path.join(SEL, 'tactics_plan.jsonl')).map((p) => placement(p.fen)));
  return { planFile, plan, cands, byId, tacticsPos };
}

function failingStrategy(st, deep) {
  const out = [];
  const drop = drops('strategy');
  for (const p of st.plan) {
    if (SAMPLES.strategy.has(p.n)) continue;
    const r = deep.plan.strategy.get(p.n);
    const c = st.byId.get(p.cand);
    const s = seriesOfNumber(p.n);
    const seriesOk = !s || (c && s.pred(tagsOf(c, p.len)));
    const dropped = drop.has(p.n) && drop.get(p.n).cand === p.cand;
    if (FORCED && seriesOk && !dropped) continue;
    if ((r && !r.ok) || !seriesOk || dropped) out.push({ n: p.n, p, r: dropped ? null : r, series: s, why: [r && !r.ok ? 'engine' : null, seriesOk ? null : 'series', dropped ? 'dropped' : null].filter(Boolean).join('+') });
  }
  return out;
}

// A plain board after the first L plies of a candidate (no rules: the moves are
// legal already), for quick necessary conditions before the full classifier.
function plainBoard(c, L) {
  const b = {};
  const rows = placement(c.fen).split('/');
  rows.forEach((row, i) => {
    let f = 0;
    for (const ch of row) {
      if (/\d/.test(ch)) f += +ch;
      else { b['abcdefgh'[f] + (8 - i)] = ch; f++; }
    }
  });
  for (const u of c.uci.slice(0, L)) { b[u.slice(2, 4)] = b[u.slice(0, 2)]; delete b[u.slice(0, 2)]; }
  return b;
}
const hasPawnOn = (b, file, white) => Object.entries(b).some(([sq, p]) => sq[0] === file && p === (white ? 'P' : 'p'));
// The solver's moves of the first L plies: {piece (lower case), capture}.
function solverMoves(c, L) {
  const b = plainBoard(c, 0);
  const out = [];
  c.uci.slice(0, L).forEach((u, i) => {
    const from = u.slice(0, 2); const to = u.slice(2, 4);
    if (i % 2 === 0) out.push({ piece: (b[from] || '?').toLowerCase(), capture: !!b[to] });
    b[to] = b[from]; delete b[from];
  });
  return out;
}
const allBy = (kind) => (c, L) => { const m = solverMoves(c, L); return m.length > 0 && m.every((x) => x.piece === kind); };
// Necessary conditions of the series whose full classifier is too slow to run
// over every candidate.
const QUICK = {
  'Образование висячей пары c3/d4.': (c, L) => { const b = plainBoard(c, L); return b.c3 === 'P' && b.d4 === 'P' && !hasPawnOn(b, 'b', true) && !hasPawnOn(b, 'e', true); },
  'Образование висячей пары c6/d5.': (c, L) => { const b = plainBoard(c, L); return b.c6 === 'p' && b.d5 === 'p' && !hasPawnOn(b, 'b', false) && !hasPawnOn(b, 'e', false); },
  'Улучшение расположения фигур.': (c, L) => solverMoves(c, L).some((x) => x.piece !== 'p' && !x.capture),
  'Усиливающий маневр фигур.': (c, L) => { const m = solverMoves(c, L); return m.length >= 2 && m.every((x) => x.piece !== 'p' && !x.capture); },
  'Улучшите положение слона.': allBy('b'),
  'Улучшите положение коня.': allBy('n'),
  'Активизируйте ладью.': allBy('r'),
  'Блокада.': (c, L) => {
    const b = plainBoard(c, L);
    const white = c.side === 'w';
    return c.uci.slice(0, L).some((u, i) => {
      if (i % 2) return false;
      const to = u.slice(2, 4);
      const p = b[to];
      if (!p || /[pPkK]/.test(p)) return false;
      const behind = to[0] + (+to[1] + (white ? 1 : -1));
      return b[behind] === (white ? 'p' : 'P');
    });
  },
};

// Candidate lines for slot n: [{c, L}] ordered by closeness of length, then by
// the slack the depth-18 figures left (lines far inside the limits first).
function strategyOptions(st, slot, usedPos, perGame, want, extraPred, enough = Infinity) {
  // Cheap conditions and a first score for every candidate; the full
  // classifier (tens of milliseconds a line) only in that order, until enough
  // lines are found.
  const pre = [];
  for (const c of st.cands) {
    if (c.side !== slot.p.side) continue;
    const pos = placement(c.fen);
    if (usedPos.has(pos) || st.tacticsPos.has(pos)) continue;
    if (!gameFree(perGame, c)) continue;
    if (!c.src.year || c.src.year < 1857 || c.src.year > 2009) continue;
    const max = Math.min(c.length, 25);
    const lens = [];
    for (let L = 1; L <= max; L += 2) if (Math.abs(L - want) <= 6 || L > want) lens.push(L);
    lens.sort((a, b) => Math.abs(a - want) - Math.abs(b - want) || a - b);
    if (!lens.length) continue;
    const ev = Math.abs(+c.eval || 0);
    pre.push({ c, lens, first: Math.abs(lens[0] - want) * 100 - (ev < 120 ? 10 : 0) + (hash(c.id + slot.n) % 10) / 10 });
  }
  pre.sort((a, b) => a.first - b.first);
  const quick = slot.series && QUICK[slot.series.hint];
  const opts = [];
  let fullChecks = 0;
  for (const x of pre) {
    if (opts.length >= enough && x.first > opts[opts.length - 1].score + 100) break;
    if (fullChecks > 4000) break;
    let bestL = 0;
    for (const L of x.lens) {
      if (quick && !quick(x.c, L)) continue;
      if (extraPred && !extraPred(x.c, L)) continue;
      if (slot.series) { fullChecks++; if (!slot.series.pred(tagsOf(x.c, L))) continue; }
      bestL = L; break;
    }
    if (!bestL) continue;
    const slack = Math.min(...x.c.plies.slice(0, bestL).map((p) => (p.role === 'solver' ? 30 : 60) - (p.loss || 0)));
    opts.push({ c: x.c, L: bestL, score: Math.abs(bestL - want) * 100 - slack + (hash(x.c.id + slot.n) % 10) / 10 });
    opts.sort((a, b) => a.score - b.score);
  }
  return opts;
}

function strategyUsage(st, skip) {
  const usedPos = new Set();
  const perGame = new Map();
  for (const p of st.plan) {
    if (skip.has(p.n)) continue;
    usedPos.add(placement(p.fen));
    const c = st.byId.get(p.cand);
    if (c) useGame(perGame, c);
  }
  // A replaced task's own position is not offered again (its head is the
  // only way back to it).
  for (const p of st.plan) if (skip.has(p.n)) usedPos.add(placement(p.fen));
  return { usedPos, perGame };
}

function proposeStrategy(deep) {
  const st = strategyState();
  const fails = failingStrategy(st, deep);
  const failing = new Set(fails.map((f) => f.n));
  for (const f of fails) if (pairOf.has(f.n)) failing.add(pairOf.get(f.n));
  const { usedPos, perGame } = strategyUsage(st, failing);
  const have = queued();
  const add = [];
  for (const f of fails) {
    const slot = { n: f.n, p: f.p, series: f.series };
    const opts = strategyOptions(st, slot, usedPos, perGame, f.p.len, null, PER_SLOT * 4);
    log(`strategy ${f.n}: ${opts.length} options`);
    saveTags();
    let k = 0;
    for (const o of opts) {
      if (k >= PER_SLOT) break;
      const checks = deep.cand.get(`s:${o.c.id}`);
      if (failsAt(checks, o.L)) continue;
      k++;
      const line = `s:${o.c.id}/${Math.max(o.L, pairOf.has(f.n) ? Math.min(o.c.length, 25) : o.L)}`;
      if (verifiedHead(checks) >= o.L || have.has(line)) continue;
      have.add(line); add.push(line);
    }
  }
  return { fails, add };
}

function applyStrategy(deep) {
  const st = strategyState();
  const fails = failingStrategy(st, deep);
  const failing = new Set(fails.map((f) => f.n));
  for (const f of fails) if (pairOf.has(f.n)) failing.add(pairOf.get(f.n));
  const { usedPos, perGame } = strategyUsage(st, failing);
  const byN = new Map(st.plan.map((p) => [p.n, p]));
  const done = [];
  const open = [];
  const handled = new Set();
  for (const n of [...failing].sort((a, b) => a - b)) {
    if (handled.has(n)) continue;
    if (NUMBERS && !NUMBERS.has(`s${n}`)) continue;
    const p = byN.get(n);
    const f = fails.find((x) => x.n === n) || { n, p, r: deep.plan.strategy.get(n), series: seriesOfNumber(n), why: 'pair' };
    const slot = { n, p, series: f.series };
    const m = pairOf.get(n);
    const ok = (c, L) => verifiedHead(deep.cand.get(`s:${c.id}`)) >= L;
    let pick = null;
    if (m !== undefined && !SAMPLES.strategy.has(m)) {
      // A shared position: two verified lengths of one candidate.
      const pm = byN.get(m);
      const sm = seriesOfNumber(m);
      for (const o of strategyOptions(st, slot, usedPos, perGame, p.len, (c, L) => ok(c, L))) {
        let L2 = 0;
        for (let L = Math.min(o.c.length, 25); L >= 1; L -= 2) if (L !== o.L && ok(o.c, L) && (!sm || sm.pred(tagsOf(o.c, L)))) { if (!L2 || Math.abs(L - pm.len) < Math.abs(L2 - pm.len)) L2 = L; }
        if (L2) { pick = { c: o.c, L: o.L, m, L2 }; break; }
      }
      handled.add(m);
    } else {
      const o = strategyOptions(st, slot, usedPos, perGame, p.len, (c, L) => ok(c, L))[0];
      if (o) pick = { c: o.c, L: o.L };
      // Otherwise the task's own head, when it keeps its theme.
      const r = f.r;
      const c0 = st.byId.get(p.cand);
      if (!pick && r && r.head >= 1 && (!f.series || f.series.pred(tagsOf(c0, r.head)))) pick = { c: c0, L: r.head, own: true };
    }
    handled.add(n);
    if (!pick) { open.push({ n, why: f.why }); continue; }
    const set = (num, L) => {
      const q = byN.get(num);
      const key = pick.own ? `${pick.c.id}/${num}L${L}` : m !== undefined ? `${pick.c.id}/${num}` : pick.c.id;
      const was = `${q.cand} ${q.len}`;
      Object.assign(q, { key, cand: pick.c.id, len: L, fen: pick.c.fen, side: pick.c.side, position: placement(pick.c.fen), solution: pick.c.tokens.slice(0, L).join(' '), hint: q.seriesHint || '', tags: tagsOf(pick.c, L) });
      done.push({ n: num, was, now: `${pick.c.id} ${L}`, key, why: num === n ? f.why : 'pair', shortened: !!pick.own });
    };
    set(n, pick.L);
    if (pick.m !== undefined) set(pick.m, pick.L2);
    usedPos.add(placement(pick.c.fen));
    useGame(perGame, pick.c);
  }
  fs.writeFileSync(st.planFile, st.plan.map((q) => JSON.stringify(q)).join('\n') + '\n');
  return { done, open };
}

// ---- tactics ----
// Tasks that share one candidate: the same line twice, or (466/604) a shorter
// line of the same position.
const T_GROUPS = [[95, 105], [159, 161], [435, 522], [445, 614], [466, 604]];
const tGroupOf = new Map();
for (const g of T_GROUPS) for (const n of g) tGroupOf.set(n, g);

function pieceCount(fen) {
  return placement(fen).replace(/[^pnbrqkPNBRQK]/g, '').length;
}

function tacticsState() {
  const planFile = path.join(SEL, 'tactics_plan.jsonl');
  const plan = readJsonl(planFile);
  const cands = tactics.loadCandidates();
  log(`tactics candidates: ${cands.length}`);
  const byKey = new Map(cands.map((c) => [c.key, c]));
  const stratPos = new Set(readJsonl(path.join(SEL, 'strategy_plan.jsonl')).map((p) => placement(p.fen)));
  const samplePos = new Set(['3r2k1/2q1bp2/R5p1/2n1P3/2p1Q3/2P2N2/2B2PP1/6K1']);
  return { planFile, plan, cands, byKey, stratPos, samplePos };
}

function failingTactics(st, deep) {
  const out = [];
  const drop = drops('tactics');
  for (const p of st.plan) {
    if (SAMPLES.tactics.has(p.n)) continue;
    const r = deep.plan.tactics.get(p.n);
    const pc = pieceCount(p.fen);
    const why = [r && !r.ok ? 'engine' : null, pc < 6 || pc > 32 ? `${pc} pieces` : null, drop.has(p.n) && drop.get(p.n).cand === p.cand ? 'dropped' : null].filter(Boolean).join('+');
    if (FORCED && !(drop.has(p.n) && drop.get(p.n).cand === p.cand) && !(pc < 6 || pc > 32)) continue;
    if (why) out.push({ n: p.n, p, r, why });
  }
  return out;
}

// What a slot asks of its candidate.
function tacticsSlot(p) {
  const draw = /ничью/.test(p.prompt || '');
  const need = { side: p.side, len: p.line.length, draw };
  if (p.fixedHint === tactics.HINT_BR1) need.tag = ['backrank1', 'backrank-line1'];
  else if (p.fixedHint === tactics.HINT_BR8) need.tag = ['backrank8', 'backrank-line8'];
  else if (p.fixedHint === tactics.HINT_BOX) need.tag = ['boxed-king', 'boxed-line'];
  if (p.fixedHint === tactics.HINT_STALEMATE) need.end = 'stalemate';
  if (p.fixedHint === tactics.HINT_PERPETUAL) need.end = 'perpetual';
  if (p.semicolon) need.semicolon = true;
  if (p.n === 635) need.noYear = true;
  if (p.n === 466) need.prefixOf = 604;
  return need;
}

function tacticsOptions(st, need, usedPos, perGame) {
  const opts = [];
  for (const c of st.cands) {
    if (c.side !== need.side || !!c.draw !== need.draw) continue;
    const pos = placement(c.fen);
    if (usedPos.has(pos) || st.stratPos.has(pos) || st.samplePos.has(pos)) continue;
    if (BAD.has(c.gameKey) || (c.origin === 'game' && !gameFree(perGame, c))) continue;
    if (need.noYear ? !!c.year : !(c.year && c.year >= 1846 && c.year <= 2008)) continue;
    if (c.len > 13 || c.len % 2 === 0) continue;
    const pc = pieceCount(c.fen);
    if (pc < 6 || pc > 32) continue;
    if (need.tag && !need.tag.some((t) => c.tags.includes(t))) continue;
    if (need.end && c.end !== need.end) continue;
    if (need.semicolon && !(c.len >= 9 && c.tokens[7][2] === ':')) continue;
    const mateFirst = need.tag && c.tags.includes(need.tag[0]) ? -50 : 0;
    opts.push({ c, score: Math.abs(c.len - need.len) * 100 + mateFirst - (c.end === 'mate' ? 5 : 0) + (hash(c.key) % 10) / 10 });
  }
  opts.sort((a, b) => a.score - b.score);
  return opts;
}

function tacticsUsage(st, skip) {
  const usedPos = new Set();
  const perGame = new Map();
  for (const p of st.plan) {
    if (skip.has(p.n)) continue;
    usedPos.add(placement(p.fen));
    const c = st.byKey.get(p.cand);
    if (c && c.origin === 'game') useGame(perGame, c);
  }
  for (const p of st.plan) if (skip.has(p.n)) usedPos.add(placement(p.fen));
  return { usedPos, perGame };
}

function tacticsFailingSet(fails) {
  const set = new Set();
  for (const f of fails) for (const n of tGroupOf.get(f.n) || [f.n]) set.add(n);
  return set;
}

function proposeTactics(deep) {
  const st = tacticsState();
  const fails = failingTactics(st, deep);
  const { usedPos, perGame } = tacticsUsage(st, tacticsFailingSet(fails));
  const byN = new Map(st.plan.map((p) => [p.n, p]));
  const have = queued();
  const add = [];
  const done = new Set();
  for (const f of fails) {
    const g = tGroupOf.get(f.n);
    const n = g ? g[g.length - 1] : f.n; // the group's full line
    if (done.has(n)) continue;
    done.add(n);
    let k = 0;
    for (const o of tacticsOptions(st, tacticsSlot(byN.get(n)), usedPos, perGame)) {
      if (k >= PER_SLOT) break;
      const checks = deep.cand.get(`t:${o.c.key}`);
      if (checks && checks.some((x) => !x.ok && x.head === 0)) continue;
      k++;
      const line = `t:${o.c.key}`;
      if ((checks && checks.some((x) => x.ok)) || have.has(line)) continue;
      have.add(line); add.push(line);
    }
  }
  return { fails, add };
}

function applyTactics(deep) {
  const st = tacticsState();
  const fails = failingTactics(st, deep);
  const failing = tacticsFailingSet(fails);
  const { usedPos, perGame } = tacticsUsage(st, failing);
  const byN = new Map(st.plan.map((p) => [p.n, p]));
  const done = [];
  const open = [];
  const handled = new Set();
  // Verified length of a candidate: its whole line, or for ordinary numbers
  // the verified head.
  const verified = (c) => {
    const checks = deep.cand.get(`t:${c.key}`) || [];
    if (checks.some((x) => x.ok && x.len === c.len)) return c.len;
    return Math.max(0, ...checks.map((x) => (x.ok ? x.len : x.head)));
  };
  for (const n of [...failing].sort((a, b) => a - b)) {
    if (handled.has(n)) continue;
    if (NUMBERS && !NUMBERS.has(`t${n}`)) continue;
    const g = tGroupOf.get(n) || [n];
    const full = g[g.length - 1];
    const p = byN.get(full);
    const need = tacticsSlot(p);
    const ordinary = !need.tag && !need.draw && !need.semicolon && !need.end && full <= 490;
    let pick = null;
    for (const o of tacticsOptions(st, need, usedPos, perGame)) {
      const L = verified(o.c);
      if (L === o.c.len || (ordinary && L >= 1 && Math.abs(L - need.len) <= Math.abs(o.c.len - need.len))) { pick = { c: o.c, L }; break; }
    }
    for (const m of g) handled.add(m);
    const f = fails.find((x) => g.includes(x.n));
    if (!pick) { open.push({ n: full, why: f.why }); continue; }
    for (const m of g) {
      const q = byN.get(m);
      let line = pick.c.tokens.slice(0, pick.L);
      if (m === 466) {
        // The shorter line of 604's position: the longest verified head below it.
        const shorter = pick.L - 2;
        if (shorter < 1) { open.push({ n: 466, why: 'no shorter line' }); continue; }
        line = pick.c.tokens.slice(0, shorter);
      }
      const was = `${q.cand} ${q.line.length}`;
      const key = g.length > 1 && m !== full ? `${pick.c.key}/${m}` : pick.c.key;
      Object.assign(q, { key, cand: pick.c.key, line, fen: pick.c.fen, side: pick.c.side, position: placement(pick.c.fen), solution: line.join(' '), hint: q.fixedHint || '', tags: pick.c.tags });
      done.push({ n: m, was, now: `${pick.c.key} ${line.length}`, key, why: f.why });
    }
    usedPos.add(placement(pick.c.fen));
    if (pick.c.origin === 'game') useGame(perGame, pick.c);
  }
  fs.writeFileSync(st.planFile, st.plan.map((q) => JSON.stringify(q)).join('\n') + '\n');
  return { done, open };
}

const T0 = Date.now();
const log = (m) => console.error(`[${((Date.now() - T0) / 1000).toFixed(0)} s] ${m}`);

function main() {
  const deep = deepResults();
  log('deep results read');
  if (PROPOSE) {
    const s = proposeStrategy(deep);
    if (s.add.length) fs.appendFileSync(QUEUE, s.add.join('\n') + '\n');
    console.log(`strategy: ${s.fails.length} failing tasks (${s.fails.map((f) => `${f.n}${f.why === 'series' ? 's' : ''}`).join(' ')}); ${s.add.length} candidates queued`);
    const t = proposeTactics(deep);
    if (t.add.length) fs.appendFileSync(QUEUE, t.add.join('\n') + '\n');
    console.log(`tactics: ${t.fails.length} failing tasks (${t.fails.map((f) => f.n).join(' ')}); ${t.add.length} candidates queued`);
  }
  if (APPLY) {
    const s = applyStrategy(deep);
    const out = path.join(SEL, 'replaced.json');
    const prev = fs.existsSync(out) ? JSON.parse(fs.readFileSync(out, 'utf8')) : { strategy: [], tactics: [] };
    prev.strategy = prev.strategy.filter((x) => !s.done.some((d) => d.n === x.n)).concat(s.done).sort((a, b) => a.n - b.n);
    fs.writeFileSync(out, JSON.stringify(prev, null, 1) + '\n');
    for (const d of s.done) console.log(`strategy ${d.n}: ${d.was} -> ${d.now} (${d.why}${d.shortened ? ', own head' : ''})`);
    console.log(`strategy: ${s.done.length} replaced, still open: ${s.open.map((o) => o.n).join(' ') || 'none'}`);
    const t = applyTactics(deep);
    const prev2 = JSON.parse(fs.readFileSync(out, 'utf8'));
    prev2.tactics = prev2.tactics.filter((x) => !t.done.some((d) => d.n === x.n)).concat(t.done).sort((a, b) => a.n - b.n);
    fs.writeFileSync(out, JSON.stringify(prev2, null, 1) + '\n');
    for (const d of t.done) console.log(`tactics ${d.n}: ${d.was} -> ${d.now} (${d.why})`);
    console.log(`tactics: ${t.done.length} replaced, still open: ${t.open.map((o) => o.n).join(' ') || 'none'}`);
  }
}

main();
