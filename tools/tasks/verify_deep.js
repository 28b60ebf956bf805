'use strict';
// Fixed-depth check of both collections: every solver move and every reply of
// every planned task (and, with --pool, of unused candidates that may replace a
// task) searched at depth 22 with no time limit, from the source game's full
// FEN (castling rights, en-passant square). Results go to the engine cache
// (stage "deep22") and to candidates/deep22.jsonl; --report rebuilds that file
// from the cache alone, without an engine.
//
//   node verify_deep.js --engines 7 [--pool]   # search (resumes from the cache)
//   node verify_deep.js --report               # figures and verdicts only
//
// Strategy: MultiPV 3; a game move outside the three lines is searched alone.
// Solver moves within 30 cp of the best, replies within 60 cp; the start not in
// check, |eval| <= 200 cp, no move with a win-chance margin over 0.5.
// Tactics: MultiPV 2 for solver moves; a solver move passes as the unique
// fastest mate (go mate N over every other move finds nothing, the last mating
// move by enumerating the legal moves; no other move that is not a mate wins
// 300 cp or more) or as the best move with a win-chance
// margin over 0.7 (which also keeps the second-best below about +170 cp).
// Replies: MultiPV 1, the move searched alone when it is not the best; in a
// mate the longest resistance, otherwise within 0.1 of the best's win chance.
// Draw tasks: the first move holds (|eval| <= 60 cp) and every solver move
// passes the margin rule.
const fs = require('fs');
const path = require('path');
const { Chess, winChance, scoreStr, uciOf } = require('./lib/common');
const { Cache, readJsonl } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { runPool, argValue } = require('./lib/pool');
const { readCollection } = require('./lib/pick');

const DEPTH = 22;
const ENGINES = +argValue('engines', 7);
const REPORT_ONLY = !!argValue('report', false);
const POOL = !!argValue('pool', false);
const ONLY = argValue('only', null); // file of candidate ids (one per line) to check instead of the pool order
const HERE = __dirname;
const OUT = path.join(HERE, 'candidates', 'deep22.jsonl');

const S_LIMIT = { solver: 30, reply: 60 };
const T_MARGIN = 0.7;
const T_REPLY_WC = 0.1;

let cache;
function getCache() {
  if (!cache) cache = REPORT_ONLY ? readOnlyCache() : new Cache('deep22', 'z' + process.pid);
  return cache;
}
// The report reads the cache while a check may be running: it must not seal
// (and so remove) that check's live file.
function readOnlyCache() {
  const dir = path.join(HERE, 'cache', 'deep22');
  const live = path.join(HERE, 'cache', 'live');
  const map = new Map();
  for (const f of fs.existsSync(dir) ? fs.readdirSync(dir).sort() : []) if (f.endsWith('.jsonl.gz')) for (const r of readJsonl(path.join(dir, f))) map.set(r.k, r);
  for (const f of fs.existsSync(live) ? fs.readdirSync(live) : []) if (f.startsWith('deep22-')) for (const r of readJsonl(path.join(live, f))) map.set(r.k, r);
  return { get: (k) => map.get(k), put: () => { throw new Error('read-only cache'); } };
}

// An engine stand-in for --report: answers from the cache only.
const NO_ENGINE = { go() { throw new Error('not in cache'); } };

function cpOf(s) {
  if (!s) return null;
  return s.mate !== undefined ? (s.mate > 0 ? 100000 - s.mate : -100000 - s.mate) : s.cp;
}
function minDepth(a) {
  let d = a.d;
  for (const l of a.l) if (l.d < d) d = l.d;
  return d;
}

async function search(engine, fen, o) {
  try { return await analyse(engine, getCache(), fen, Object.assign({ depth: DEPTH }, o)); } catch (e) {
    if (engine === NO_ENGINE) return null;
    throw e;
  }
}

function moveOf(c, tok) {
  const from = tok.slice(0, 2);
  const to = tok.slice(3, 5);
  return c.moves({ verbose: true }).find((m) => m.from === from && m.to === to && !m.promotion) || null;
}

// The score of move u in position fen: from the MultiPV lines or searched alone.
async function ownScore(engine, fen, a, u) {
  const hit = a.l.find((x) => x.m === u);
  if (hit) return { s: hit.s, d: hit.d, alone: false };
  const b = await search(engine, fen, { multipv: 1, searchmoves: [u] });
  if (!b) return null;
  return { s: b.l[0] && b.l[0].s, d: minDepth(b), alone: true };
}

async function checkStrategy(engine, job) {
  const c = new Chess(job.fen);
  const plies = [];
  let firstFail = null;
  for (let i = 0; i < job.tokens.length; i++) {
    const role = i % 2 === 0 ? 'solver' : 'reply';
    const fen = c.fen();
    const mv = moveOf(c, job.tokens[i]);
    if (!mv) { plies.push({ ply: i + 1, role, token: job.tokens[i], fail: 'illegal' }); firstFail = firstFail || i + 1; break; }
    const a = await search(engine, fen, { multipv: 3 });
    if (!a) return null;
    const u = uciOf(mv);
    const own = await ownScore(engine, fen, a, u);
    if (!own) return null;
    const best = a.l[0];
    const p = {
      ply: i + 1, role, token: job.tokens[i], depth: Math.min(minDepth(a), own.d),
      best: best ? `${best.m} ${scoreStr(best.s)}` : '', second: a.l[1] ? `${a.l[1].m} ${scoreStr(a.l[1].s)}` : '',
      third: a.l[2] ? `${a.l[2].m} ${scoreStr(a.l[2].s)}` : '', game: scoreStr(own.s),
      loss: best ? Math.max(0, cpOf(best.s) - cpOf(own.s)) : null,
    };
    const fails = [];
    if (p.depth < DEPTH) fails.push(`depth ${p.depth} < ${DEPTH}`);
    if (p.loss > S_LIMIT[role]) fails.push(`loss ${p.loss} > ${S_LIMIT[role]}`);
    if (i === 0) {
      if (c.inCheck()) fails.push('start in check');
      if (best && best.s && (best.s.mate !== undefined || Math.abs(best.s.cp) > 200)) fails.push(`start eval ${scoreStr(best.s)} beyond 200`);
      const m = a.l[1] && best.s && a.l[1].s ? winChance(best.s) - winChance(a.l[1].s) : 0;
      p.margin = +m.toFixed(3);
      if (m > 0.5) fails.push(`start margin ${m.toFixed(3)} > 0.5`);
    }
    if (fails.length) { p.fail = fails.join('; '); if (!firstFail) firstFail = i + 1; }
    plies.push(p);
    c.move(mv);
  }
  // Longest odd head in which every ply passes.
  const head = firstFail === null ? job.tokens.length : (firstFail - 1) % 2 === 1 ? firstFail - 1 : firstFail - 2;
  return { plies, ok: firstFail === null, head: Math.max(0, head) };
}

async function mateAlone(engine, fen, n, moves) {
  if (!moves.length) return null;
  const a = await search(engine, fen, { multipv: 1, mate: n, searchmoves: moves });
  if (!a) return undefined;
  const s = a.l[0] && a.l[0].s;
  return s && s.mate !== undefined && s.mate > 0 && s.mate <= n ? a.l[0].m : null;
}

async function checkTactics(engine, job) {
  const c = new Chess(job.fen);
  const plies = [];
  let firstFail = null;
  let firstScore = null;
  for (let i = 0; i < job.tokens.length; i++) {
    const role = i % 2 === 0 ? 'solver' : 'reply';
    const fen = c.fen();
    const mv = moveOf(c, job.tokens[i]);
    if (!mv) { plies.push({ ply: i + 1, role, token: job.tokens[i], fail: 'illegal' }); firstFail = firstFail || i + 1; break; }
    const u = uciOf(mv);
    const fails = [];
    let p;
    if (role === 'solver') {
      const a = await search(engine, fen, { multipv: 2 });
      if (!a) return null;
      const best = a.l[0];
      const second = a.l[1];
      const own = await ownScore(engine, fen, a, u);
      if (!own) return null;
      p = { ply: i + 1, role, token: job.tokens[i], depth: Math.min(minDepth(a), own.d),
        best: best ? `${best.m} ${scoreStr(best.s)}` : '', second: second ? `${second.m} ${scoreStr(second.s)}` : '', move: scoreStr(own.s) };
      if (i === 0) firstScore = own.s;
      // Whether the move mates by force, and how fast.
      const mateN = own.s && own.s.mate !== undefined && own.s.mate > 0 ? own.s.mate : null;
      const others = c.moves({ verbose: true }).map(uciOf).filter((x) => x !== u);
      let passed = false;
      if (mateN === 1) {
        const mates = c.moves({ verbose: true }).filter((m) => { c.move(m); const r = c.isCheckmate(); c.undo(); return r; });
        p.check = `legal moves enumerated: ${mates.length} mate(s) in 1`;
        passed = mates.length === 1 && uciOf(mates[0]) === u;
        if (!passed) fails.push('another mate in 1');
      } else if (mateN) {
        const alt = await mateAlone(engine, fen, mateN, others);
        if (alt === undefined) return null;
        if (alt) { fails.push(`${alt} mates as fast (go mate ${mateN})`); p.check = `go mate ${mateN} finds ${alt}`; }
        else { passed = true; p.check = `only mate in ${mateN} (go mate ${mateN} over the other moves finds none)`; }
      } else {
        const alt = best && best.m !== u ? best : second;
        const m = alt && alt.s ? winChance(own.s) - winChance(alt.s) : 2;
        p.margin = +m.toFixed(3);
        p.check = `win-chance margin ${m.toFixed(3)}`;
        passed = m > T_MARGIN;
        if (!passed) fails.push(`margin ${m.toFixed(3)} <= ${T_MARGIN}${alt && alt.s && alt.s.cp >= 300 ? `; ${alt.m} wins ${alt.s.cp} cp` : ''}`);
      }
      // A mate is the only answer only if no other move wins plainly either:
      // a second-best that is not a mate but wins 300 cp or more also fails.
      if (mateN) {
        const alt = a.l.find((x) => x.m !== u);
        if (alt && alt.s && alt.s.mate === undefined && alt.s.cp >= 300) { passed = false; fails.push(`${alt.m} also wins ${alt.s.cp} cp`); }
      }
      if (job.draw && i === 0 && !(own.s && own.s.mate === undefined && Math.abs(own.s.cp) <= 60)) fails.push(`drawing move scores ${scoreStr(own.s)}`);
    } else {
      const a = await search(engine, fen, { multipv: 1 });
      if (!a) return null;
      const best = a.l[0];
      const own = await ownScore(engine, fen, a, u);
      if (!own) return null;
      p = { ply: i + 1, role, token: job.tokens[i], depth: Math.min(minDepth(a), own.d), best: best ? `${best.m} ${scoreStr(best.s)}` : '', move: scoreStr(own.s) };
      if (best && best.s && own.s) {
        if (best.s.mate !== undefined && best.s.mate < 0) {
          p.check = 'longest resistance';
          if (!(own.s.mate !== undefined && own.s.mate === best.s.mate)) fails.push(`shortens the mate (${scoreStr(own.s)} against ${scoreStr(best.s)})`);
        } else {
          const d = winChance(best.s) - winChance(own.s);
          p.check = `win-chance loss ${d.toFixed(3)}`;
          if (d > T_REPLY_WC) fails.push(`reply loses ${d.toFixed(3)} > ${T_REPLY_WC}`);
        }
      }
    }
    if (p.depth < DEPTH && !(p.check || '').startsWith('legal moves enumerated')) fails.push(`depth ${p.depth} < ${DEPTH}`);
    if (fails.length) { p.fail = fails.join('; '); if (!firstFail) firstFail = i + 1; }
    plies.push(p);
    c.move(mv);
  }
  const head = firstFail === null ? job.tokens.length : (firstFail - 1) % 2 === 1 ? firstFail - 1 : firstFail - 2;
  return { plies, ok: firstFail === null, head: Math.max(0, head), mate: c.isCheckmate(), firstScore: scoreStr(firstScore) };
}

function planJobs() {
  const jobs = [];
  for (const p of readJsonl(path.join(HERE, 'selection', 'strategy_plan.jsonl'))) {
    jobs.push({ id: `s${p.n}`, coll: 'strategy', n: p.n, cand: p.cand, fen: p.fen, tokens: p.solution.trim().split(/\s+/) });
  }
  for (const p of readJsonl(path.join(HERE, 'selection', 'tactics_plan.jsonl'))) {
    const draw = /ничью/.test(p.prompt || '');
    jobs.push({ id: `t${p.n}`, coll: 'tactics', n: p.n, cand: p.cand, fen: p.fen, draw, tokens: p.line.map((t) => t.replace(';', ':').trim()) });
  }
  // The printed samples, kept as printed: checked for the report, never replaced.
  const SAMPLES = { tactics: [2, 9, 70, 75, 255, 492, 498], strategy: [47, 180, 234] };
  for (const [coll, nums] of Object.entries(SAMPLES)) {
    for (const r of readCollection(coll + '.jsonl').filter((x) => nums.includes(x.n))) {
      jobs.push({ id: `${coll[0]}${r.n}`, coll, n: r.n, cand: `sample:${coll}:${r.n}`, sample: true, fen: `${r.Position.trim().split(' ')[0]} ${r.SideToMove} - - 0 1`,
        draw: /ничью/.test(r.Prompt || ''), tokens: r.Solution.trim().split(/\s+/).map((t) => t.replace(';', ':')) });
    }
  }
  return jobs;
}

// Unused candidates that may replace a task, the rarest kinds first.
function poolJobs(used) {
  const C = (f) => { const p = path.join(HERE, 'candidates', f); return fs.existsSync(p) ? readJsonl(p) : []; };
  const jobs = [];
  const seen = new Set(used);
  const add = (coll, c, draw) => {
    if (seen.has(c.id) || !c.tokens || !c.tokens.length) return;
    seen.add(c.id);
    jobs.push({ id: `p${coll[0]}:${c.id}`, coll, cand: c.id, fen: c.fen, draw: !!draw, tokens: c.tokens });
  };
  const wanted = ONLY ? new Set(fs.readFileSync(ONLY, 'utf8').split('\n').map((s) => s.trim()).filter(Boolean)) : null;
  const strat = [].concat(C('strategy_themes_hang_qa5.jsonl'), C('strategy_themes_iqp.jsonl'), C('strategy_themes_hxg6.jsonl'), C('strategy_targeted.jsonl'), C('strategy.jsonl'));
  const tact = [].concat(C('games_verified.jsonl'), C('games_verified_30_60.jsonl')).filter((c) => c.ok);
  const puzzles = C('puzzles.jsonl').filter((c) => c.tokens && c.tokens.length);
  if (wanted) {
    for (const c of strat) if (wanted.has(c.id)) add('strategy', c);
    for (const c of tact) if (wanted.has(c.id)) add('tactics', c, c.kind === 'draw');
    for (const c of puzzles) if (wanted.has(c.id)) add('tactics', c);
    return jobs;
  }
  for (const c of tact.filter((x) => x.kind === 'draw')) add('tactics', c, true);
  for (const c of strat.filter((x) => x.theme)) add('strategy', c);
  for (const c of tact.filter((x) => x.kind !== 'draw')) add('tactics', c);
  for (const c of puzzles) add('tactics', c);
  for (const c of strat) add('strategy', c);
  return jobs;
}

// Candidates named in candidates/deep22_queue.txt (one id per line, "s:" or
// "t:" before the id for the collection, an optional "/L" after it to check
// only the first L plies) go before the remaining jobs; the file is read again
// whenever a worker takes a job, so proposals reach a running check.
const QUEUE = path.join(HERE, 'candidates', 'deep22_queue.txt');
function queueReader() {
  const byCand = { s: new Map(), t: new Map() };
  const C = (f) => { const p = path.join(HERE, 'candidates', f); return fs.existsSync(p) ? readJsonl(p) : []; };
  for (const c of [].concat(C('strategy_themes_hang_qa5.jsonl'), C('strategy_themes_iqp.jsonl'), C('strategy_themes_hxg6.jsonl'), C('strategy_targeted.jsonl'), C('strategy.jsonl'))) if (!byCand.s.has(c.id)) byCand.s.set(c.id, c);
  for (const c of [].concat(C('games_verified.jsonl'), C('games_verified_30_60.jsonl'), C('puzzles.jsonl'))) if (c.tokens && c.tokens.length && !byCand.t.has(c.id)) byCand.t.set(c.id, c);
  const taken = new Set();
  return () => {
    if (!fs.existsSync(QUEUE)) return null;
    for (const line of fs.readFileSync(QUEUE, 'utf8').split('\n')) {
      const m = line.trim().match(/^([st]):(.+?)(?:\/(\d+))?$/);
      if (!m || taken.has(line.trim())) continue;
      taken.add(line.trim());
      const c = byCand[m[1]].get(m[2]);
      if (!c) continue;
      const L = m[3] ? +m[3] : c.tokens.length;
      return { id: `q${m[1]}:${m[2]}/${L}`, coll: m[1] === 's' ? 'strategy' : 'tactics', cand: c.id, fen: c.fen, draw: c.kind === 'draw', tokens: c.tokens.slice(0, L) };
    }
    return null;
  };
}

async function runJob(engine, job) {
  const r = job.coll === 'strategy' ? await checkStrategy(engine, job) : await checkTactics(engine, job);
  if (!r) return null;
  return Object.assign({ id: job.id, coll: job.coll, n: job.n || null, sample: job.sample || undefined, cand: job.cand, fen: job.fen, tokens: job.tokens, draw: job.draw || undefined }, r);
}

function writeOut(results) {
  const rows = [...results.values()].sort((a, b) => (a.coll < b.coll ? -1 : a.coll > b.coll ? 1 : 0) || ((a.n || 1e9) - (b.n || 1e9)) || (a.id < b.id ? -1 : 1));
  fs.writeFileSync(OUT + '.tmp', rows.map((r) => JSON.stringify(r)).join('\n') + '\n');
  fs.renameSync(OUT + '.tmp', OUT);
}

async function main() {
  const plan = planJobs();
  const jobs = POOL || ONLY ? plan.concat(poolJobs(plan.map((j) => j.cand))) : plan;
  const results = new Map();
  if (!REPORT_ONLY && fs.existsSync(OUT)) for (const r of readJsonl(OUT)) results.set(r.id, r);
  if (REPORT_ONLY) {
    const queue = queueReader();
    for (let q = queue(); q; q = queue()) jobs.push(q);
    let missing = 0;
    for (const j of jobs) { const r = await runJob(NO_ENGINE, j); if (r) results.set(j.id, r); else missing++; }
    writeOut(results);
    const done = [...results.values()];
    const fails = (coll) => done.filter((r) => r.n && r.coll === coll && !r.ok).length;
    console.log(`${done.length} checked, ${missing} not yet searched; failing tasks: strategy ${fails('strategy')}, tactics ${fails('tactics')}`);
    return;
  }
  getCache();
  let lastWrite = Date.now();
  const queue = queueReader();
  let next = 0;
  const nextJob = async () => {
    const q = queue();
    if (q) return q;
    return next < jobs.length ? jobs[next++] : null;
  };
  await runPool(jobs, ENGINES, async (e, job) => {
    const r = await runJob(e, job);
    if (r) results.set(job.id, r);
    if (r && r.n && !r.ok) console.log(`${job.coll} ${job.n}: ${r.plies.filter((p) => p.fail).map((p) => `ply ${p.ply} ${p.fail}`).join(', ')}`);
    if (Date.now() - lastWrite > 60000) { lastWrite = Date.now(); writeOut(results); }
  }, { hash: 128, nextJob, onProgress: (d, s) => console.log(`${d}/${jobs.length} jobs, ${s.toFixed(0)} s`), progressEvery: 25 });
  writeOut(results);
  getCache().seal();
}

if (require.main === module) main().catch((err) => { console.error(err); process.exit(1); });

module.exports = { DEPTH };
