'use strict';
// Stage 4 (tactics): choose among the verified candidates the 650 tasks,
// place them at their numbers, and write
//   worksheets/tactics.tsv        one row per task, for the hint writers
//   selection/tactics_plan.jsonl  the chosen tasks with every field but texts
//   ../../collections/data/tactics_report.tsv   the verification report
//   ../../collections/data/tactics.jsonl        samples + every task whose hint exists
// Hints are read from texts/tactics_hints.tsv (key<TAB>hint); the two series
// hints (weak back rank, boxed-in king) and the stalemate/perpetual draw hints
// are fixed texts chosen by the classifier of the final position.
const fs = require('fs');
const path = require('path');
const { Chess, playUci, winChance, uciOf, token } = require('./lib/common');
const { readJsonl } = require('./lib/cache');
const { tacticsFinalTags, tacticsLineTags } = require('./lib/themes');
const { headerFor } = require('./lib/headers');
const { DATA_DIR, readCollection, jsonLine, readTexts, hash, writeTsv, sanLine } = require('./lib/pick');
const { argValue } = require('./lib/pool');
const { deepCells } = require('./lib/deep');

const DEEP_RULE = 'every solver move the unique fastest mate (go mate N over every other move finds none; the last mating move by enumerating the legal moves) or the best move by a win-chance margin over 0.7; a draw task\'s first move holds (|eval| <= 60 cp); every reply the longest resistance in a mate, otherwise within 0.1 of the best reply\'s win chance; no castling/en passant/promotion; ":" exactly on captures';

const HERE = __dirname;
const KEYS = ['n', 'Header', 'Position', 'SideToMove', 'Solution', 'Prompt', 'Hint'];
const SAMPLES = [2, 9, 70, 75, 255, 492, 498];
const DRAWS = [33, 62, 63, 69, 75, 99, 113, 137, 182, 190, 194, 195, 238, 239, 280, 283, 290, 296, 393, 403, 410];
const LEN_TARGET = { 1: 100, 3: 199, 5: 190, 7: 97, 9: 42, 11: 16, 13: 6 };
const SIDE_TARGET = { w: 411, b: 239 };
const TRAIL_SOLUTION = [50, 60, 63, 70, 80, 159, 161, 190, 457, 608];
const TRAIL_POSITION = [486, 534];
const P_W = 'Ход белых. Найдите оптимальный вариант.';
const P_B = 'Ход черных. Найдите оптимальный вариант.';
const HINT_BR1 = 'Слабость первой горизонтали.';
const HINT_BR8 = 'Слабость восьмой горизонтали.';
const HINT_BOX = 'Спертое положение короля.';
const HINT_STALEMATE = 'Сделайте ничью патом.';
const HINT_PERPETUAL = 'Сделайте ничью вечным шахом.';

const END_TEXT = {
  'solver move not unique': 'the line ends where the next solver move is no longer the only good one',
  limit: 'the line is cut at seven solver moves',
  'reply castles/en passant/promotes': 'the line ends before a reply the board cannot make',
  'castling/en passant/promotion': 'the line ends before a solver move the board cannot make',
  stalemate: 'draw: the line ends in stalemate; the second-best first move loses',
  perpetual: 'draw: perpetual check, the repeated position is in the line; the second-best first move loses',
  'repetition-check': 'draw: repetition under checks, the repeated position is in the line; the second-best first move loses',
  repetition: 'the line ends in a repeated position',
  'drawn position': 'the line ends in a drawn position',
};
const placement = (fen) => fen.split(' ')[0];
const placeSide = (fen) => fen.split(' ').slice(0, 2).join(' ');

function parseScore(s) {
  // "e2e4 35" / "e2e4 #3"
  if (!s) return null;
  const v = s.split(' ')[1];
  if (v === undefined || v === '?') return null;
  return v[0] === '#' ? { mate: +v.slice(1) } : { cp: +v };
}

// Margin of every solver move (from the stored figures).
function solverMargins(plies) {
  return plies.filter((p) => p.role === 'solver').map((p) => {
    const b = parseScore(p.best); const s = parseScore(p.second);
    if (!b) return 0;
    return s ? winChance(b) - winChance(s) : 2;
  });
}

function loadCandidates() {
  const out = [];
  const pz = path.join(HERE, 'candidates', 'puzzles.jsonl');
  if (fs.existsSync(pz)) for (const r of readJsonl(pz)) {
    if (!r.ok) continue;
    const c = new Chess(r.fen);
    const uci = r.san.map((s) => uciOf(c.move(s)));
    out.push({ key: r.id, origin: 'puzzle', src: { file: r.file, game: r.index, White: r.White, Black: r.Black, year: r.year, Site: r.Site, Date: r.Date },
      year: r.year, fen: r.fen, side: r.side, tokens: r.tokens, san: r.san, uci, plies: r.plies, end: 'mate', draw: false, mateIn: r.mateIn });
  }
  const gvRows = [];
  for (const name of ['games_verified.jsonl', 'games_verified_30_60.jsonl']) {
    const gv = path.join(HERE, 'candidates', name);
    if (fs.existsSync(gv)) gvRows.push(...readJsonl(gv));
  }
  const seenIds = new Set();
  for (const r of gvRows) {
    if (seenIds.has(r.id)) continue;
    seenIds.add(r.id);
    if (!r.ok || !r.tokens.length) continue;
    let end = r.end;
    const solverChecks = r.plies.filter((p) => p.role === 'solver').every((p) => /\+|#/.test(p.san));
    if (end === 'repetition' || end === 'repetition after reply') {
      // A perpetual check must show the repeated position inside the line.
      const b = new Chess(r.fen);
      const seen = new Set([placeSide(r.fen)]);
      let repeated = false;
      for (const u of r.uci) { playUci(b, u); const k = placeSide(b.fen()); if (seen.has(k)) repeated = true; seen.add(k); }
      // Checks by either side that force the repetition: a perpetual check
      // all the same, though not the solver's own.
      const anyCheck = r.san.some((x) => /\+/.test(x));
      end = solverChecks && repeated ? 'perpetual' : repeated && anyCheck ? 'repetition-check' : 'repetition';
    }
    if (end === 'stalemate after forced reply') end = 'stalemate';
    const draw = r.kind === 'draw' && (end === 'stalemate' || end === 'perpetual' || end === 'repetition-check');
    out.push({ key: r.id, origin: 'game', src: r.src, year: r.src.year, fen: r.fen, side: r.side, tokens: r.tokens, san: r.san, uci: r.uci,
      plies: r.plies, end: r.finalMate ? 'mate' : end, draw, ply: r.ply, kind: r.kind });
  }
  for (const c of out) {
    const fin = new Chess(c.fen);
    for (const u of c.uci) playUci(fin, u);
    c.finalFen = fin.fen();
    c.tags = [...tacticsFinalTags(c.finalFen), ...tacticsLineTags(c.fen, c.uci)];
    if (c.end === 'perpetual') c.tags.push('perpetual');
    c.margins = solverMargins(c.plies);
    c.len = c.tokens.length;
    c.caps = c.tokens.filter((t) => t[2] === ':').length;
    c.firstCap = c.tokens[0][2] === ':';
    c.gameKey = `${c.src.file}#${c.src.game}`;
  }
  return out;
}

let TEXTED = new Set();
function quality(c) {
  // Higher is better: decisive lines, the common years, game sources for variety.
  let q = 0;
  if (c.end === 'mate') q += 3;
  if (c.kind === 'win') q += 2;
  if (c.kind === 'hold') q -= 2;
  if (c.year >= 1950 && c.year <= 1999) q += 2;
  if (c.tags.includes('sacrifice')) q += 1;
  if (c.len >= 9) q += 4; // long lines are the scarcest
  if (c.draw) q += 6; // so are draws
  if (TEXTED.has(c.key)) q += 1000; // a hint is already written for it
  return q + (hash(c.key) % 1000) / 1000;
}

function main() {
  const existing = readCollection('tactics.jsonl');
  const samples = new Map(existing.filter((r) => SAMPLES.includes(r.n)).map((r) => [r.n, r]));
  const texts = readTexts(path.join(HERE, 'texts', 'tactics_hints.tsv'), ['hint']);
  const all = loadCandidates();
  TEXTED = new Set([...texts.keys()]);
  const samplePos = new Set([...samples.values()].map((r) => r.Position.trim().split(' ')[0]));
  // Positions of the strategy collection's samples and chosen tasks must stay out.
  const stratPlan = path.join(HERE, 'selection', 'strategy_plan.jsonl');
  const stratPos = new Set(readCollection('strategy.jsonl').map((r) => r.Position.trim().split(' ')[0]));
  if (fs.existsSync(stratPlan)) for (const r of readJsonl(stratPlan)) stratPos.add(placement(r.fen));

  // Pool: one candidate per position; per game at most two, 10 plies apart.
  const seenPos = new Set();
  const perGame = new Map();
  const pool = [];
  const sorted = all.slice().sort((a, b) => quality(b) - quality(a));
  for (const c of sorted) {
    const p = placement(c.fen);
    if (seenPos.has(p) || samplePos.has(p) || stratPos.has(p)) continue;
    if (c.len > 13 || c.len % 2 === 0) continue;
    const g = perGame.get(c.gameKey) || [];
    if (c.origin === 'game' && (g.length >= 2 || g.some((x) => Math.abs(x - c.ply) < 10))) continue;
    const yearOk = c.year && c.year >= 1846 && c.year <= 2008;
    c.unknownYear = !c.year;
    if (!yearOk && !c.unknownYear) continue;
    seenPos.add(p);
    g.push(c.ply || 0); perGame.set(c.gameKey, g);
    pool.push(c);
  }
  const used = new Set();
  const take = (c) => { used.add(c.key); return c; };
  const avail = (f) => pool.filter((c) => !used.has(c.key) && !c.unknownYear && f(c));

  const tasks = new Map(); // n -> {cand, line (tokens), hint, hintFixed, prompt, header form, key}
  const notes = [];
  for (const [n, r] of samples) tasks.set(n, { sample: r });

  // A frozen plan (selection/tactics.frozen) keeps every task at its number,
  // so that texts written against the worksheet stay with their tasks.
  const planFile = path.join(HERE, 'selection', 'tactics_plan.jsonl');
  const frozen = fs.existsSync(path.join(HERE, 'selection', 'tactics.frozen')) && fs.existsSync(planFile);
  if (frozen) {
    const byKey = new Map(all.map((c) => [c.key, c]));
    for (const p of readJsonl(planFile)) {
      const c = byKey.get(p.cand);
      if (!c) { notes.push(`${p.n}: planned candidate ${p.cand} is gone`); continue; }
      c.tags = p.tags || c.tags;
      tasks.set(p.n, { cand: c, key: p.key, line: p.line, form: p.form, prompt: p.prompt, fixedHint: p.fixedHint || null, semicolon: p.semicolon, fullFen: p.fullFen });
    }
  } else {
    // Tasks whose hint is written keep their numbers from the last plan
    // (ordinary numbers only; the special numbers are chosen again below).
    const prevPlan = fs.existsSync(planFile) ? readJsonl(planFile) : [];
    const special = new Set([...DRAWS, 114, 460, 95, 105, 159, 161, 435, 445, 466]);
    const inPool = new Map(pool.map((c) => [c.key, c]));
    for (const p of prevPlan) {
      if (p.n > 490 || special.has(p.n) || tasks.has(p.n) || p.key !== p.cand || !texts.has(p.key)) continue;
      const c = inPool.get(p.cand);
      if (!c || used.has(c.key) || c.unknownYear || c.draw) continue;
      take(c);
      tasks.set(p.n, { cand: c, key: c.key, form: p.form });
    }
    // Draw tasks.
    const drawSlots = DRAWS.filter((n) => !samples.has(n));
    const tier = { stalemate: 0, perpetual: 1, 'repetition-check': 2 };
    const drawC = avail((c) => c.draw).sort((a, b) => tier[a.end] - tier[b.end] || a.len - b.len);
    const wantDraw = { w: 12 - [...samples.values()].filter((r) => DRAWS.includes(r.n) && r.SideToMove === 'w').length, b: 9 - [...samples.values()].filter((r) => DRAWS.includes(r.n) && r.SideToMove === 'b').length };
    const drawPick = [];
    for (const side of ['w', 'b']) drawPick.push(...drawC.filter((c) => c.side === side).slice(0, wantDraw[side]));
    if (drawPick.length < drawSlots.length) {
      // Fewer draws of one colour: take what the other colour offers.
      for (const c of drawC) if (drawPick.length < drawSlots.length && !drawPick.includes(c)) drawPick.push(c);
    }
    const drawPrompts = { w: [' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью', ' Сделайте ничью', ' Сделайте ничью', '  Сделайте ничью.'],
      b: [' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью.', ' Сделайте ничью', ' Сделайте ничью', '  Сделайте ничью.'] };
    const dpi = { w: 0, b: 0 };
    const drawHints = { stalemate: [...samples.values()].filter((r) => r.Hint === HINT_STALEMATE).length, perpetual: [...samples.values()].filter((r) => r.Hint === HINT_PERPETUAL).length };
    drawPick.sort((a, b) => hash(a.key) - hash(b.key));
    drawSlots.forEach((n, i) => {
      const c = drawPick[i];
      if (!c) { notes.push(`draw task ${n}: no verified draw candidate left`); return; }
      take(c);
      const extra = drawPrompts[c.side][dpi[c.side]++] || ' Сделайте ничью.';
      // The collection has eight stalemate hints and four perpetual-check hints;
      // further draws get hints of their own from the writers.
      let fixedHint = null;
      if (c.end === 'stalemate' && drawHints.stalemate < 8) { fixedHint = HINT_STALEMATE; drawHints.stalemate++; }
      if (c.end === 'perpetual' && drawHints.perpetual < 4) { fixedHint = HINT_PERPETUAL; drawHints.perpetual++; }
      tasks.set(n, { cand: c, key: c.key, prompt: (c.side === 'w' ? P_W : P_B) + extra, fixedHint });
    });

    // Weak back rank, 491-523: 22 first rank (black mates on rank 1), 11 eighth.
    // Mates on the back rank first, then lines whose rook or queen strikes along
    // the back rank of a king without a free square in front.
    const byMate = (tag) => (a, b) => (b.tags.includes(tag) ? 1 : 0) - (a.tags.includes(tag) ? 1 : 0);
    const br1 = avail((c) => (c.tags.includes('backrank1') || c.tags.includes('backrank-line1')) && c.side === 'b').sort(byMate('backrank1'));
    const br8 = avail((c) => (c.tags.includes('backrank8') || c.tags.includes('backrank-line8')) && c.side === 'w').sort(byMate('backrank8'));
    const brSlots = [];
    for (let n = 491; n <= 523; n++) if (!samples.has(n)) brSlots.push(n);
    const need1 = 22 - [...samples.values()].filter((r) => r.Hint === HINT_BR1).length;
    const need8 = 11;
    const brPick = [...br1.slice(0, need1).map((c) => [c, HINT_BR1]), ...br8.slice(0, need8).map((c) => [c, HINT_BR8])];
    if (br1.length < need1) notes.push(`back rank: ${br1.length} of ${need1} first-rank candidates`);
    if (br8.length < need8) notes.push(`back rank: ${br8.length} of ${need8} eighth-rank candidates`);
    // 522 repeats the task of 435 (same position and line, its own header and hint).
    brPick.sort((a, b) => hash(a[0].key) - hash(b[0].key));
    brSlots.forEach((n, i) => {
      const p = brPick[i];
      if (!p) return;
      take(p[0]);
      tasks.set(n, { cand: p[0], key: p[0].key, fixedHint: p[1], form: n === 522 ? 'initial' : 'surname' });
    });
    if (tasks.get(522) && tasks.get(522).cand) tasks.set(435, { cand: tasks.get(522).cand, key: tasks.get(522).cand.key + '/435', form: 'surname' });

    // Boxed-in king, 524-650.
    const boxSlots = [];
    for (let n = 524; n <= 650; n++) boxSlots.push(n);
    // 635: a game whose year the source does not give.
    const boxedMateFirst = (a, b) => (b.tags.includes('boxed-king') ? 1 : 0) - (a.tags.includes('boxed-king') ? 1 : 0);
    const isBoxed = (c) => c.tags.includes('boxed-king') || c.tags.includes('boxed-line');
    const unk = pool.filter((c) => !used.has(c.key) && c.unknownYear && isBoxed(c)).sort(boxedMateFirst);
    if (unk.length) { take(unk[0]); tasks.set(635, { cand: unk[0], key: unk[0].key, fixedHint: HINT_BOX }); }
    else notes.push('635: no boxed-king candidate without a year');
    // 604 needs a candidate whose line also has a shorter valid line: 466 takes it.
    const prefixable = avail((c) => c.tags.includes('boxed-king') && c.len >= 3 && c.margins[0] > 0.7);
    if (prefixable.length) {
      const c = take(prefixable[0]);
      tasks.set(604, { cand: c, key: c.key, fixedHint: HINT_BOX });
      let k = 1;
      while (k + 2 < c.len && c.margins[(k + 1) / 2] > 0.7) k += 2;
      tasks.set(466, { cand: c, key: c.key + '/466', line: c.tokens.slice(0, k), form: 'initial' });
    } else notes.push('466/604: no boxed-king line with a valid shorter line');
    let boxC = avail(isBoxed).sort(boxedMateFirst);
    // Black-to-move boxed mates are scarcer; spread lengths by taking in quality order.
    const freeBox = boxSlots.filter((n) => !tasks.has(n));
    if (boxC.length < freeBox.length) notes.push(`boxed-in king: ${boxC.length} candidates for ${freeBox.length} slots`);
    boxC = boxC.slice(0, freeBox.length).sort((a, b) => hash(a.key) - hash(b.key));
    freeBox.forEach((n, i) => { const c = boxC[i]; if (!c) return; take(c); tasks.set(n, { cand: c, key: c.key, fixedHint: HINT_BOX }); });
    if (tasks.get(614) && tasks.get(614).cand) tasks.set(445, { cand: tasks.get(614).cand, key: tasks.get(614).cand.key + '/445', form: 'initial' });

    // 460: a line of at least nine tokens whose eighth token (a reply) captures; written with ";".
    const semi = avail((c) => c.len >= 9 && c.tokens[7][2] === ':');
    if (semi.length) { const c = take(semi[0]); tasks.set(460, { cand: c, key: c.key, semicolon: true }); }
    else notes.push('460: no line of nine tokens or more with a capture as its eighth token');

    // Free numbers of 1-490: fill to the length and side figures.
    // Draw numbers left without a draw take an ordinary task (noted above).
    const free = [];
    // So do series numbers that their classifier could not fill.
    for (let n = 1; n <= 650; n++) if (!tasks.has(n) && n !== 105 && n !== 161) free.push(n);
    const counted = () => {
      const len = {}; const side = { w: 0, b: 0 };
      const count = (tok, s) => { len[tok.length] = (len[tok.length] || 0) + 1; side[s]++; };
      for (const [n, t] of tasks) {
        if (t.sample) count(t.sample.Solution.trim().split(' '), t.sample.SideToMove);
        else if (t.cand) count(t.line || t.cand.tokens, t.cand.side);
      }
      return { len, side };
    };
    const dupSources = [95, 159];
    const got = counted();
    const needLen = {}; for (const L of Object.keys(LEN_TARGET)) needLen[L] = LEN_TARGET[L] - (got.len[L] || 0);
    const needSide = { w: SIDE_TARGET.w - got.side.w, b: SIDE_TARGET.b - got.side.b };
    // 114 must be a white task (its position carries " w - - 0 9").
    const rest = avail(() => true);
    const chosen = [];
    const slotsLeft = () => free.length + 2 - chosen.length * 1 - chosen.filter((c) => c.dup).length;
    const accept = (c, dup) => { chosen.push(Object.assign(c, { dup })); needLen[c.len]--; needSide[c.side]--; if (dup) { needLen[c.len]--; needSide[c.side]--; } used.add(c.key); };
    // Two duplicated tasks (95 = 105, 159 = 161) take two lines each.
    // Candidates with a written hint go first as long as they meet one of the
    // two figures; the others fill what is left.
    const order = [[0, true], [0, false], [1, true], [1, false], [2, true], [2, false]];
    for (const [pass, withText] of order) {
      if (chosen.length >= free.length) break;
      for (const c of rest) {
        if (chosen.length >= free.length) break;
        if (used.has(c.key) || TEXTED.has(c.key) !== withText) continue;
        const okLen = needLen[c.len] > 0;
        const okSide = needSide[c.side] > 0;
        if (pass === 0 && !(okLen && okSide)) continue;
        if (pass === 1 && !okLen && !okSide) continue;
        const dup = chosen.filter((x) => x.dup).length < 2 && needLen[c.len] > 1 && needSide[c.side] > 1 && c.len <= 3;
        accept(c, dup);
      }
    }
    // Two chosen short lines serve twice (95 = 105, 159 = 161).
    for (const c of chosen.filter((x) => !x.dup && x.len <= 3).sort((a, b) => (TEXTED.has(b.key) ? 1 : 0) - (TEXTED.has(a.key) ? 1 : 0))) {
      if (chosen.filter((x) => x.dup).length >= 2) break;
      c.dup = true;
    }
    // Place: duplicates at 95/105 and 159/161, a white task at 114, the rest mixed.
    const dups = chosen.filter((c) => c.dup);
    const singles = chosen.filter((c) => !c.dup).sort((a, b) => hash(a.key) - hash(b.key));
    const w114 = singles.findIndex((c) => c.side === 'w');
    if (w114 >= 0) { tasks.set(114, { cand: singles[w114], key: singles[w114].key, fullFen: true }); singles.splice(w114, 1); }
    dups.forEach((c, i) => {
      const [a, b] = i === 0 ? [95, 105] : [159, 161];
      tasks.set(a, { cand: c, key: c.key }); tasks.set(b, { cand: c, key: c.key });
    });
    for (const n of free) if (!tasks.has(n) && singles.length) { const c = singles.shift(); tasks.set(n, { cand: c, key: c.key }); }
    for (const n of [105, 161]) if (!tasks.has(n)) notes.push(`${n}: no duplicate placed`);

  }
  // Side figure: where White has too many tasks, an ordinary white task gives
  // way to an unused black line of the same length (tasks without a written
  // hint first).
  if (!frozen) {
    const special = new Set([...DRAWS, 114, 460, 95, 105, 159, 161, 435, 445, 466]);
    let nb = 0;
    for (const [, t] of tasks) nb += t.sample ? (t.sample.SideToMove === 'b' ? 1 : 0) : t.cand && t.cand.side === 'b' ? 1 : 0;
    let needB = SIDE_TARGET.b - nb;
    const usedNow = new Set([...tasks.values()].filter((t) => t.cand).map((t) => t.cand.key));
    const blacks = {};
    for (const c of pool) if (!usedNow.has(c.key) && !c.unknownYear && c.side === 'b' && !c.draw) (blacks[c.len] = blacks[c.len] || []).push(c);
    const whites = [...tasks.entries()].filter(([n, t]) => n <= 490 && !special.has(n) && t.cand && !t.line && t.cand.side === 'w' && !t.fixedHint)
      .sort(([, a], [, b]) => (TEXTED.has(a.key) ? 1 : 0) - (TEXTED.has(b.key) ? 1 : 0));
    for (const [n, t] of whites) {
      if (needB <= 0) break;
      const b = (blacks[t.cand.len] || []).shift();
      if (!b) continue;
      tasks.set(n, { cand: b, key: b.key });
      needB--;
    }
  }

  // Build records.
  const records = [];
  const plan = [];
  for (let n = 1; n <= 650; n++) {
    const t = tasks.get(n);
    if (!t) { notes.push(`${n}: empty`); continue; }
    if (t.sample) { records.push({ n, rec: t.sample, sample: true }); continue; }
    const c = t.cand;
    const line = (t.line || c.tokens).slice();
    if (t.semicolon) line[7] = line[7].replace(':', ';');
    let solution = line.join(' ');
    if (TRAIL_SOLUTION.includes(n)) solution += ' ';
    let position = placement(c.fen);
    if (t.fullFen) position += ' w - - 0 9';
    if (TRAIL_POSITION.includes(n)) position += ' ';
    const header = headerFor(c.src, t.form || 'surname');
    const prompt = t.prompt || (c.side === 'w' ? P_W : P_B);
    const written = texts.get(t.key);
    const hint = t.fixedHint || (written && written.hint) || null;
    const rec = { n, Header: header, Position: position, SideToMove: c.side, Solution: solution, Prompt: prompt, Hint: hint };
    records.push({ n, rec, cand: c, t, hintSource: t.fixedHint ? 'fixed' : written ? 'written' : 'needed' });
    plan.push({ n, key: t.key, cand: c.key, line: t.line || c.tokens, form: t.form || 'surname', prompt, fixedHint: t.fixedHint || null, semicolon: !!t.semicolon, fullFen: !!t.fullFen,
      fen: c.fen, side: c.side, position, solution, header, hint: hint || '', tags: c.tags });
  }

  // Worksheet.
  const ws = records.map((r) => {
    if (r.sample) return { n: r.n, key: `sample-${r.n}`, hint_status: 'sample', side: r.rec.SideToMove, prompt: r.rec.Prompt, position: r.rec.Position, solution: r.rec.Solution, hint: r.rec.Hint };
    const c = r.cand;
    const L = r.rec.Solution.trim().split(' ').length;
    const solverFig = c.plies.filter((p) => p.role === 'solver').slice(0, (L + 1) / 2).map((p) => `${p.san}: best ${p.best}, 2nd ${p.second || '-'}, d${p.depth}`).join(' | ');
    return { n: r.n, key: r.t.key, hint_status: r.hintSource, side: c.side, prompt: r.rec.Prompt, fen: c.fen, position: r.rec.Position,
      line_san: sanLine(c.fen, c.san.slice(0, L)), solution: r.rec.Solution, engine: solverFig, end: L === c.len ? c.end : 'shortened line', tags: c.tags.join(','),
      source: `${c.src.file} #${c.src.game}${c.ply ? ' ply ' + c.ply : ''} (${c.src.White} - ${c.src.Black}, ${c.src.year || '?'})`, header: r.rec.Header.replace(/\r\n/g, ' '), hint: r.rec.Hint || '' };
  });
  writeTsv(path.join(HERE, 'worksheets', 'tactics.tsv'), ['n', 'key', 'hint_status', 'side', 'prompt', 'fen', 'position', 'line_san', 'solution', 'engine', 'end', 'tags', 'source', 'header', 'hint'], ws);
  fs.mkdirSync(path.join(HERE, 'selection'), { recursive: true });
  if (!frozen) fs.writeFileSync(planFile, plan.map((p) => JSON.stringify(p)).join('\n') + '\n');

  // Report.
  const sampleFig = new Map();
  const sf = path.join(HERE, 'candidates', 'samples.jsonl');
  if (fs.existsSync(sf)) for (const r of readJsonl(sf)) if (r.collection === 'tactics') sampleFig.set(r.n, r);
  const rep = records.map((r) => {
    const tokens = r.rec.Solution.trim().split(' ');
    if (r.sample) {
      const deep = deepCells('tactics', r.n, `${r.rec.Position.trim().split(' ')[0]} ${r.rec.SideToMove} - - 0 1`, tokens, DEEP_RULE);
      if (deep) return { n: r.n, source: 'sample task (kept as printed)', side: r.rec.SideToMove, solution: r.rec.Solution, engine: deep.engine, check: `kept as printed; ${deep.check}` };
      const f = sampleFig.get(r.n);
      return { n: r.n, source: 'sample task (kept as printed)', side: r.rec.SideToMove, solution: r.rec.Solution,
        engine: f ? f.plies.map((p) => `${p.ply}.${p.token} ${p.role} d${p.depth} best ${p.best} 2nd ${p.second || '-'}`).join(' | ') : 'not analysed yet',
        check: f ? f.summary : '' };
    }
    const c = r.cand;
    const L = r.rec.Solution.trim().split(' ').length;
    const ps = c.plies.slice(0, L);
    const source = `${c.src.file} game ${c.src.game}${c.ply ? ', ply ' + c.ply : ''}; ${c.src.White} - ${c.src.Black}; ${c.src.Date || c.src.year || '?'}${c.src.Round ? '; round ' + c.src.Round : ''}`;
    const deep = deepCells('tactics', r.n, c.fen, tokens, DEEP_RULE);
    if (deep) return { n: r.n, source, side: c.side, solution: r.rec.Solution, engine: deep.engine, check: deep.check };
    return { n: r.n, source: `${c.src.file} game ${c.src.game}${c.ply ? ', ply ' + c.ply : ''}; ${c.src.White} - ${c.src.Black}; ${c.src.Date || c.src.year || '?'}${c.src.Round ? '; round ' + c.src.Round : ''}`,
      side: c.side, solution: r.rec.Solution,
      engine: ps.map((p) => `${p.ply}.${p.token} ${p.role} d${p.depth} ${p.ms}ms best ${p.best}${p.role === 'solver' ? ' 2nd ' + (p.second || '-') : ''}`).join(' | '),
      check: 'depth-22 check not yet run; earlier check (depth 18 or 1.5 s, whichever came first): ' + (L === c.len ? (c.end === 'mate' ? `mate line: ${ps.filter((p) => p.role === 'solver').map((p) => p.check).join('; ')}` : `every solver move the only good move (win-chance margin > 0.7); ${END_TEXT[c.end] || c.end}`) : 'shortened line: every solver move the only good move (win-chance margin > 0.7)') + '; replies: engine best defence; no castling/en passant/promotion; ":" exactly on captures' };
  });
  writeTsv(path.join(DATA_DIR, 'tactics_report.tsv'), ['n', 'source', 'side', 'solution', 'engine', 'check'], rep);

  // Collection: samples plus every task that has its hint.
  const write = argValue('write', 'complete');
  if (write !== 'none') {
    const lines = records.filter((r) => r.sample || r.rec.Hint).map((r) => jsonLine(r.rec, KEYS));
    fs.writeFileSync(path.join(DATA_DIR, 'tactics.jsonl'), lines.join('\n') + '\n');
  }

  // Figures.
  const recs = records.map((r) => r.rec);
  const fig = { tasks: recs.length, w: 0, b: 0, len: {}, dash: 0, colon: 0, semi: 0, firstCap: 0, hints: 0, draws: 0 };
  for (const r of recs) {
    fig[r.SideToMove]++;
    const tk = r.Solution.trim().split(' ');
    fig.len[tk.length] = (fig.len[tk.length] || 0) + 1;
    for (const t of tk) { if (t[2] === '-') fig.dash++; else if (t[2] === ':') fig.colon++; else if (t[2] === ';') fig.semi++; }
    if (tk[0][2] !== '-') fig.firstCap++;
    if (r.Hint) fig.hints++;
    if (r.Prompt.includes('ничью')) fig.draws++;
  }
  const summary = { figures: fig, targets: { w: 411, b: 239, len: LEN_TARGET, dash: 1746, colon: 1211, semi: 1, firstCap: 222, draws: 21 }, notes,
    pool: pool.length, candidates: all.length };
  // A frozen plan keeps the notes of the run that chose it.
  if (!frozen) fs.writeFileSync(path.join(HERE, 'selection', 'tactics_summary.json'), JSON.stringify(summary, null, 1) + '\n');
  console.log(JSON.stringify(summary, null, 1));
}
if (require.main === module) main();

module.exports = { loadCandidates, DRAWS, SAMPLES, HINT_BR1, HINT_BR8, HINT_BOX, HINT_STALEMATE, HINT_PERPETUAL, P_W, P_B };
