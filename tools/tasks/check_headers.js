'use strict';
// Reads the headers of both collection files and writes
//   selection/player_names.tsv   every player name with its count and the source spellings
//   selection/header_lives.tsv   tasks whose year contradicts a player's life (lib/player_lives.tsv)
// and prints the second list. A year after the player's death, before his birth
// or below the age of eight is a source error.
const fs = require('fs');
const path = require('path');
const { readJsonl } = require('./lib/cache');
const { playersOf } = require('./lib/headers');
const { readCollection, writeTsv } = require('./lib/pick');

const HERE = __dirname;
const MIN_AGE = 8;

// Source record of every candidate id.
function candidateSources() {
  const src = new Map();
  const dir = path.join(HERE, 'candidates');
  const pz = path.join(dir, 'puzzles.jsonl');
  if (fs.existsSync(pz)) for (const r of readJsonl(pz)) src.set(r.id, { file: r.file, game: r.index, White: r.White, Black: r.Black, year: r.year });
  for (const f of fs.readdirSync(dir).filter((x) => /^(games_verified.*|strategy.*)\.jsonl$/.test(x)).sort()) {
    for (const r of readJsonl(path.join(dir, f))) if (r.src && !src.has(r.id)) src.set(r.id, r.src);
  }
  return src;
}

function readLives() {
  const lines = fs.readFileSync(path.join(HERE, 'lib', 'player_lives.tsv'), 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  return lines.slice(1).map((l) => {
    const [surname, initial, born, died] = l.split('\t');
    return { surname, initial, born: +born, died: died ? +died : null };
  });
}

// A header line's value, even where the closing quote is missing.
function tagValue(header, tag) {
  const m = header.match(new RegExp(`\\[${tag} "?([^"\\]\\r\\n]*)"?\\]`));
  return m ? m[1].trim() : '';
}
const nameOf = (value) => value.replace(/, [A-Z]\.$/, '').replace(/\.$/, '');

function main() {
  const sources = candidateSources();
  const lives = readLives();
  const names = new Map();
  const conflicts = [];
  for (const [collection, plan] of [['tactics', 'tactics_plan.jsonl'], ['strategy', 'strategy_plan.jsonl']]) {
    const planned = new Map(readJsonl(path.join(HERE, 'selection', plan)).map((p) => [p.n, p]));
    for (const rec of readCollection(`${collection}.jsonl`)) {
      const p = planned.get(rec.n);
      const src = p ? sources.get(p.cand) : null;
      const values = [tagValue(rec.Header, 'White'), tagValue(rec.Header, 'Black')];
      values.forEach((v, side) => {
        const name = nameOf(v);
        const e = names.get(name) || { name, count: 0, tactics: 0, strategy: 0, spellings: new Set() };
        e.count++;
        e[collection]++;
        if (src) e.spellings.add(side ? src.Black : src.White);
        names.set(name, e);
      });
      if (!src) continue;
      const year = src.year;
      if (!year) continue;
      const reasons = [];
      for (const pl of playersOf(src)) {
        if (pl.anon || pl.whole) continue;
        const life = lives.find((l) => l.surname === pl.surname && (!l.initial || l.initial === pl.initial));
        if (!life) continue;
        if (life.died && year > life.died) reasons.push(`${pl.surname} died in ${life.died}`);
        else if (year < life.born + MIN_AGE) reasons.push(`${pl.surname} was born in ${life.born}`);
      }
      if (reasons.length) conflicts.push({ collection, n: rec.n, white: values[0], black: values[1], year, source: `${src.file} #${src.game}`, reason: reasons.join('; ') });
    }
  }
  const rows = [...names.values()].sort((a, b) => a.name.localeCompare(b.name))
    .map((e) => Object.assign({}, e, { spellings: [...e.spellings].sort().join(' | ') }));
  writeTsv(path.join(HERE, 'selection', 'player_names.tsv'), ['name', 'count', 'tactics', 'strategy', 'spellings'], rows);
  writeTsv(path.join(HERE, 'selection', 'header_lives.tsv'), ['collection', 'n', 'white', 'black', 'year', 'source', 'reason'], conflicts);
  console.log(`${rows.length} player names; ${conflicts.length} tasks contradict a player's life`);
  for (const c of conflicts) console.log(`${c.collection} ${c.n}: ${c.white} - ${c.black}, ${c.year}: ${c.reason} (${c.source})`);
}
main();
