'use strict';
// Stage 2d: composed studies with the stipulation "=" (White to draw) as draw
// candidates for the tactics collection. The position is set up from the
// record's piece lists; a fast pass (MultiPV 2, depth 12) keeps studies whose
// best move holds the balance while the second-best loses. Deep verification
// is deep_games.js, which reads candidates/scan_studies.jsonl as well.
// Headers of such tasks are "example" / "example." with the year of composition.
const fs = require('fs');
const path = require('path');
const { Chess, DATA, winChance, forbidden, playUci, scoreStr } = require('./lib/common');
const { Cache } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { runPool, argValue } = require('./lib/pool');

const OUT = path.join(__dirname, 'candidates', 'scan_studies.jsonl');
const FAST = { multipv: 2, depth: 12 };
const cache = new Cache('studies', 'st' + process.pid);

function parseOlv(text) {
  const out = [];
  for (const block of text.split(/^---\s*$/m)) {
    const stip = (block.match(/^stipulation:\s*"?([^"\n]*)"?\s*$/m) || [])[1];
    const w = (block.match(/^\s+white:\s*\[([^\]]*)\]/m) || [])[1];
    const b = (block.match(/^\s+black:\s*\[([^\]]*)\]/m) || [])[1];
    const date = (block.match(/^date:\s*(\S+)/m) || [])[1];
    if (!stip || w === undefined || b === undefined) continue;
    out.push({ stip: stip.trim(), white: w.split(',').map((s) => s.trim()).filter(Boolean), black: b.split(',').map((s) => s.trim()).filter(Boolean), date });
  }
  return out;
}

function fenOf(rec) {
  const board = Array.from({ length: 8 }, () => Array(8).fill(null));
  const put = (list, white) => {
    for (const p of list) {
      const m = p.match(/^([KQRBSNP])([a-h])([1-8])$/);
      if (!m) return false;
      let t = m[1] === 'S' ? 'N' : m[1];
      if (!white) t = t.toLowerCase();
      board[8 - +m[3]][m[2].charCodeAt(0) - 97] = t;
    }
    return true;
  };
  if (!put(rec.white, true) || !put(rec.black, false)) return null;
  const rows = board.map((r) => { let s = ''; let e = 0; for (const x of r) { if (!x) e++; else { if (e) s += e; e = 0; s += x; } } if (e) s += e; return s; });
  return `${rows.join('/')} w - - 0 1`;
}

async function main() {
  const jobs = [];
  for (const f of fs.readdirSync(path.join(DATA, 'studies')).filter((x) => x.endsWith('.olv')).sort()) {
    parseOlv(fs.readFileSync(path.join(DATA, 'studies', f), 'utf8')).forEach((r, i) => {
      if (r.stip !== '=') return;
      const fen = fenOf(r);
      if (!fen) return;
      try { const c = new Chess(fen); if (c.isGameOver()) return; } catch (e) { return; }
      const year = r.date && /^\d{4}/.test(r.date) ? +r.date.slice(0, 4) : null;
      jobs.push({ id: `study:${f}#${i + 1}`, src: { file: `studies/${f}`, game: i + 1, White: 'example', Black: 'example.', year, Date: r.date }, fen });
    });
  }
  const rows = [];
  await runPool(jobs, +argValue('engines', 1), async (e, job) => {
    const c = new Chess(job.fen);
    if (c.moves().length < 2) return;
    const a = await analyse(e, cache, job.fen, FAST);
    const best = a.l[0]; const second = a.l[1];
    if (!best || !second || !best.s || !second.s || best.s.mate !== undefined) return;
    const bm = playUci(new Chess(job.fen), best.m);
    if (!bm || forbidden(bm)) return;
    const margin = winChance(best.s) - winChance(second.s);
    if (Math.abs(best.s.cp) <= 60 && margin > 0.6) {
      rows.push({ id: job.id, src: job.src, ply: 0, fen: job.fen, side: 'w', kind: 'draw', best: `${best.m} ${scoreStr(best.s)}`, second: `${second.m} ${scoreStr(second.s)}`, margin: +margin.toFixed(3) });
    }
  });
  rows.sort((a, b) => (a.id < b.id ? -1 : 1));
  fs.writeFileSync(OUT, rows.map((r) => JSON.stringify(r)).join('\n') + '\n');
  cache.seal();
  console.log(`studies: ${jobs.length} draw studies, ${rows.length} candidates`);
}
main().catch((e) => { console.error(e); process.exit(1); });
