'use strict';
// One fixed search setting for every position, so the cache stays valid between runs.
const DEPTH = 15;
const MOVETIME = 300; // ms, a cap for the rare slow position
module.exports = { DEPTH, MOVETIME, SETTING: `d${DEPTH}t${MOVETIME}` };
