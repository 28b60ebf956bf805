'use strict';
// Stage 4 (strategy): choose the 554 tasks among the verified game lines, place
// the themed ones at their series numbers (classifier tags of the line), give
// the others lengths that grow along the numbering, and write
//   worksheets/strategy.tsv          one row per task, for the commentary writers
//   selection/strategy_plan.jsonl    the chosen tasks without texts
//   ../../collections/data/strategy_report.tsv
//   ../../collections/data/strategy.jsonl  samples + tasks whose texts exist
// A task's line may be a shorter odd prefix of its candidate's line: every
// prefix keeps the 30/60 cp checks. Texts come from texts/strategy_texts.tsv
// (key<TAB>hint<TAB>explanation<TAB>tail); the series hints are the fixed texts.
const fs = require('fs');
const path = require('path');
const { Chess, playUci, uciOf } = require('./lib/common');
const { readJsonl } = require('./lib/cache');
const { strategyTags } = require('./lib/themes');
const { headerFor } = require('./lib/headers');
const { DATA_DIR, readCollection, jsonLine, readTexts, hash, writeTsv, sanLine } = require('./lib/pick');
const { argValue } = require('./lib/pool');
const { deepCells } = require('./lib/deep');

const DEEP_RULE = 'start quiet (not in check, |eval| <= 200 cp, no move with a win-chance margin over 0.5); every solver move within 30 cp and every reply within 60 cp of the best (MultiPV 3; a game move outside the three lines searched alone at the same depth); odd length; no castling/en passant/promotion; ":" exactly on captures';

const HERE = __dirname;
const KEYS = ['n', 'Header', 'Position', 'SideToMove', 'Solution', 'Prompt', 'Hint', 'Explanation', 'ExplanationTail'];
const SAMPLES = [47, 180, 234];
const N = 554;
const { SERIES, range } = require('./lib/series');
// Pairs of tasks on one position, with different lines.
const PAIRS = [[109, 119], [129, 130], [281, 335], [293, 294], [347, 349], [374, 375]];
// Line lengths (plies) with the two even lines made odd (359: 11, 361: 5).
const LEN_TARGET = { 1: 136, 3: 111, 5: 97, 7: 76, 9: 49, 11: 27, 13: 21, 15: 16, 17: 12, 19: 3, 21: 3, 23: 2, 25: 1 };
const RANGE_MEAN = [[1, 200, 3.0], [201, 300, 4.1], [301, 400, 5.5], [401, 500, 10.5], [501, 554, 9.1]];
const P_W = 'Ход белых. Найдите оптимальное стратегическое решение.';
const P_B = 'Ход черных. Найдите оптимальное стратегическое решение.';

const placement = (fen) => fen.split(' ')[0];

function loadCandidates() {
  const out = [];
  const seen = new Set();
  const rows = [];
  const dir = path.join(HERE, 'candidates');
  const themed = fs.readdirSync(dir).filter((f) => /^strategy_themes_.*\.jsonl$/.test(f)).sort();
  for (const name of ['strategy.jsonl', 'strategy_targeted.jsonl', ...themed]) {
    const f = path.join(dir, name);
    if (fs.existsSync(f)) rows.push(...readJsonl(f));
  }
  for (const r of rows) {
    if (seen.has(r.id)) continue;
    seen.add(r.id);
    const c = new Chess(r.fen);
    const uci = r.san.map((s) => uciOf(c.move(s)));
    out.push(Object.assign(r, { uci, gameKey: `${r.src.file}#${r.src.game}`, tagCache: new Map() }));
  }
  return out;
}
function tagsOf(c, len) {
  if (!c.tagCache.has(len)) c.tagCache.set(len, strategyTags(c.fen, c.uci.slice(0, len)));
  return c.tagCache.get(len);
}

// Lengths for the numbers: the target multiset, spread so that each range of
// numbers has about its mean length.
function lengthSchedule(fixed) {
  const bag = [];
  for (const [L, k] of Object.entries(LEN_TARGET)) for (let i = 0; i < k; i++) bag.push(+L);
  for (const L of Object.values(fixed)) bag.splice(bag.indexOf(L), 1);
  bag.sort((a, b) => a - b);
  const sched = {};
  for (const [lo, hi, mean] of RANGE_MEAN) {
    const nums = range(lo, hi).filter((n) => !(n in fixed));
    let sum = range(lo, hi).filter((n) => n in fixed).reduce((a, n) => a + fixed[n], 0);
    let cnt = hi - lo + 1 - nums.length;
    const pickLens = [];
    for (let i = 0; i < nums.length; i++) {
      // Choose the length that keeps the running mean nearest the target.
      const remaining = nums.length - i;
      const want = (mean * (hi - lo + 1) - sum) / remaining;
      let bi = 0; let bd = Infinity;
      for (let j = 0; j < bag.length; j++) { const d = Math.abs(bag[j] - want); if (d < bd) { bd = d; bi = j; } if (bag[j] > want) break; }
      const L = bag.splice(bi, 1)[0];
      pickLens.push(L); sum += L; cnt++;
    }
    // Shorter lines first within a range, so that lines grow with the number.
    pickLens.sort((a, b) => a - b);
    nums.forEach((n, i) => { sched[n] = pickLens[i]; });
  }
  return sched;
}

function main() {
  const existing = readCollection('strategy.jsonl');
  const samples = new Map(existing.filter((r) => SAMPLES.includes(r.n)).map((r) => [r.n, r]));
  const texts = readTexts(path.join(HERE, 'texts', 'strategy_texts.tsv'), ['hint', 'explanation', 'tail']);
  const lead = new Map([...readTexts(path.join(HERE, 'texts', 'strategy_lead.tsv'), ['mode'])].map(([k, v]) => [k, v.mode]));
  const tacticsPos = new Set(readCollection('tactics.jsonl').map((r) => r.Position.trim().split(' ')[0]));
  const tplan = path.join(HERE, 'selection', 'tactics_plan.jsonl');
  if (fs.existsSync(tplan)) for (const r of readJsonl(tplan)) tacticsPos.add(placement(r.fen));
  const samplePos = new Set([...samples.values()].map((r) => r.Position.trim().split(' ')[0]));
  const all = loadCandidates().filter((c) => !tacticsPos.has(placement(c.fen)) && !samplePos.has(placement(c.fen)) && c.src.year && c.src.year >= 1857 && c.src.year <= 2009);
  const notes = [];

  const fixedLen = {};
  for (const [n, r] of samples) fixedLen[n] = r.Solution.trim().split(' ').length;
  const sched = lengthSchedule(fixedLen);
  const seriesOf = new Map();
  for (const [hint, nums, pred] of SERIES) for (const n of nums) if (!samples.has(n)) seriesOf.set(n, { hint, pred });

  const usedPos = new Map(); // placement -> n
  const perGame = new Map();
  const tasks = new Map();
  const canUse = (c) => !usedPos.has(placement(c.fen)) && (perGame.get(c.gameKey) || 0) < 2;
  const use = (n, c, len, extra = {}) => {
    usedPos.set(placement(c.fen), n);
    perGame.set(c.gameKey, (perGame.get(c.gameKey) || 0) + 1);
    tasks.set(n, Object.assign({ cand: c, len, key: extra.key || c.id }, extra));
  };
  // Longest odd prefix <= want that satisfies pred (prefer exactly want).
  const fit = (c, want, pred) => {
    const max = Math.min(c.length, 25);
    const order = [];
    for (let L = want; L >= 1; L -= 2) if (L <= max) order.push(L);
    for (let L = want + 2; L <= max; L += 2) order.push(L);
    for (const L of order) if (pred(tagsOf(c, L))) return L;
    return 0;
  };
  // 231 must be white (its position carries " w - - 0 1").
  const sideNeed = (n) => (n === 231 ? 'w' : null);

  // A frozen plan (selection/strategy.frozen) keeps every task at its number.
  const planFile = path.join(HERE, 'selection', 'strategy_plan.jsonl');
  const frozen = fs.existsSync(path.join(HERE, 'selection', 'strategy.frozen')) && fs.existsSync(planFile);
  const planned = new Map();
  if (frozen) {
    const byId = new Map(loadCandidates().map((c) => [c.id, c]));
    for (const p of readJsonl(planFile)) {
      const c = byId.get(p.cand);
      if (!c) { notes.push(`${p.n}: planned candidate ${p.cand} is gone`); continue; }
      tasks.set(p.n, { cand: c, len: p.len, key: p.key, hint: p.seriesHint || null, series: !!p.seriesHint });
      planned.set(p.n, p);
    }
  } else {
    // Tasks of the last plan keep their numbers and lines (the commentary is
    // written for that line), except fillers on series numbers without texts,
    // which a themed candidate may now replace.
    const prevPlan = fs.existsSync(planFile) ? readJsonl(planFile) : [];
    const byId = new Map(all.map((c) => [c.id, c]));
    for (const p of prevPlan) {
      const w = texts.get(p.key);
      if (samples.has(p.n) || tasks.has(p.n)) continue;
      if (!w && seriesOf.has(p.n) && !p.seriesHint) continue;
      const c = byId.get(p.cand);
      const len = p.len || p.solution.trim().split(' ').length;
      if (!c || c.length < len || usedPos.has(placement(c.fen)) && !PAIRS.some(([a, b]) => a === p.n || b === p.n)) continue;
      if (usedPos.has(placement(c.fen))) tasks.set(p.n, { cand: c, len, key: p.key, hint: p.seriesHint || null, series: !!p.seriesHint });
      else use(p.n, c, len, { key: p.key, hint: p.seriesHint || null, series: !!p.seriesHint });
    }
    // Series, scarcest first; pairs take one position twice with different lines.
    const pairOf = new Map();
    for (const [a, b] of PAIRS) { pairOf.set(a, b); pairOf.set(b, a); }
    const seriesNums = [...seriesOf.keys()].sort((a, b) => {
      const ca = all.filter((c) => fit(c, sched[a], seriesOf.get(a).pred)).length;
      const cb = all.filter((c) => fit(c, sched[b], seriesOf.get(b).pred)).length;
      return ca - cb || a - b;
    });
    for (const n of seriesNums) {
      if (tasks.has(n)) continue;
      const s = seriesOf.get(n);
      let best = null; let bestL = 0; let bestD = Infinity;
      for (const c of all) {
        if (!canUse(c)) continue;
        if (sideNeed(n) && c.side !== sideNeed(n)) continue;
        const L = fit(c, sched[n], s.pred);
        if (!L) continue;
        const d = Math.abs(L - sched[n]) * 10 + (hash(c.id) % 10) / 10;
        if (d < bestD) { best = c; bestL = L; bestD = d; }
      }
      if (!best) { notes.push(`${n}: no candidate for "${s.hint}"`); continue; }
      use(n, best, bestL, { hint: s.hint, series: true });
      const m = pairOf.get(n);
      if (m && !tasks.has(m) && !samples.has(m)) {
        // The pair's second task: the same position with another line length.
        const pred = seriesOf.has(m) ? seriesOf.get(m).pred : () => true;
        let L2 = 0;
        for (let L = best.length % 2 ? best.length : best.length - 1; L >= 1; L -= 2) if (L !== bestL && pred(tagsOf(best, L))) { L2 = L; break; }
        if (L2) tasks.set(m, { cand: best, len: L2, key: `${best.id}/${m}`, hint: seriesOf.has(m) ? seriesOf.get(m).hint : null, series: seriesOf.has(m) });
        else notes.push(`${m}: pair with ${n} has no second line`);
      }
    }
    // Rebuild the schedule for the free numbers from what the series used.
    const fixed2 = Object.assign({}, fixedLen);
    for (const [n, t] of tasks) fixed2[n] = t.len;
    const sched2 = lengthSchedule(fixed2);
    // Free numbers: lines as long as the schedule asks, balancing the sides.
    const sideCount = { w: 0, b: 0 };
    for (const [, r] of samples) sideCount[r.SideToMove]++;
    for (const [, t] of tasks) sideCount[t.cand.side]++;
    const free = range(1, N).filter((n) => !tasks.has(n) && !samples.has(n));
    // Longest demands first, so that the long candidates go where they are needed.
    free.sort((a, b) => sched2[b] - sched2[a] || a - b);
    for (const n of free) {
      const want = sched2[n];
      const needW = 351 - sideCount.w; const needB = 203 - sideCount.b;
      const prefer = needW / Math.max(1, needW + needB) >= 0.5 ? 'w' : 'b';
      let best = null; let bestScore = -Infinity;
      for (const c of all) {
        if (!canUse(c) || c.length < want) continue;
        if (sideNeed(n) && c.side !== sideNeed(n)) continue;
        const score = (c.side === prefer ? 5 : 0) - (c.length - want) * 0.2 + (hash(c.id + n) % 100) / 1000;
        if (score > bestScore) { best = c; bestScore = score; }
      }
      if (!best) { notes.push(`${n}: no candidate of ${want} plies`); continue; }
      use(n, best, want);
      sideCount[best.side]++;
    }

  }
  // Records.
  const noStop = new Set();
  const wNums = range(1, N).filter((n) => tasks.has(n) && tasks.get(n).cand.side === 'w').sort((a, b) => hash('p' + a) - hash('p' + b));
  const bNums = range(1, N).filter((n) => tasks.has(n) && tasks.get(n).cand.side === 'b').sort((a, b) => hash('p' + a) - hash('p' + b));
  wNums.slice(0, 16).forEach((n) => noStop.add(n));
  bNums.slice(0, 1).forEach((n) => noStop.add(n));
  const records = [];
  const plan = [];
  for (let n = 1; n <= N; n++) {
    if (samples.has(n)) { records.push({ n, rec: samples.get(n), sample: true }); continue; }
    const t = tasks.get(n);
    if (!t) continue;
    const c = t.cand;
    const solution = c.tokens.slice(0, t.len).join(' ');
    let position = placement(c.fen);
    if (n === 231) position += ' w - - 0 1';
    const form = planned.has(n) ? planned.get(n).form : hash(c.id) % 10 < 6 ? 'initial' : 'surname';
    const header = headerFor(c.src, form);
    let prompt = c.side === 'w' ? P_W : P_B;
    if (noStop.has(n)) prompt = prompt.slice(0, -1);
    if (planned.has(n)) prompt = planned.get(n).prompt;
    const written = texts.get(t.key) || {};
    const hint = t.hint || written.hint || null;
    const rec = { n, Header: header, Position: position, SideToMove: c.side, Solution: solution, Prompt: prompt, Hint: hint };
    if (n !== 181) { rec.Explanation = written.explanation || null; rec.ExplanationTail = written.tail || undefined; }
    // Some commentaries open with the theme's name (texts/strategy_lead.tsv):
    // "hint" makes the hint the explanation and the written commentary its
    // tail, "prefix" puts the hint before the commentary.
    const mode = lead.get(t.key);
    if (mode && hint && rec.Explanation && !rec.Explanation.startsWith(hint)) {
      if (mode === 'hint' && !rec.ExplanationTail && rec.Explanation.length <= 224) { rec.ExplanationTail = rec.Explanation; rec.Explanation = hint; }
      else if (mode === 'prefix' && hint.length + 1 + rec.Explanation.length <= 251) rec.Explanation = `${hint} ${rec.Explanation}`;
      else notes.push(`${n}: lead mode "${mode}" does not fit`);
    }
    const complete = !!hint && (n === 181 || !!rec.Explanation);
    records.push({ n, rec, cand: c, t, complete, tags: tagsOf(c, t.len) });
    plan.push({ n, key: t.key, cand: c.id, len: t.len, seriesHint: t.series ? t.hint : null, form, prompt,
      fen: c.fen, side: c.side, position, solution, header, hint: hint || '', tags: tagsOf(c, t.len) });
  }

  const ws = records.map((r) => {
    if (r.sample) return { n: r.n, key: `sample-${r.n}`, status: 'sample', side: r.rec.SideToMove, prompt: r.rec.Prompt, position: r.rec.Position, solution: r.rec.Solution, hint: r.rec.Hint, explanation: r.rec.Explanation || '', tail: r.rec.ExplanationTail || '' };
    const c = r.cand;
    const ps = c.plies.slice(0, r.t.len);
    return { n: r.n, key: r.t.key, status: r.complete ? 'complete' : r.t.series ? 'needs explanation (series hint fixed)' : 'needs hint and explanation',
      side: c.side, prompt: r.rec.Prompt, fen: c.fen, position: r.rec.Position, eval: c.eval, line_san: sanLine(c.fen, c.san.slice(0, r.t.len)), solution: r.rec.Solution,
      engine: ps.map((p) => `${p.san}: best ${p.best}, game ${p.game}, loss ${p.loss}`).join(' | '),
      game_continues: sanLine(c.fen, c.san).length > sanLine(c.fen, c.san.slice(0, r.t.len)).length ? sanLine(c.fen, c.san) : '',
      tags: r.tags.join(','), source: `${c.src.file} #${c.src.game} ply ${c.ply} (${c.src.White} - ${c.src.Black}, ${c.src.Event || ''} ${c.src.year})`,
      header: r.rec.Header.replace(/\r\n/g, ' '), hint: r.rec.Hint || '', explanation: r.rec.Explanation || '', tail: r.rec.ExplanationTail || '' };
  });
  writeTsv(path.join(HERE, 'worksheets', 'strategy.tsv'), ['n', 'key', 'status', 'side', 'prompt', 'fen', 'position', 'eval', 'line_san', 'solution', 'engine', 'game_continues', 'tags', 'source', 'header', 'hint', 'explanation', 'tail'], ws);
  fs.mkdirSync(path.join(HERE, 'selection'), { recursive: true });
  if (!frozen) fs.writeFileSync(planFile, plan.map((p) => JSON.stringify(p)).join('\n') + '\n');

  const sampleFig = new Map();
  const sf = path.join(HERE, 'candidates', 'samples.jsonl');
  if (fs.existsSync(sf)) for (const r of readJsonl(sf)) if (r.collection === 'strategy') sampleFig.set(r.n, r);
  const rep = records.map((r) => {
    if (r.sample) {
      const f = sampleFig.get(r.n);
      const deep = deepCells('strategy', r.n, `${r.rec.Position.trim().split(' ')[0]} ${r.rec.SideToMove} - - 0 1`, r.rec.Solution.trim().split(' '), DEEP_RULE);
      if (deep) return { n: r.n, source: 'sample task (kept as printed)', side: r.rec.SideToMove, solution: r.rec.Solution, engine: deep.engine, check: `kept as printed; ${deep.check}` };
      return { n: r.n, source: 'sample task (kept as printed)', side: r.rec.SideToMove, solution: r.rec.Solution,
        engine: f ? f.plies.map((p) => `${p.ply}.${p.token} ${p.role} d${p.depth} best ${p.best} move ${p.move} loss ${p.loss}`).join(' | ') : 'not analysed yet', check: f ? f.summary : '' };
    }
    const c = r.cand;
    const deep = deepCells('strategy', r.n, c.fen, r.rec.Solution.trim().split(' '), DEEP_RULE);
    if (deep) return { n: r.n, source: `${c.src.file} game ${c.src.game}, ply ${c.ply}; ${c.src.White} - ${c.src.Black}; ${c.src.Date || c.src.year}${c.src.Round ? '; round ' + c.src.Round : ''}`, side: c.side, solution: r.rec.Solution, engine: deep.engine, check: deep.check };
    return { n: r.n, source: `${c.src.file} game ${c.src.game}, ply ${c.ply}; ${c.src.White} - ${c.src.Black}; ${c.src.Date || c.src.year}${c.src.Round ? '; round ' + c.src.Round : ''}`,
      side: c.side, solution: r.rec.Solution,
      engine: c.plies.slice(0, r.t.len).map((p) => `${p.ply}.${p.token} ${p.role} d${p.depth} ${p.ms}ms best ${p.best} 2nd ${p.second} 3rd ${p.third} game ${p.game} loss ${p.loss}`).join(' | '),
      check: `depth-22 check not yet run; earlier check: start quiet (not in check, eval ${c.eval}, no move with win-chance margin > 0.5); solver moves within 30 cp, replies within 60 cp of the best (MultiPV 3, depth 18 or 1 s, whichever came first); odd length; no castling/en passant/promotion; ":" exactly on captures` };
  });
  writeTsv(path.join(DATA_DIR, 'strategy_report.tsv'), ['n', 'source', 'side', 'solution', 'engine', 'check'], rep);

  if (argValue('write', 'complete') !== 'none') {
    const lines = records.filter((r) => r.sample || r.complete).map((r) => jsonLine(r.rec, KEYS));
    fs.writeFileSync(path.join(DATA_DIR, 'strategy.jsonl'), lines.join('\n') + '\n');
  }
  const fig = { tasks: records.length, w: 0, b: 0, len: {}, complete: records.filter((r) => r.sample || r.complete).length };
  for (const r of records) { fig[r.rec.SideToMove]++; const L = r.rec.Solution.trim().split(' ').length; fig.len[L] = (fig.len[L] || 0) + 1; }
  const means = RANGE_MEAN.map(([lo, hi]) => { const rs = records.filter((r) => r.n >= lo && r.n <= hi); return `${lo}-${hi}: ${(rs.reduce((a, r) => a + r.rec.Solution.trim().split(' ').length, 0) / Math.max(1, rs.length)).toFixed(1)}`; });
  const summary = { figures: fig, means, targets: { w: 351, b: 203, len: LEN_TARGET }, candidates: all.length, notes };
  fs.writeFileSync(path.join(HERE, 'selection', 'strategy_summary.json'), JSON.stringify(summary, null, 1) + '\n');
  console.log(JSON.stringify(Object.assign({}, summary, { notes: notes.slice(0, 40), notesCount: notes.length }), null, 1));
}
if (require.main === module) main();

module.exports = { loadCandidates, tagsOf, PAIRS, P_W, P_B };
