'use strict';
// Seals every live cache file into committed chunks. Run it after stopping the
// stages (they seal on their own every five minutes and at a clean end).
const fs = require('fs');
const path = require('path');
const { Cache } = require('./lib/cache');

const live = path.join(__dirname, 'cache', 'live');
const stages = new Set();
if (fs.existsSync(live)) for (const f of fs.readdirSync(live)) { const m = f.match(/^(.+)-[^-]+\.jsonl$/); if (m) stages.add(m[1]); }
for (const s of stages) { new Cache(s, 'seal' + process.pid); console.log('sealed', s); }
for (const f of fs.existsSync(live) ? fs.readdirSync(live) : []) {
  const p = path.join(live, f);
  if (fs.statSync(p).size === 0) fs.unlinkSync(p);
}
