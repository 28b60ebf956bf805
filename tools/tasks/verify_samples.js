'use strict';
// Engine view of the sample tasks kept exactly as printed (they are not chosen
// by the pipeline): every solver move with MultiPV 2 (tactics) or 3 (strategy)
// at depth 18 or 1.5 s, every reply likewise. Output: candidates/samples.jsonl.
const fs = require('fs');
const path = require('path');
const { Chess, winChance, scoreStr, uciOf } = require('./lib/common');
const { Cache } = require('./lib/cache');
const { analyse } = require('./lib/analyse');
const { Engine } = require('./lib/uci');
const { readCollection } = require('./lib/pick');

const SAMPLES = { tactics: [2, 9, 70, 75, 255, 492, 498], strategy: [47, 180, 234] };
const cache = new Cache('samples', 'v' + process.pid);

function cpOf(s) { return s.mate !== undefined ? (s.mate > 0 ? 10000 - s.mate : -10000 - s.mate) : s.cp; }

async function main() {
  const e = new Engine();
  await e.init();
  const out = [];
  for (const [coll, nums] of Object.entries(SAMPLES)) {
    const recs = readCollection(coll + '.jsonl').filter((r) => nums.includes(r.n));
    for (const r of recs) {
      const fen = `${r.Position.trim().split(' ')[0]} ${r.SideToMove} - - 0 1`;
      const c = new Chess(fen);
      const plies = [];
      const problems = [];
      const tokens = r.Solution.trim().split(' ');
      for (let i = 0; i < tokens.length; i++) {
        const t = tokens[i];
        const before = c.fen();
        const mv = c.moves({ verbose: true }).find((m) => m.from === t.slice(0, 2) && m.to === t.slice(3, 5));
        if (!mv) { problems.push(`ply ${i + 1} ${t} not legal`); break; }
        const multipv = coll === 'tactics' ? (i % 2 === 0 ? 2 : 1) : 3;
        const a = await analyse(e, cache, before, { multipv, depth: 18, movetime: 1500 });
        const u = uciOf(mv);
        let own = (a.l.find((x) => x.m === u) || {}).s;
        if (!own) { const b = await analyse(e, cache, before, { multipv: 1, depth: 18, movetime: 1500, searchmoves: [u] }); own = b.l[0] && b.l[0].s; }
        const best = a.l[0]; const second = a.l[1];
        const p = { ply: i + 1, token: t, role: i % 2 === 0 ? 'solver' : 'reply', depth: a.d, best: `${best.m} ${scoreStr(best.s)}`, second: second ? `${second.m} ${scoreStr(second.s)}` : '', move: scoreStr(own) };
        if (coll === 'tactics' && i % 2 === 0) p.margin = second ? +(winChance(best.s) - winChance(second.s)).toFixed(3) : null;
        if (own && best.s) p.loss = cpOf(best.s) - cpOf(own);
        plies.push(p);
        if ((mv.captured ? ':' : '-') !== t[2] && !(t[2] === ';' && mv.captured)) problems.push(`ply ${i + 1} separator`);
        c.move(mv);
      }
      let summary;
      if (coll === 'tactics') {
        const bad = plies.filter((p) => p.role === 'solver' && (p.loss > 0 || !(p.margin > 0.7)));
        summary = problems.length ? problems.join('; ') : bad.length ? `as printed; engine: solver move(s) ${bad.map((p) => p.ply).join(',')} not the unique best by margin 0.7` : 'every solver move the engine best with margin > 0.7';
        if (c.isCheckmate()) summary += '; line ends in mate';
      } else {
        const bad = plies.filter((p) => p.loss > (p.role === 'solver' ? 30 : 60));
        summary = problems.length ? problems.join('; ') : bad.length ? `as printed; engine: ply ${bad.map((p) => p.ply).join(',')} beyond the 30/60 cp limits` : 'every solver move within 30 cp, every reply within 60 cp';
      }
      out.push({ collection: coll, n: r.n, plies, summary });
      console.log(coll, r.n, summary);
    }
  }
  fs.writeFileSync(path.join(__dirname, 'candidates', 'samples.jsonl'), out.map((r) => JSON.stringify(r)).join('\n') + '\n');
  cache.seal();
  e.quit();
}
main().catch((err) => { console.error(err); process.exit(1); });
